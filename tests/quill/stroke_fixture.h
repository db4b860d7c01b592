// Test helper: a path with a stroke converter over it, as the drawing engine
// chains them (curves flattened first).
#pragma once

#include <initializer_list>
#include <utility>

#include "quill/geometry/conv_curve.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/stroke/conv_stroke.h"

namespace quilltest {

struct StrokeRig {
  quill::PathBase path;
  quill::PathStorageStlVertexSourceAdapter source{&path};
  quill::ConvCurve<quill::PathStorageStlVertexSourceAdapter> curve{&source};
  quill::ConvStroke<quill::ConvCurve<quill::PathStorageStlVertexSourceAdapter>> stroke{&curve};

  StrokeRig(double width, quill::LineCap cap, quill::LineJoin join) {
    stroke.SetWidth(width);
    stroke.SetLineCap(cap);
    stroke.SetLineJoin(join);
  }

  // A move-to at the first point, line-tos after.
  void Polyline(std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
      if (first) {
        path.MoveTo(x, y);
      } else {
        path.LineTo(x, y);
      }
      first = false;
    }
  }
};

}  // namespace quilltest
