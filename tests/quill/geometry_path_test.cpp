/*
 * Pins down the containers that feed the geometry pipeline, from stored vertices up to the adapter
 * that the converters read. A path appends commands to its vertex storage and keeps one read
 * position, which Rewind sets and NextVertex advances until it answers stop. Compile-time checks
 * first establish that the stages can be chained. The block vector is tested on its own for stable
 * element addresses, reuse of memory and bounds checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "geometry_capture.h"
#include "quill/geometry/arc.h"
#include "quill/geometry/conv_curve.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/rounded_rect.h"
#include "quill/geometry/vertex_stl_storage.h"
#include "quill/stroke/conv_stroke.h"

namespace {

using namespace quill;
using quilltest::Drain;

// Every stage chains as a template parameter and also behind the virtual
// interface.
using Adapter = PathStorageStlVertexSourceAdapter;
// The concept covers use as a template argument and the base-class test covers use through a
// VertexSource pointer; a stage that fails either one breaks the build.
template <class S>
constexpr bool kStage = VertexSourceLike<S>&& std::is_base_of_v<VertexSource, S>;
static_assert(kStage<Adapter> && kStage<ConvCurve<Adapter>> &&
              kStage<ConvTransform<ConvCurve<Adapter>>> && kStage<ConvStroke<ConvCurve<Adapter>>> &&
              kStage<ConvTransform<ConvStroke<ConvCurve<Adapter>>>> &&
              kStage<ConvCurve<VertexSource>>);
static_assert(kStage<Ellipse> && kStage<Arc> && kStage<RoundedRect> && kStage<Curve3> &&
              kStage<Curve4> && kStage<Curve3Div> && kStage<Curve4Div> && kStage<Curve3Inc> &&
              kStage<Curve4Inc>);

TEST(GeometryVertexStorage, OutOfRangeReadsAreZeroAndEditsIgnored) {
  VertexStlStorage s;
  double x = 7;
  double y = 7;
  EXPECT_EQ(s.LastVertex(&x, &y), PathCmdStop);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(s.PrevVertex(&x, &y), PathCmdStop);
  EXPECT_EQ(s.LastCommand(), 0u);
  EXPECT_EQ(s.LastX(), 0);

  s.AddVertex(PathCmdMoveTo, 1, 2);
  // The previous vertex is the one before the last, so a single stored vertex still has none.
  EXPECT_EQ(s.PrevVertex(&x, &y), PathCmdStop);
  s.AddVertex(PathCmdLineTo, 3, 4);
  s.ModifyVertex(9, 100, 100);
  s.ModifyCommand(9, PathCmdCurve3);
  // With two vertices stored, index 2 is the first invalid one, which catches an off-by-one that
  // index 9 would miss.
  s.ModifyVertexAndCommand(2, PathCmdCurve3, 100, 100);
  s.SwapVertices(0, 5);
  EXPECT_EQ(s.TotalVertices(), 2u);
  EXPECT_EQ(s.Command(2), 0u);
  x = y = 7;
  EXPECT_EQ(s.Vertex(2, &x, &y), PathCmdStop);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  EXPECT_EQ(s.PrevVertex(&x, &y), PathCmdMoveTo);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(s.LastVertex(&x, &y), PathCmdLineTo);
  EXPECT_EQ(y, 4);
  s.SwapVertices(0, 1);
  EXPECT_EQ(s.Command(0), PathCmdLineTo);
  s.ModifyVertexAndCommand(1, PathCmdCurve4, 5, 6);
  EXPECT_EQ(s.LastCommand(), PathCmdCurve4);
  EXPECT_EQ(s.LastX(), 5);
  EXPECT_EQ(s.LastY(), 6);
}

TEST(GeometryPath, EndPolyOnlyAfterAVertex) {
  PathBase p;
  p.ClosePolygon();
  EXPECT_EQ(p.TotalVertices(), 0u);

  p.MoveTo(1, 2);
  p.LineTo(3, 4);
  p.ClosePolygon();
  // An end command is added only when the last command is a vertex. This call and the next find an
  // end command there and add nothing, so the first one's flags stay and the count is 3.
  p.ClosePolygon();
  p.EndPoly(PathFlagsCW);
  ASSERT_EQ(p.TotalVertices(), 3u);
  EXPECT_EQ(p.Vertices().LastCommand(), PathCmdEndPoly | PathFlagsClose);

  // Any vertex command re-arms it, including the curve and spline commands.
  p.Vertices().AddVertex(PathCmdUbspline, 5, 5);
  p.EndPoly(PathFlagsCCW);
  EXPECT_EQ(p.Vertices().LastCommand(), PathCmdEndPoly | PathFlagsCCW);
}

TEST(GeometryPath, ReadsInOrderAndRewindRestarts) {
  PathBase p;
  p.MoveTo(1, 2);
  p.LineTo(3, 4);
  p.ClosePolygon();
  PathStorageStlVertexSourceAdapter src(&p);
  const quilltest::Capture first = Drain(src);
  ASSERT_TRUE(first.stopped);
  ASSERT_EQ(first.v.size(), 3u);
  EXPECT_EQ(first.v[0].cmd, PathCmdMoveTo);
  EXPECT_EQ(first.v[1].x, 3);
  EXPECT_EQ(first.v[1].y, 4);
  EXPECT_EQ(first.v[2].cmd, 72u);
  EXPECT_EQ(first.v[2].x, 0);

  // Past the end it keeps answering stop with zero coordinates.
  double x = 9;
  double y = 9;
  EXPECT_EQ(src.Vertex(&x, &y), PathCmdStop);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(Drain(src).v.size(), 3u);

  // Rewind goes to the index given (the path's one id is 0).
  p.Rewind(1);
  EXPECT_EQ(p.NextVertex(&x, &y), PathCmdLineTo);
}

TEST(GeometryPath, RemoveAllKeepsCapacityFreeAllReleases) {
  PathBase p;
  for (int i = 0; i < 1000; ++i) p.LineTo(i, i);
  const std::size_t cap = p.Vertices().Capacity();
  p.Rewind(0);
  double x, y;
  // Moves the read position to 1 before clearing. If RemoveAll left it there, the vertex added
  // later at index 0 would be skipped.
  p.NextVertex(&x, &y);
  p.RemoveAll();
  EXPECT_EQ(p.TotalVertices(), 0u);
  EXPECT_EQ(p.Vertices().Capacity(), cap);
  EXPECT_EQ(p.NextVertex(&x, &y), PathCmdStop);
  p.MoveTo(5, 6);
  EXPECT_EQ(p.NextVertex(&x, &y), PathCmdMoveTo);  // the iterator restarted at 0
  p.FreeAll();
  EXPECT_EQ(p.Vertices().Capacity(), 0u);
}

TEST(GeometryPodBVector, ElementsNeverMoveAndBlocksAreKept) {
  PodBVector<int, 1> v;  // blocks of 2, table grows by 2
  v.Add(10);
  const int* first = &v.At(0);
  for (int i = 1; i < 41; ++i) v.Add(10 + i);
  EXPECT_EQ(first, &v.At(0));
  EXPECT_EQ(v.Size(), 41);
  // 41 elements in blocks of 2 fill 20 blocks and put one element in the 21st, so At(40) is the
  // first slot of the last block.
  EXPECT_EQ(v.NumBlocks(), 21);
  EXPECT_GE(v.MaxBlocks(), 21);
  for (int i = 0; i < 41; ++i) ASSERT_EQ(v.At(i), 10 + i);

  const int* last = &v.At(40);
  v.RemoveAll();
  EXPECT_EQ(v.Size(), 0);
  EXPECT_EQ(v.NumBlocks(), 21);
  for (int i = 0; i < 41; ++i) v.Add(-i);
  EXPECT_EQ(v.NumBlocks(), 21);
  // The same address after a refill shows that the kept blocks are used again in the same order.
  EXPECT_EQ(last, &v.At(40));

  v.ModifyLast(99);
  EXPECT_EQ(v.Last(), 99);
  // The refill ended with -39, -40, and ModifyLast replaced only the -40.
  EXPECT_EQ(v.Prev(), -39);
  v.RemoveLast();
  EXPECT_EQ(v.Size(), 40);
  v.RemoveAll();
  v.RemoveLast();
  EXPECT_EQ(v.Size(), 0);
  // On an empty vector there is nothing to replace, so the value is appended.
  v.ModifyLast(5);
  EXPECT_EQ(v.Size(), 1);
}

TEST(GeometryPodBVectorDeathTest, AtOutOfBoundsStopsWithMessage) {
  // The threadsafe style runs each death check in a freshly started process that repeats the test
  // from its beginning, instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PodBVector<double> v;
  v.Add(1);
  v.Add(2);
  v.Add(3);
  EXPECT_DEATH(v.At(3), "index 3 out of bounds \\[0, 3\\)");
  EXPECT_DEATH(v.At(-1), "index -1 out of bounds \\[0, 3\\)");
  v.RemoveAll();
  // Last asks for index size - 1, so an empty vector reports -1; this needs a signed index.
  EXPECT_DEATH(v.Last(), "index -1 out of bounds \\[0, 0\\)");
}

}  // namespace
