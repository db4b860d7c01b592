// Arbitrary outlines (NaN, infinities, huge and tiny coordinates, any
// command) rasterised into a small image inside a larger buffer: no crash,
// nothing written outside the image, and the straight fast blender gives
// the same bytes with the generic kernels as with the detected ones.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"
#include "quill/render/blender_rgba8.h"
#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"
#include "quill/render/renderer_base.h"
#include "quill/render/renderer_scanline_aa_solid.h"
#include "quill/simd/implementation.h"

namespace {

using namespace quill;

class Reader {
 public:
  Reader(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool more() const { return i_ < n_; }
  std::uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
  // Mostly coordinates around the image in quarter pixels; now and then
  // any double at all.
  double coord() {
    const std::uint8_t sel = byte();
    if (sel < 224) return static_cast<std::int8_t>(byte()) / 4.0 + 8;
    double v = 0;
    std::uint8_t raw[8] = {};
    for (auto& b : raw) b = byte();
    std::memcpy(&v, raw, 8);
    return v;
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t i_ = 0;
};

constexpr int kW = 16, kH = 12, kPad = 4, kStride = 4 * (kW + 2 * kPad);
constexpr std::uint8_t kCanary = 0xA5;
// Work per input grows with the edges; longer inputs add little.
constexpr int kMaxOps = 64;

template <class Blender>
struct Target {
  Target()
      : buf(static_cast<std::size_t>(kStride) * (kH + 2 * kPad), kCanary),
        rb(std::span(buf).subspan(static_cast<std::size_t>(kStride) * kPad + 4 * kPad), kW, kH,
           kStride),
        pf(rb),
        ren(pf) {}
  void checkCanary() const {
    for (int y = 0; y < kH + 2 * kPad; ++y) {
      for (int x = 0; x < kStride; ++x) {
        const bool image = y >= kPad && y < kPad + kH && x >= 4 * kPad && x < 4 * (kPad + kW);
        if (!image && buf[static_cast<std::size_t>(y) * kStride + x] != kCanary) std::abort();
      }
    }
  }
  std::vector<std::uint8_t> buf;
  RenderingBuffer rb;
  PixFmtAlphaBlendRGBA<Blender> pf;
  RendererBase ren;
};

// Kept across inputs, as a drawing engine keeps them across frames.
RasterizerScanlineAA ras;
ScanlineU8 sl;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Target<BlenderRGBA8Plain> plain;
  Target<BlenderRGBA8> fast, reference;
  ras.ClipBox(0, 0, kW, kH);
  Reader in(data, size);
  ras.fillingRule = in.byte() & 1 ? FillEvenOdd : FillNonZero;
  const RGBA8 color = {in.byte(), in.byte(), in.byte(), in.byte()};
  const auto sweep = [&] {
    if (!ras.RewindScanlines()) return;
    sl.Reset(ras.MinX(), ras.MaxX());
    while (ras.SweepScanline(sl)) {
      RenderScanlineAASolid(sl, plain.ren, color);
      RenderScanlineAASolid(sl, fast.ren, color);
      ForceSimdLevel(SimdLevel::Generic);
      RenderScanlineAASolid(sl, reference.ren, color);
      ResetSimdLevel();
    }
  };
  for (int ops = 0; in.more() && ops < kMaxOps; ++ops) {
    const std::uint8_t op = in.byte();
    if (op == 0xFF) {
      // End of one drawing: sweep it, start the next.
      sweep();
      ras.Reset();
      continue;
    }
    const double x = in.coord(), y = in.coord();
    ras.AddVertex(op % 3 == 0 ? PathCmdMoveTo : op % 3 == 1 ? PathCmdLineTo : op, x, y);
  }
  sweep();
  plain.checkCanary();
  fast.checkCanary();
  if (fast.buf != reference.buf) std::abort();
  return 0;
}
