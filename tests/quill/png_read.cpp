/*
 * Turns a PNG file held in memory back into rows of RGBA bytes, or gives a reason for refusing it.
 * DecodePNG walks the chunks, joins the IDAT data into one zlib stream and hands its deflate part
 * to Inflater, whose block readers append to a single output vector. That output is held against
 * the Adler-32 and the expected length before the row filters are undone from top to bottom.
 * Inflater keeps one bit position and one error flag for the whole stream, so reads must follow
 * stream order and an object serves for one stream.
 */
#include <array>
#include <cstdlib>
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

// Canonical Huffman decoding table: count of codes per length, symbols in
// code order.
struct Huffman {
  std::array<int, 16> count{};
  std::array<int, 320> symbol{};
  // Symbols end up sorted by code length and, within a length, by value. Lengths {2, 1, 2} give
  // count[1] = 1 and count[2] = 2, so the offsets start at 0 and 1 and symbol begins {1, 0, 2}.
  // Each length must lie in 0..15, and n must not exceed 320.
  bool Build(const int* lengths, int n) {
    count.fill(0);
    for (int i = 0; i < n; ++i) ++count[static_cast<std::size_t>(lengths[i])];
    // Length 0 marks an unused symbol; left in the count, it would shift the offsets of the real
    // codes.
    count[0] = 0;
    std::array<int, 16> offs{};
    for (int len = 1; len < 16; ++len) offs[len] = offs[len - 1] + count[len - 1];
    for (int i = 0; i < n; ++i) {
      if (lengths[i]) symbol[static_cast<std::size_t>(offs[lengths[i]]++)] = i;
    }
    return true;
  }
};

class Inflater {
 public:
  explicit Inflater(std::span<const std::uint8_t> in) : in_(in) {}

  bool Run(std::vector<std::uint8_t>* out, std::string* err) {
    out_ = out;
    int last = 0;
    do {
      last = bits(1);
      const int type = bits(2);
      bool ok = false;
      if (type == 0) {
        ok = stored();
      } else if (type == 1) {
        ok = fixed();
      } else if (type == 2) {
        ok = dynamic();
      }
      if (!ok || bad_) {
        *err = "bad deflate block";
        return false;
      }
    } while (!last);
    return true;
  }

 private:
  // Takes the least significant bit first. Past the end it sets bad_ and returns 0, so callers
  // have to look at bad_ before relying on a value.
  int bits(int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
      if (pos_ >= in_.size()) {
        bad_ = true;
        return 0;
      }
      v |= ((in_[pos_] >> bit_) & 1) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++pos_;
      }
    }
    return v;
  }

  // At each length, first is the lowest code of that length and index the place of its symbol.
  // With lengths {1, 2, 2}, the bits 1, 1 miss at length 1; first becomes 2, and code 3 then falls
  // among the two codes from 2 and gives symbol[1 + 1] = 2.
  int decode(const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= bits(1);
      const int count = h.count[static_cast<std::size_t>(len)];
      if (code - count < first) return h.symbol[static_cast<std::size_t>(index + (code - first))];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
      if (bad_) return -1;
    }
    bad_ = true;
    return -1;
  }

  bool stored() {
    // Stored data starts on a byte boundary, so the rest of a partly read byte is dropped.
    if (bit_) {
      bit_ = 0;
      ++pos_;
    }
    if (pos_ + 4 > in_.size()) return false;
    const unsigned len = in_[pos_] | in_[pos_ + 1] << 8;
    const unsigned nlen = in_[pos_ + 2] | in_[pos_ + 3] << 8;
    pos_ += 4;
    // The length is followed by its complement: 5 goes with 0xFFFA.
    if ((len ^ 0xFFFF) != nlen || pos_ + len > in_.size()) return false;
    out_->insert(out_->end(), in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                 in_.begin() + static_cast<std::ptrdiff_t>(pos_ + len));
    pos_ += len;
    return true;
  }

  bool codes(const Huffman& lit, const Huffman& dist) {
    for (;;) {
      const int sym = decode(lit);
      // decode can return a symbol built from the zeros bits yields past the end; without the test
      // of bad_, truncated input could append literals without end.
      if (sym < 0 || bad_) return false;
      if (sym < 256) {
        out_->push_back(static_cast<std::uint8_t>(sym));
        continue;
      }
      if (sym == 256) return true;
      const int li = sym - 257;
      // The fixed code also covers 286 and 287, which stand for no length and would index past the
      // tables.
      if (li >= 29) return false;
      const int len = kLenBase[static_cast<std::size_t>(li)] + bits(kLenExtra[li]);
      const int di = decode(dist);
      if (di < 0 || di >= 30) return false;
      const std::size_t d =
          static_cast<std::size_t>(kDistBase[static_cast<std::size_t>(di)] + bits(kDistExtra[di]));
      if (d > out_->size()) return false;
      // Copies byte by byte because a match may overlap its own output: distance 4 and length 12
      // repeat the last pixel three times.
      for (int i = 0; i < len; ++i) out_->push_back((*out_)[out_->size() - d]);
    }
  }

  bool fixed() {
    int lengths[288];
    for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    Huffman lit, dist;
    lit.Build(lengths, 288);
    // Only 30 of the 32 five-bit codes are assigned; the other two match no length, so decode
    // reports them as bad.
    for (int i = 0; i < 30; ++i) lengths[i] = 5;
    dist.Build(lengths, 30);
    return codes(lit, dist);
  }

  bool dynamic() {
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                       11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
    if (nlen > 286 || ndist > 30) return false;
    int lengths[320] = {};
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = bits(3);
    Huffman lencode;
    lencode.Build(lengths, 19);
    int index = 0;
    // Literal and distance lengths form one sequence, and a repeat may run from the first into the
    // second. The array that held the code-length lengths can be overwritten here, as lencode is
    // already built.
    while (index < nlen + ndist) {
      int sym = decode(lencode);
      if (sym < 0 || bad_) return false;
      if (sym < 16) {
        lengths[index++] = sym;
        continue;
      }
      int len = 0, rep = 0;
      if (sym == 16) {
        if (index == 0) return false;
        len = lengths[index - 1];
        rep = 3 + bits(2);
      } else if (sym == 17) {
        rep = 3 + bits(3);
      } else {
        rep = 11 + bits(7);
      }
      // A repeat must not pass the announced total, which is at most 286 + 30 = 316 and so fits
      // the array.
      if (index + rep > nlen + ndist) return false;
      while (rep--) lengths[index++] = len;
    }
    Huffman lit, dist;
    lit.Build(lengths, nlen);
    dist.Build(lengths + nlen, ndist);
    return codes(lit, dist);
  }

  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  int bit_ = 0;
  bool bad_ = false;
  std::vector<std::uint8_t>* out_ = nullptr;
};

std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Picks the neighbour closest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 15
// the estimate is 15, so c wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool DecodePNG(std::span<const std::uint8_t> file, RGBAImage* out, std::string* err) {
  static constexpr std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), kSig, 8) != 0) {
    *err = "not a PNG";
    return false;
  }
  std::vector<std::uint8_t> z;
  bool header = false, end = false;
  for (std::size_t p = 8; !end;) {
    if (p + 12 > file.size()) {
      *err = "truncated chunk";
      return false;
    }
    const std::uint32_t len = be32(&file[p]);
    // A chunk has 12 bytes besides its data: length, type and CRC. The check above keeps this
    // subtraction from wrapping.
    if (len > file.size() - p - 12) {
      *err = "truncated chunk";
      return false;
    }
    const std::span<const std::uint8_t> typeAndData = file.subspan(p + 4, len + 4);
    if (Crc32(typeAndData) != be32(&file[p + 8 + len])) {
      *err = "bad chunk CRC";
      return false;
    }
    const std::uint8_t* d = &file[p + 8];
    const std::string type(reinterpret_cast<const char*>(&file[p + 4]), 4);
    if (type == "IHDR") {
      if (len != 13 || d[8] != 8 || d[9] != 6 || d[12] != 0) {
        *err = "only 8-bit RGBA without interlace";
        return false;
      }
      out->Width = static_cast<int>(be32(d));
      out->Height = static_cast<int>(be32(d + 4));
      // Sizes of 2^31 and more turn negative in the cast and are refused here too.
      if (out->Width <= 0 || out->Height <= 0 || out->Width > 16384 || out->Height > 16384) {
        *err = "bad size";
        return false;
      }
      header = true;
    } else if (type == "IDAT") {
      z.insert(z.end(), d, d + len);
    } else if (type == "IEND") {
      end = true;
    }
    p += 12 + len;
  }
  if (!header || z.size() < 6 || (z[0] & 0x0F) != 8) {
    *err = "no image data";
    return false;
  }
  std::vector<std::uint8_t> raw;
  // Leaves out the two zlib header bytes and the four Adler-32 bytes at the end.
  if (!Inflater(std::span(z).subspan(2, z.size() - 6)).Run(&raw, err)) return false;
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  if (((b << 16) | a) != be32(&z[z.size() - 4])) {
    *err = "bad Adler-32";
    return false;
  }
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(out->Width);
  // Each row carries one filter byte before its pixels. The loop below indexes raw without further
  // checks, so it depends on this exact length.
  if (raw.size() != (rowBytes + 1) * static_cast<std::size_t>(out->Height)) {
    *err = "wrong data length";
    return false;
  }
  out->Pixels.assign(rowBytes * static_cast<std::size_t>(out->Height), 0);
  for (int y = 0; y < out->Height; ++y) {
    const std::uint8_t* src = &raw[static_cast<std::size_t>(y) * (rowBytes + 1)];
    std::uint8_t* row = &out->Pixels[static_cast<std::size_t>(y) * rowBytes];
    const std::uint8_t* up = y ? row - rowBytes : nullptr;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      // Predictions use bytes already restored in row and up, not the filtered ones in src;
      // neighbours outside the image count as 0.
      const int left = i >= 4 ? row[i - 4] : 0, above = up ? up[i] : 0;
      const int diag = up && i >= 4 ? up[i - 4] : 0;
      int pred = 0;
      switch (src[0]) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = left;
          break;
        case 2:
          pred = above;
          break;
        case 3:
          pred = (left + above) / 2;
          break;
        case 4:
          pred = paeth(left, above, diag);
          break;
        default:
          *err = "bad row filter";
          return false;
      }
      // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
      row[i] = static_cast<std::uint8_t>(src[1 + i] + pred);
    }
  }
  return true;
}

}  // namespace pngtest
