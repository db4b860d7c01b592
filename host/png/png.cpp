/*
 * Converts between RgbaImage and PNG bytes, with zlib doing the compression and the CRCs. Encode
 * filters the rows, packs them into one stream and wraps it in chunks. Decode goes the other way:
 * it walks the chunks, joins the image data, inflates it, undoes the row filters from top to
 * bottom and widens the pixels to RGBA. The file functions add only reading and writing around
 * these two.
 */
#include "host/png/png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/format.h"

namespace pngio {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far above any editor screenshot; keeps width * height * 4 in range.
constexpr uint32_t kMaxSide = 1 << 14;

// Most significant byte first, as PNG stores integers: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t get32(const uint8_t* p) {
  // Widened before shifting: a byte of 128 or more shifted left by 24 would not fit a signed int.
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

// Picks the neighbour nearest to a + b - c, computed in int so nothing wraps. With a = 10, b = 20,
// c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is chosen. Ties must go to a,
// then b, then c, or the result would differ from what the file's writer used.
uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
  const int p = int{a} + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes one row's filter in place; `prev` is the row above (zeros for the
// first).
bool unfilter(uint8_t type, uint8_t* row, const uint8_t* prev, size_t bytes, size_t bpp) {
  for (size_t i = 0; i < bytes; ++i) {
    // The same channel of the pixel to the left, already restored because the row is decoded in
    // place from left to right. The first pixel has no left neighbour and uses zero.
    const uint8_t a = i >= bpp ? row[i - bpp] : 0;
    const uint8_t b = prev[i];
    const uint8_t c = i >= bpp ? prev[i - bpp] : 0;
    switch (type) {
      case 0:
        break;
      case 1:
        row[i] = static_cast<uint8_t>(row[i] + a);
        break;
      case 2:
        // The sum wraps modulo 256 on purpose: 250 + 10 gives 4.
        row[i] = static_cast<uint8_t>(row[i] + b);
        break;
      case 3:
        // a + b is added as int, so 200 and 100 average to 150 instead of wrapping first.
        row[i] = static_cast<uint8_t>(row[i] + (a + b) / 2);
        break;
      case 4:
        row[i] = static_cast<uint8_t>(row[i] + paeth(a, b, c));
        break;
      default:
        return false;
    }
  }
  return true;
}

support::Error bad(std::string_view why) { return support::errorf("%w: %s", ErrBadPng(), why); }

}  // namespace

// One shared object, made on first use; bad() wraps it with %w, so callers can tell a decoding
// error from others.
const support::Error& ErrBadPng() {
  static const support::Error e = support::newError("not a PNG file we read");
  return e;
}

std::vector<uint8_t> Encode(const RgbaImage& image) {
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  // Filter "up" on every row but the first: screenshots are mostly flat
  // areas, which it turns into zeros.
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
  for (int32_t y = 0; y < image.height; ++y) {
    // Rows are read straight from the buffer, so `pixels` must hold width * height * 4 bytes.
    const uint8_t* row = image.pixels.data() + rowBytes * static_cast<size_t>(y);
    raw.push_back(y == 0 ? 0 : 2);
    for (size_t i = 0; i < rowBytes; ++i) {
      // The difference wraps like the decoder's sum: 3 below 5 is stored as 254, and 254 + 5 gives
      // 3 again.
      raw.push_back(y == 0 ? row[i] : static_cast<uint8_t>(row[i] - row[i - rowBytes]));
    }
  }
  // The worst-case size for this input; compress2 replaces it with the size used, and the buffer
  // is then cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);

  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(image.width));
  put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, filters, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

support::Error Decode(std::string_view data, RgbaImage& out) {
  const auto* p = reinterpret_cast<const uint8_t*>(data.data());
  const size_t size = data.size();
  if (size < kSignature.size() || std::memcmp(p, kSignature.data(), kSignature.size()) != 0) {
    return bad("no PNG signature");
  }
  uint32_t width = 0, height = 0;
  uint8_t colour = 0;
  bool header = false, end = false;
  std::vector<uint8_t> packed;
  for (size_t at = kSignature.size(); !end;) {
    // Each chunk needs 12 bytes besides its data: length, type and CRC, 4 each. `at` never passes
    // `size`, so the subtraction cannot wrap. Data that ends before IEND also stops here.
    if (size - at < 12) return bad("truncated chunk");
    const uint32_t length = get32(p + at);
    // Subtracts on the known side instead of adding to `length`, which comes from the file and may
    // be huge.
    if (length > size - at - 12) return bad("truncated chunk");
    const uint8_t* type = p + at + 4;
    const uint8_t* body = type + 4;
    const uLong crc = crc32(0, type, length + 4);
    if (get32(body + length) != static_cast<uint32_t>(crc)) return bad("chunk CRC mismatch");
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    if (name == "IHDR") {
      if (length != 13) return bad("bad IHDR");
      width = get32(body);
      height = get32(body + 4);
      colour = body[9];
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return bad("image size out of range");
      }
      if (body[8] != 8 || (colour != 2 && colour != 6)) return bad("not 8-bit RGB or RGBA");
      if (body[10] != 0 || body[11] != 0 || body[12] != 0)
        return bad("interlaced or unknown method");
      header = true;
    } else if (name == "IDAT") {
      if (!header) return bad("IDAT before IHDR");
      // The IDAT chunks are pieces of one zlib stream and may be cut at any byte, so they are
      // joined before inflating.
      packed.insert(packed.end(), body, body + length);
    } else if (name == "IEND") {
      end = true;
    }
    at += 12 + static_cast<size_t>(length);
  }
  if (!header || packed.empty()) return bad("no image data");

  const size_t bpp = colour == 6 ? 4 : 3;
  const size_t rowBytes = width * bpp;
  // Each row carries one extra byte in front for its filter type.
  std::vector<uint8_t> raw((rowBytes + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // uncompress fails when the data would overrun the buffer; the size comparison catches data that
  // is too short.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    return bad("image data does not inflate to the image size");
  }
  const std::vector<uint8_t> zeros(rowBytes, 0);
  const uint8_t* prev = zeros.data();
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = raw.data() + y * (rowBytes + 1);
    if (!unfilter(row[0], row + 1, prev, rowBytes, bpp)) return bad("unknown row filter");
    // The next row's filter refers to restored bytes, so rows must be undone from the top down.
    prev = row + 1;
  }
  // `out` is first touched here, so an error leaves the caller's image as it was.
  out.width = static_cast<int32_t>(width);
  out.height = static_cast<int32_t>(height);
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = raw.data() + y * (rowBytes + 1) + 1;
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* d = out.at(static_cast<int32_t>(x), static_cast<int32_t>(y));
      const uint8_t* s = row + x * bpp;
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      // RGB files have no alpha and become fully opaque.
      d[3] = bpp == 4 ? s[3] : 255;
    }
  }
  return {};
}

support::Error ReadFile(const std::string& path, RgbaImage& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return support::errorf("cannot read %s", path);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (support::Error err = Decode(data, out)) return support::errorf("%s: %w", path, err);
  return {};
}

support::Error WriteFile(const std::string& path, const RgbaImage& image) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // The error code is not examined: if the folder is missing, opening the file fails and the check
  // below reports it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::vector<uint8_t> bytes = Encode(image);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out a failed write while it can still be reported; in the destructor it
  // would go unnoticed.
  if (!out.flush()) return support::errorf("cannot write %s", path);
  return {};
}

}  // namespace pngio
