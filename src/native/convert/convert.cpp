/*
 * Scales RGBA rows to the destination size and packs them into the visual's pixel layout. Convert
 * checks the format, the destination and the row range, then takes one of two paths: a direct byte
 * shuffle for the common 32-bit layout, or one lookup table per channel, built on each call, for
 * the rest. Both choose source pixels through sourceIndex.
 */
#include "native/convert/convert.h"

#include <array>
#include <cstring>

namespace native {

const support::Error& ErrUnsupportedPixelFormat() {
  static const support::Error e = support::newError("pixfmt: unsupported pixel format");
  return e;
}
const support::Error& ErrDestinationTooSmall() {
  static const support::Error e = support::newError("pixfmt: destination too small");
  return e;
}
const support::Error& ErrInvalidSource() {
  static const support::Error e = support::newError("pixfmt: invalid source image");
  return e;
}

namespace {

using channelTable = std::array<uint32_t, 256>;

// Channel(mask, c) = lowest bit * ((mask / lowest bit) * c + 127) / 255.
void fillChannel(channelTable& t, uint32_t mask) {
  // A missing channel adds nothing; without this the division by the lowest bit would be by zero.
  if (mask == 0) {
    t.fill(0);
    return;
  }
  const uint64_t low = mask & (~mask + 1);
  const uint64_t span = mask / low;
  // Adding 127 rounds to nearest. For mask 0xF800, low is 0x800 and span 31, so c = 128 gives 4095
  // / 255 = 16, stored as 0x8000.
  for (uint32_t c = 0; c < 256; ++c) t[c] = static_cast<uint32_t>(low * ((span * c + 127) / 255));
}

// Source column of each destination column; identity when the widths agree.
inline int32_t sourceIndex(int32_t srcSize, int32_t dstSize, int32_t i) {
  // The 64-bit product cannot overflow, and i below dstSize stays below srcSize: 100 columns
  // stretched to 200 map column 199 to 99.
  if (srcSize == dstSize) return i;
  return static_cast<int32_t>(static_cast<int64_t>(srcSize) * i / dstSize);
}

void convertFastRow(const uint8_t* src, int32_t srcW, int32_t width, uint8_t* out, uint32_t top) {
  if (srcW == width) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t v;
      std::memcpy(&v, src + 4 * x, 4);
      // RGBA in memory reads as 0xAABBGGRR; the visual wants 0xXXRRGGBB.
      const uint32_t p = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF) | top;
      std::memcpy(out + 4 * x, &p, 4);
    }
    return;
  }
  for (int32_t x = 0; x < width; ++x) {
    const uint8_t* s = src + 4 * sourceIndex(srcW, width, x);
    out[4 * x + 0] = s[2];
    out[4 * x + 1] = s[1];
    out[4 * x + 2] = s[0];
    out[4 * x + 3] = static_cast<uint8_t>(top >> 24);
  }
}

}  // namespace

support::Error Convert(const Visual& visual, const Image& src, int32_t width,
                       std::span<uint8_t> dst, int32_t height, int32_t y0, int32_t y1) {
  const int bpp = visual.BitsPerPixel;
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return ErrUnsupportedPixelFormat();
  if (width < 0 || height < 0) return ErrDestinationTooSmall();
  const int64_t stride = visual.Stride(width);
  // Negative sizes were refused above, so the casts to unsigned keep their values.
  if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(height) > dst.size() || y0 < 0 ||
      y0 > y1 || y1 > height)
    return ErrDestinationTooSmall();
  // An empty range succeeds even when the source is invalid.
  if (y0 == y1 || width == 0) return {};
  if (!src.Valid()) return ErrInvalidSource();

  const uint32_t opaque = visual.Opaque();
  if (visual.Fast()) {
    const uint32_t top = opaque & 0xFF000000u;
    for (int32_t y = y0; y < y1; ++y) {
      // Rows are mapped by their place in the whole frame, so converting it in bands gives the
      // same pixels as in one call.
      convertFastRow(src.Row(sourceIndex(src.Height, height, y)), src.Width, width,
                     dst.data() + y * stride, top);
    }
    return {};
  }

  channelTable red, green, blue;
  fillChannel(red, visual.Red);
  fillChannel(green, visual.Green);
  fillChannel(blue, visual.Blue);
  const int bytes = bpp / 8;
  for (int32_t y = y0; y < y1; ++y) {
    const uint8_t* row = src.Row(sourceIndex(src.Height, height, y));
    uint8_t* out = dst.data() + y * stride;
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* s = row + 4 * sourceIndex(src.Width, width, x);
      const uint32_t p = red[s[0]] + green[s[1]] + blue[s[2]] + opaque;
      for (int b = 0; b < bytes; ++b) {
        // For two bytes and p = 0xF800, MSBFirst writes F8 then 00, otherwise 00 then F8.
        const int shift = visual.MSBFirst ? 8 * (bytes - 1 - b) : 8 * b;
        out[b] = static_cast<uint8_t>(p >> shift);
      }
      out += bytes;
    }
  }
  return {};
}

}  // namespace native
