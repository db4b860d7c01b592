// Random drawing through quill::Context into a small image inside a larger
// buffer of guard bytes: colours, widths (any double now and then), path
// commands, strokes, the three shapes, clears and clip boxes. No crash, no
// unbounded loop, nothing written outside the image, with either blender.
// The contexts live across inputs, as the panel's does across frames.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "quill/facade/drawing_context.h"

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool more() const { return i_ < n_; }
  std::uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
  double raw() {
    std::uint8_t b[8] = {};
    for (auto& v : b) v = byte();
    double d;
    std::memcpy(&d, b, 8);
    return d;
  }
  // Positions: mostly around the image in twelfths of a pixel; now and
  // then a hostile value or any double.
  double coord() {
    const std::uint8_t sel = byte();
    if (sel < 248) return static_cast<std::int8_t>(byte()) / 12.0 + 8;
    if (sel < 252) return pick(kHuge);
    return sel < 255 ? pick(kOdd) : raw();
  }
  // Sizes (widths, radii, rectangle sides): small, or odd but never huge.
  // A huge finite radius or width makes a shape of tens of thousands of
  // points (bounded by MaxRoundSteps), each tens of microseconds under the
  // sanitizers; the robustness test table covers those once.
  double size() {
    const std::uint8_t sel = byte();
    return sel < 248 ? sel / 16.0 : pick(kOdd);
  }
  quill::Color color() { return {byte(), byte(), byte(), byte()}; }

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  static constexpr double kHuge[] = {1e30, -1e30, 1e300, -1e300};
  static constexpr double kOdd[] = {
      std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, -3, 0, -0.0, 1e-300};
  template <std::size_t N>
  double pick(const double (&values)[N]) {
    return values[byte() % N];
  }

  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t i_ = 0;
};

constexpr int kW = 16, kH = 12, kPad = 4, kStride = 4 * (kW + 2 * kPad);
constexpr std::uint8_t kGuard = 0xA5;
constexpr int kMaxOps = 24;
// Bytes past this are ignored: they could only repeat what the first ones do.
constexpr std::size_t kMaxInput = 96;
// Each vertex can cost a round join of up to MaxRoundSteps points at an
// absurd width: keep the paths short.
constexpr int kMaxVertices = 8;
// Strokes and fills are where the time goes (the cell generator's compares
// under coverage tracing): one per input, after any settings.
constexpr int kMaxDrawings = 1;

struct Target {
  explicit Target(bool highPrecision)
      : buf(static_cast<std::size_t>(kStride) * (kH + 2 * kPad), kGuard),
        image(quill::NewImage(
            std::span(buf).subspan(static_cast<std::size_t>(kStride) * kPad + 4 * kPad), kW, kH,
            kStride)),
        ctx(quill::NewContextForImageWithOptions(&image, {highPrecision})) {}
  void checkGuard() const {
    for (int y = 0; y < kH + 2 * kPad; ++y) {
      for (int x = 0; x < kStride; ++x) {
        const bool inside = y >= kPad && y < kPad + kH && x >= 4 * kPad && x < 4 * (kPad + kW);
        if (!inside && buf[static_cast<std::size_t>(y) * kStride + x] != kGuard) std::abort();
      }
    }
  }
  std::vector<std::uint8_t> buf;
  quill::Image image;
  std::unique_ptr<quill::Context> ctx;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target plain(false), fixed(true);
  Reader in(data, std::min(size, kMaxInput));
  Target& t = in.byte() & 1 ? fixed : plain;
  quill::Context& ctx = *t.ctx;
  ctx.Engine().ClipBox(0, 0, kW, kH);
  ctx.BeginPath();
  ctx.Clear(in.color());
  ctx.SetColor(quill::Black);
  ctx.SetLineWidth(1);
  int vertices = 0, drawings = 0;
  for (int ops = 0; in.more() && ops < kMaxOps && drawings < kMaxDrawings; ++ops) {
    switch (in.byte() % 12) {
      case 0:
        ctx.SetColor(in.color());
        break;
      case 1:
        ctx.SetStrokeColor(in.color());
        break;
      case 2:
        ctx.SetLineWidth(in.size());
        break;
      case 3:
        ctx.BeginPath();
        vertices = 0;
        break;
      case 4:
      case 5: {
        const double x = in.coord(), y = in.coord();
        if (vertices >= kMaxVertices) break;
        ++vertices;
        if (in.byte() & 1) {
          ctx.MoveTo(x, y);
        } else {
          ctx.LineTo(x, y);
        }
        break;
      }
      case 6:
        ctx.Stroke();
        ++drawings;
        break;
      case 7: {
        const double x = in.coord(), y = in.coord(), w = in.size(), h = in.size();
        ctx.FillRectangle(x, y, w, h);
        ++drawings;
        vertices = 5;
        break;
      }
      case 8: {
        const double x = in.coord(), y = in.coord(), r = in.size();
        ctx.FillCircle(x, y, r);
        ++drawings;
        vertices = kMaxVertices;
        break;
      }
      case 9: {
        const double x = in.coord(), y = in.coord(), w = in.size(), h = in.size();
        const double r = in.size();
        ctx.FillRoundedRectangle(x, y, w, h, r);
        ++drawings;
        vertices = kMaxVertices;
        break;
      }
      case 10:
        ctx.Clear(in.color());
        vertices = 0;
        break;
      case 11: {
        const double x1 = in.coord(), y1 = in.coord(), x2 = in.coord(), y2 = in.coord();
        ctx.Engine().ClipBox(x1, y1, x2, y2);
        break;
      }
    }
  }
  t.checkGuard();
  return 0;
}
