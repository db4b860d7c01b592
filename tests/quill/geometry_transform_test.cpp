/*
 * Checks the affine arithmetic on single points, then the converter that applies a matrix to a
 * path's vertices while it passes commands and end-of-contour entries through unchanged.
 */
#include <gtest/gtest.h>

#include "geometry_capture.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/geometry/trans_affine.h"

namespace {

using namespace quill;

TEST(GeometryTransform, BothOutputsUseTheInputX) {
  const TransAffine rotate{0, 1, -1, 0, 10, 20};  // a quarter turn, then a shift
  double x = 2;
  double y = 3;
  // (2, 3) gives x = 0·2 - 1·3 + 10 = 7 and y = 1·2 + 0·3 + 20 = 22. Computing y from the already
  // updated x would give 27.
  rotate.Transform(&x, &y);
  EXPECT_EQ(x, -3 + 10);
  EXPECT_EQ(y, 2 + 20);

  TransAffine t{2, 0, 0, 3, 1, 1};
  t.Reset();
  x = 5;
  y = 6;
  t.Transform(&x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

TEST(GeometryTransform, OnlyVerticesAreTransformed) {
  PathBase path;
  path.MoveTo(1, 1);
  path.Vertices().AddVertex(PathCmdCurve3, 2, 2);
  path.Vertices().AddVertex(PathCmdUbspline, 3, 3);
  path.ClosePolygon();
  // Added straight to the storage because EndPoly would ignore a second end. Its x stays 4;
  // transformed, it would be 108.
  path.Vertices().AddVertex(PathCmdEndPoly | PathFlagsCW, 4, 4);
  PathStorageStlVertexSourceAdapter src(&path);
  TransAffine scale{2, 0, 0, 2, 100, 0};
  ConvTransform<PathStorageStlVertexSourceAdapter> conv(&src, &scale);
  const quilltest::Capture c = quilltest::Drain(conv);
  ASSERT_TRUE(c.stopped);
  ASSERT_EQ(c.v.size(), 5u);
  EXPECT_EQ(c.v[0].x, 102);
  EXPECT_EQ(c.v[1].cmd, PathCmdCurve3);
  EXPECT_EQ(c.v[1].x, 104);
  EXPECT_EQ(c.v[2].y, 6);
  EXPECT_EQ(c.v[3].cmd, 72u);
  EXPECT_EQ(c.v[3].x, 0);  // an end of contour keeps its coordinates
  EXPECT_EQ(c.v[4].x, 4);

  // The transform is read at every vertex.
  scale.TX = 0;
  EXPECT_EQ(quilltest::Drain(conv).v[0].x, 2);
}

}  // namespace
