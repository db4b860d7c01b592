/*
 * Builds a complete PNG in memory from RGBA rows. EncodePNG puts a zero filter byte before each
 * row, compresses the result as one final deflate block and wraps it with the zlib header and
 * Adler-32 before framing the chunks. The compressor passes literals and matches to BitWriter,
 * which packs them into bytes in call order. Crc32 is shared with the reader.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "tests/quill/png.h"

namespace pngtest {

namespace {

constexpr std::array<int, 29> kLenBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
 public:
  // LSB first, as deflate packs everything but Huffman codes.
  void Bits(unsigned v, int n) {
    for (int i = 0; i < n; ++i) bit((v >> i) & 1);
  }
  // Huffman codes go most significant bit first.
  void Code(unsigned code, int n) {
    for (int i = n - 1; i >= 0; --i) bit((code >> i) & 1);
  }
  // Unused high bits of the last byte stay zero. The buffer is moved out, so this has to be the
  // last call on the writer.
  std::vector<std::uint8_t> Finish() {
    if (used_) out_.push_back(cur_);
    return std::move(out_);
  }

 private:
  void bit(unsigned b) {
    cur_ = static_cast<std::uint8_t>(cur_ | (b << used_));
    if (++used_ == 8) {
      out_.push_back(cur_);
      cur_ = 0;
      used_ = 0;
    }
  }
  std::vector<std::uint8_t> out_;
  std::uint8_t cur_ = 0;
  int used_ = 0;
};

// Follows the fixed code table, which also serves the end mark and length symbols: 29 becomes 0x4D
// in 8 bits, 200 becomes 0x1C8 in 9, and 256 becomes seven zero bits.
void literal(BitWriter& w, int v) {
  if (v < 144) {
    w.Code(0x30 + v, 8);
  } else if (v < 256) {
    w.Code(0x190 + v - 144, 9);
  } else if (v < 280) {
    w.Code(v - 256, 7);
  } else {
    w.Code(0xC0 + v - 280, 8);
  }
}

// Length 20 takes base 19, so symbol 269 and the rest 1 in two bits; distance 1761 takes base
// 1537, so code 21 and the rest 224 in nine bits. Searching from the top gives length 258 its own
// symbol.
void match(BitWriter& w, int len, int dist) {
  int li = 28;
  while (kLenBase[li] > len) --li;
  literal(w, 257 + li);
  w.Bits(len - kLenBase[li], kLenExtra[li]);
  int di = 29;
  while (kDistBase[di] > dist) --di;
  w.Code(di, 5);
  w.Bits(dist - kDistBase[di], kDistExtra[di]);
}

std::vector<std::uint8_t> deflateFixed(const std::vector<std::uint8_t>& in, int rowLen) {
  BitWriter w;
  w.Bits(1, 1);  // final block
  w.Bits(1, 2);  // fixed codes
  const int n = static_cast<int>(in.size());
  // Counts how many bytes from i equal those d earlier, up to deflate's limit of 258. The run may
  // be longer than d, since the reader copies bytes it has just written.
  const auto runAt = [&](int i, int d) {
    if (i < d) return 0;
    int len = 0;
    while (len < 258 && i + len < n && in[i + len] == in[i + len - d]) ++len;
    return len;
  };
  for (int i = 0; i < n;) {
    const int byPixel = runAt(i, 4), byRow = runAt(i, rowLen);
    const int len = std::max(byPixel, byRow);
    // Deflate has no match shorter than 3. rowLen includes the filter byte, so going back that far
    // lands on the same column one row up.
    if (len >= 3) {
      match(w, len, byRow >= byPixel ? rowLen : 4);
      i += len;
    } else {
      literal(w, in[i++]);
    }
  }
  literal(w, 256);
  return w.Finish();
}

void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& d) {
  be32(out, static_cast<std::uint32_t>(d.size()));
  // The CRC covers type and data but not the length. An index is kept because the inserts may move
  // the buffer.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), d.begin(), d.end());
  be32(out, Crc32(std::span(out).subspan(start)));
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFF;
  for (std::uint8_t b : bytes) {
    c ^= b;
    // 0 - (c & 1) is all ones or zero, so the polynomial is applied only when the bit shifted out
    // is 1.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
  }
  return ~c;
}

std::vector<std::uint8_t> EncodePNG(const std::uint8_t* rgba, int width, int height, int stride) {
  const int rowLen = 1 + 4 * width;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(rowLen) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    // stride is in bytes and may exceed 4 * width; padding between rows is not copied.
    const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * stride;
    raw.insert(raw.end(), row, row + 4 * width);
  }
  // Read as one number, the header 0x7801 is 31 * 991; zlib requires a multiple of 31.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  const std::vector<std::uint8_t> body = deflateFixed(raw, rowLen);
  z.insert(z.end(), body.begin(), body.end());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  be32(z, (b << 16) | a);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  be32(ihdr, static_cast<std::uint32_t>(width));
  be32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace pngtest
