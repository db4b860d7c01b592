// Once a frame has been drawn, drawing frames of the same or smaller shapes
// allocates nothing: the path, the curves' point lists and the stroker's
// vertex and point lists keep their memory.
#include <gtest/gtest.h>

#include "geometry_frame.h"
#include "quill/geometry/conv_curve.h"
#include "quill/geometry/path_adapter.h"
#include "tests/common/alloc_counter.h"

namespace {

TEST(GeometrySteadyState, FramesAfterTheFirstDoNotAllocate) {
  quilltest::FrameGeometry frame;
  double sum = 0;
  alloctest::Scope first;
  const std::size_t full = frame.Paint(8, 1, &sum);
  ASSERT_GT(full, 1000u);
  ASSERT_GT(first.count(), 0);  // the lists grow to size once
  alloctest::Scope scope;
  for (double value : {1.0, 0.5, 0.0, 0.75}) {
    for (double scale : {8.0, 1.0, 2.5}) frame.Paint(scale, value, &sum);
  }
  EXPECT_EQ(scope.count(), 0);
  EXPECT_EQ(frame.Paint(8, 1, &sum), full);
}

TEST(GeometrySteadyState, CurvesReuseTheirPointLists) {
  quill::PathBase path;
  path.MoveTo(0, 0);
  path.Vertices().AddVertex(quill::PathCmdCurve3, 200, 400);
  path.Vertices().AddVertex(quill::PathCmdLineTo, 400, 0);
  path.Vertices().AddVertex(quill::PathCmdCurve4, 500, -300);
  path.Vertices().AddVertex(quill::PathCmdCurve4, 700, 300);
  path.Vertices().AddVertex(quill::PathCmdLineTo, 800, 0);
  quill::PathStorageStlVertexSourceAdapter src(&path);
  quill::ConvCurve<quill::PathStorageStlVertexSourceAdapter> conv(&src);
  auto drain = [&] {
    conv.Rewind(0);
    double x, y;
    int n = 0;
    while (!quill::IsStop(conv.Vertex(&x, &y))) ++n;
    return n;
  };
  conv.SetApproximationScale(8);
  const int fine = drain();
  alloctest::Scope scope;
  conv.SetApproximationScale(1);
  const int coarse = drain();
  conv.SetApproximationScale(8);
  EXPECT_EQ(drain(), fine);
  EXPECT_EQ(scope.count(), 0);
  EXPECT_LT(coarse, fine);
}

}  // namespace
