// Conversion with arbitrary pixel formats, sizes, row ranges and buffer
// lengths: every call either fails with a pixfmt error or writes only inside
// the destination (the sanitizers watch the bounds).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "native/convert/convert.h"

namespace {

// Hands out fixed-size values from the front of the input. When fewer bytes remain than a value
// needs, the missing ones stay zero, so an input of any length still yields every parameter.
struct reader {
  const uint8_t* p;
  size_t n;
  template <class T>
  T take() {
    T v{};
    const size_t k = n < sizeof v ? n : sizeof v;
    std::memcpy(&v, p, k);
    p += k;
    n -= k;
    return v;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reader r{data, size};
  native::Visual v;
  // The order of these takes is the input's layout; moving one changes what saved inputs mean.
  v.Depth = r.take<uint8_t>();
  v.BitsPerPixel = r.take<uint8_t>();
  v.ScanlinePad = r.take<uint8_t>();
  v.MSBFirst = r.take<uint8_t>() & 1;
  v.Red = r.take<uint32_t>();
  v.Green = r.take<uint32_t>();
  v.Blue = r.take<uint32_t>();
  // Ranges from -4 to 35, so empty and negative sizes reach the conversion too.
  const int32_t width = r.take<uint8_t>() % 40 - 4;
  const int32_t height = r.take<uint8_t>() % 40 - 4;
  const int32_t srcW = r.take<uint8_t>() % 32;
  const int32_t srcH = r.take<uint8_t>() % 32;
  const int32_t srcPad = r.take<uint8_t>() % 16 - 4;
  const int32_t y0 = r.take<uint8_t>() % 48 - 4;
  const int32_t y1 = r.take<uint8_t>() % 48 - 4;
  const int32_t slack = r.take<uint16_t>() % 512 - 256;

  const int32_t srcStride = srcW * 4 + srcPad;
  // The padding can be negative: srcW 3 with srcPad -4 gives a stride of 8, less than the row's 12
  // bytes. A negative stride counts as 0 here but is passed on unchanged in the image.
  std::vector<uint8_t> src(size_t(srcStride > 0 ? srcStride : 0) * srcH + r.n % 7);
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 37);
  const native::Image img{src, srcW, srcH, srcStride};

  const int64_t stride = v.Stride(width > 0 ? width : 0);
  // With stride 40, height 10 and slack -256 the destination gets 144 of 400 bytes.
  int64_t len = stride * (height > 0 ? height : 0) + slack;
  if (len < 0) len = 0;
  std::vector<uint8_t> dst(size_t(len) + 1);
  // The last byte guards the span's end.
  dst.back() = 0x5A;
  const support::Error e =
      native::Convert(v, img, width, std::span(dst.data(), size_t(len)), height, y0, y1);
  if (dst.back() != 0x5A) std::abort();
  if (e && !support::is(e, native::ErrUnsupportedPixelFormat()) &&
      !support::is(e, native::ErrDestinationTooSmall()) &&
      !support::is(e, native::ErrInvalidSource()))
    std::abort();
  return 0;
}
