// The geometry of one editor frame, as the drawing engine will produce it:
// four dials (track and value arcs as round-capped polylines, knob discs,
// pointer lines), a switch and value boxes as rounded rectangles, every
// shape read through the engine's chains (path -> curve -> transform for
// fills, path -> curve -> stroke -> transform for strokes). The outline
// vertices are summed so that nothing is optimised away. Shared by the
// allocation test and the benchmark.
#pragma once

#include <cmath>
#include <cstddef>

#include "quill/geometry/conv_curve.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/geometry/rounded_rect.h"
#include "quill/geometry/trans_affine.h"
#include "quill/stroke/conv_stroke.h"

namespace quilltest {

class FrameGeometry {
 public:
  using Curve = quill::ConvCurve<quill::PathStorageStlVertexSourceAdapter>;
  using Stroke = quill::ConvStroke<Curve>;

  FrameGeometry() {
    stroke_.SetLineCap(quill::RoundCap);
    stroke_.SetLineJoin(quill::RoundJoin);
  }

  // Returns the number of outline vertices; *sum collects their coordinates.
  std::size_t Paint(double scale, double value, double* sum) {
    count_ = 0;
    sum_ = 0;
    constexpr double kStart = 2.356194490192345;
    constexpr double kEnd = 7.0685834705770345;
    const double dials[4][3] = {{60, 90, 24}, {160, 90, 28}, {260, 90, 29.5}, {360, 90, 24}};
    for (const auto& d : dials) {
      const double r = d[2];
      Arc(d[0], d[1], r, kStart, kEnd, r / 5, scale);
      const double a = kStart + (kEnd - kStart) * value;
      Arc(d[0], d[1], r, kStart, a, r / 5, scale);
      Disc(d[0], d[1], 0.72 * r, scale);
      path_.RemoveAll();
      path_.MoveTo((d[0] + 0.3 * r * std::cos(a)) * scale, (d[1] + 0.3 * r * std::sin(a)) * scale);
      path_.LineTo((d[0] + 0.62 * r * std::cos(a)) * scale,
                   (d[1] + 0.62 * r * std::sin(a)) * scale);
      StrokePath(std::fmax(2, r / 10) * scale);
      Round(d[0] - 28, d[1] + 42, 56, 20, 4, scale);
    }
    Round(400, 40, 32, 20, 10, scale);
    Disc(426, 50, 8, scale);
    *sum = sum_;
    return count_;
  }

 private:
  template <class S>
  void Drain(S& s) {
    s.Rewind(0);
    double x = 0;
    double y = 0;
    for (quill::PathCommand cmd; !quill::IsStop(cmd = s.Vertex(&x, &y));) {
      if (quill::IsVertex(cmd)) sum_ += x + y;
      ++count_;
    }
  }

  void StrokePath(double width) {
    stroke_.SetWidth(width);
    Drain(strokeOut_);
  }

  void Arc(double cx, double cy, double r, double from, double to, double width, double s) {
    const int n = static_cast<int>(std::ceil(std::fabs(to - from) * r / 1.5));
    path_.RemoveAll();
    for (int i = 0; i <= n + 2; ++i) {
      const double a = from + i * (to - from) / (n + 2);
      const double x = (cx + r * std::cos(a)) * s;
      const double y = (cy + r * std::sin(a)) * s;
      if (i == 0) {
        path_.MoveTo(x, y);
      } else {
        path_.LineTo(x, y);
      }
    }
    StrokePath(width * s);
  }

  void Disc(double cx, double cy, double r, double s) {
    path_.RemoveAll();
    quill::Ellipse e(cx * s, cy * s, r * s, r * s);
    Walk(e);
    Drain(fillOut_);
  }

  void Round(double x, double y, double w, double h, double r, double s) {
    path_.RemoveAll();
    quill::RoundedRect rr(x * s, y * s, (x + w) * s, (y + h) * s, r * s);
    rr.NormalizeRadius();
    Walk(rr);
    Drain(fillOut_);
  }

  template <class Shape>
  void Walk(Shape& shape) {
    shape.Rewind(0);
    double x = 0;
    double y = 0;
    bool first = true;
    for (quill::PathCommand cmd; !quill::IsStop(cmd = shape.Vertex(&x, &y));) {
      if (first && quill::IsVertex(cmd)) {
        path_.MoveTo(x, y);
        first = false;
      } else if (cmd == quill::PathCmdLineTo) {
        path_.LineTo(x, y);
      } else if (quill::IsEndPoly(cmd)) {
        path_.ClosePolygon();
      }
    }
  }

  quill::PathBase path_;
  quill::PathStorageStlVertexSourceAdapter source_{&path_};
  Curve curve_{&source_};
  Stroke stroke_{&curve_};
  quill::TransAffine transform_;
  quill::ConvTransform<Curve> fillOut_{&curve_, &transform_};
  quill::ConvTransform<Stroke> strokeOut_{&stroke_, &transform_};
  std::size_t count_ = 0;
  double sum_ = 0;
};

}  // namespace quilltest
