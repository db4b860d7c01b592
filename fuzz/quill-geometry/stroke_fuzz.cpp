// Random paths, shapes and stroke settings through the geometry chains:
// every stage must stop within its documented bound, without undefined
// behaviour. Values come either from a table of awkward doubles (NaN,
// infinities, huge, tiny, negative zero) or raw from the input bytes.
//
// Widths, radii, scales and path coordinates (a curve's size follows from
// its start point too) set how many points come out; they are clamped to ±8
// here (finite ones, and infinite scales) so that a run stays fast: a raw
// double is mostly astronomically large, and each such value costs tens of
// thousands of points. The unit tests' hostile tables cover those bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "quill/geometry/arc.h"
#include "quill/geometry/conv_curve.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/geometry/round_steps.h"
#include "quill/geometry/rounded_rect.h"
#include "quill/stroke/conv_stroke.h"

namespace {

constexpr double kAwkward[] = {0,
                               -0.0,
                               1,
                               -1,
                               0.5,
                               3,
                               100,
                               1e-300,
                               5e-324,
                               1e30,
                               -1e30,
                               1e300,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               8388607};

class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool Empty() const { return p_ >= end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  double Tame() {
    const double v = Value();
    return std::isfinite(v) ? Clamp(v) : v;
  }
  // Infinite scales too: they ask for the most points of all.
  double Scale() {
    const double v = Value();
    return std::isnan(v) ? v : Clamp(v);
  }
  double Value() {
    const uint8_t b = Byte();
    if (b < 128) return kAwkward[b % 16];
    if (b < 192) return static_cast<double>(b - 160) * 2.5;  // sane coordinates
    double v = 0;
    const size_t n = std::min<size_t>(sizeof v, static_cast<size_t>(end_ - p_));
    std::memcpy(&v, p_, n);
    p_ += n;
    return v;
  }

 private:
  static double Clamp(double v) { return std::fmax(-8, std::fmin(8, v)); }

  const uint8_t* p_;
  const uint8_t* end_;
};

// Reads at most `ceiling` vertices; traps when a source runs past `bound`.
template <class S>
void Check(S& s, size_t bound) {
  constexpr size_t ceiling = size_t{1} << 18;
  s.Rewind(0);
  double x = 0;
  double y = 0;
  for (size_t n = 0; n < ceiling; ++n) {
    if (quill::IsStop(s.Vertex(&x, &y))) return;
    if (n > bound) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Curve = quill::ConvCurve<quill::PathStorageStlVertexSourceAdapter>;
  Input in(data, size);

  quill::PathBase path;
  quill::PathStorageStlVertexSourceAdapter src(&path);
  Curve curve(&src);
  quill::ConvStroke<Curve> stroke(&curve);
  quill::TransAffine t{in.Value(), in.Value(), in.Value(), in.Value(), in.Value(), in.Value()};
  if (in.Byte() & 1) t.Reset();
  quill::ConvTransform<Curve> fill(&curve, &t);
  quill::ConvTransform<quill::ConvStroke<Curve>> outline(&stroke, &t);

  curve.SetApproximationMethod(in.Byte() & 1 ? quill::CurveInc : quill::CurveDiv);
  curve.SetApproximationScale(in.Scale());
  stroke.SetLineCap(static_cast<quill::LineCap>(in.Byte() % 3));
  stroke.SetLineJoin(static_cast<quill::LineJoin>(in.Byte() % 6));
  stroke.SetInnerJoin(static_cast<quill::InnerJoin>(in.Byte() % 5));
  stroke.SetWidth(in.Tame());
  stroke.SetApproxScale(in.Scale());
  stroke.SetMiterLimit(in.Value());
  if (in.Byte() & 1) stroke.SetShorten(in.Value());

  size_t vertices = 0;
  size_t curves = 0;
  for (int record = 0; record < 24 && !in.Empty(); ++record) {
    const uint8_t op = in.Byte();
    const double x = in.Tame();
    const double y = in.Tame();
    switch (op % 8) {
      case 0:
        path.MoveTo(x, y);
        break;
      case 1:
      case 2:
        path.LineTo(x, y);
        break;
      case 3:
        path.Vertices().AddVertex(quill::PathCmdCurve3, x, y);
        ++curves;
        break;
      case 4:
        path.Vertices().AddVertex(quill::PathCmdCurve4, x, y);
        ++curves;
        break;
      case 5:
        path.ClosePolygon();
        break;
      case 6:
        path.EndPoly(op & quill::PathFlagsMask);
        break;
      default: {
        const quill::PathCommand cmd = op >> 3;  // any command value
        path.Vertices().AddVertex(cmd, x, y);
        curves += cmd == quill::PathCmdCurve3 || cmd == quill::PathCmdCurve4;
        break;
      }
    }
    ++vertices;
  }

  const size_t perCurve = std::max<size_t>(quill::MaxCurvePoints + 2, quill::MaxCurveIncSteps + 1);
  const size_t flat = vertices + curves * perCurve;
  Check(fill, flat);
  Check(outline, (2 * flat + 2) * (quill::MaxRoundSteps + 6) + 2 * flat);

  quill::Ellipse e(in.Value(), in.Value(), in.Tame(), in.Tame(), in.Byte() % 8, in.Byte() & 1);
  e.SetApproximationScale(in.Scale());
  Check(e, quill::MaxRoundSteps + 1);
  quill::Arc arc(in.Value(), in.Value(), in.Tame(), in.Tame(), in.Value(), in.Value(),
                 in.Byte() & 1);
  arc.SetApproximationScale(in.Scale());
  Check(arc, quill::MaxRoundSteps + 2);
  quill::RoundedRect rr(in.Value(), in.Value(), in.Value(), in.Value(), in.Tame());
  rr.SetApproximationScale(in.Scale());
  if (in.Byte() & 1) rr.NormalizeRadius();
  Check(rr, 4 * (quill::MaxRoundSteps + 2) + 1);
  return 0;
}
