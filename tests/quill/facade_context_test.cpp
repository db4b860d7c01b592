// The drawing context's behaviour: clearing, colours, path lifetime, stroke
// width and repetition, the blender choice, and the images it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/blender_rgba8_plain_fixed.h"
#include "tests/quill/facade_fixture.h"

namespace {

using facadetest::Canvas;
using quill::Color;

constexpr Color kGrey{29, 29, 31, 255};
constexpr Color kRed{220, 30, 40, 255};
constexpr Color kBlue{20, 40, 230, 255};

TEST(FacadeContext, ClearStoresTheColourUnblendedAndEmptiesThePath) {
  Canvas c;
  c.ctx->Clear(kRed);
  c.ctx->MoveTo(1, 1);
  c.ctx->LineTo(9, 9);
  ASSERT_EQ(c.Path().TotalVertices(), 2u);
  // Blending this over red would give a mixture, so finding these four bytes unchanged, alpha
  // included, shows a plain store.
  const Color translucent{10, 20, 30, 40};
  c.ctx->Clear(translucent);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) ASSERT_EQ(c.At(x, y), translucent) << x << ", " << y;
  }
  // The two points added before the second Clear are gone.
  EXPECT_EQ(c.Path().TotalVertices(), 0u);
}

TEST(FacadeContext, AColourOfAlphaZeroDrawsNothing) {
  Canvas c;
  c.ctx->Clear(kGrey);
  // SetColor sets the fill and the stroke colour, so comparing the whole buffer covers the three
  // fills and the stroke at once.
  const std::vector<std::uint8_t> before = c.buf;
  c.ctx->SetColor({255, 255, 255, 0});
  c.ctx->FillRectangle(2, 2, 20, 10);
  c.ctx->FillCircle(16, 12, 8);
  c.ctx->FillRoundedRectangle(1, 1, 30, 20, 5);
  c.ctx->SetLineWidth(4);
  c.ctx->BeginPath();
  c.ctx->MoveTo(0, 0);
  c.ctx->LineTo(31, 23);
  c.ctx->Stroke();
  EXPECT_EQ(c.buf, before);
}

TEST(FacadeContext, SetColorSetsBothColoursSetStrokeColorOnlyTheStroke) {
  Canvas c;
  c.ctx->Clear(kGrey);
  c.ctx->SetColor(kRed);
  // Has to follow SetColor, which would otherwise overwrite the blue with red.
  c.ctx->SetStrokeColor(kBlue);
  c.ctx->FillRectangle(2, 2, 8, 8);
  c.ctx->SetLineWidth(4);
  c.ctx->BeginPath();
  c.ctx->MoveTo(14, 6);
  c.ctx->LineTo(28, 6);
  c.ctx->Stroke();
  EXPECT_EQ(c.At(5, 5), kRed);
  EXPECT_EQ(c.At(20, 6), kBlue);

  c.ctx->SetColor(kRed);
  // Strokes again without rebuilding the line, which works because Stroke leaves the path in
  // place.
  c.ctx->Stroke();
  EXPECT_EQ(c.At(20, 6), kRed);
}

struct ShapeCase {
  const char* name;
  std::function<void(quill::Context&)> draw;
  int x, y;  // a pixel inside the shape
  // Zero means that the count is not checked, as a curve's count depends on how finely it is
  // divided. The rectangle's 5 are its four corners and the closing command.
  unsigned vertices;
};

TEST(FacadeContext, ShapesReplaceThePathBuiltBeforeThem) {
  const ShapeCase shapes[] = {
      {"rectangle", [](auto& ctx) { ctx.FillRectangle(20, 14, 6, 6); }, 22, 16, 5},
      {"circle", [](auto& ctx) { ctx.FillCircle(23, 17, 4); }, 23, 17, 0},
      {"rounded rectangle", [](auto& ctx) { ctx.FillRoundedRectangle(20, 14, 8, 8, 2); }, 24, 18,
       0},
  };
  for (const ShapeCase& s : shapes) {
    Canvas c;
    c.ctx->Clear(kGrey);
    c.ctx->SetColor(kRed);
    // A square that a fill of the old path would paint.
    c.ctx->MoveTo(1, 1);
    c.ctx->LineTo(9, 1);
    c.ctx->LineTo(9, 9);
    c.ctx->LineTo(1, 9);
    s.draw(*c.ctx);
    EXPECT_EQ(c.At(5, 5), kGrey) << s.name;
    EXPECT_EQ(c.At(s.x, s.y), kRed) << s.name;
    // The path now holds the shape: one contour, closed, nothing of the
    // square left.
    const quill::PathBase& path = c.Path();
    if (s.vertices) {
      EXPECT_EQ(path.TotalVertices(), s.vertices) << s.name;
    }
    double x, y;
    EXPECT_EQ(path.Vertices().Vertex(0, &x, &y), quill::PathCmdMoveTo) << s.name;
    // The square's points reach no further than x = 9, while the shapes begin at 19 or beyond: the
    // circle's leftmost point is 23 - 4. The first vertex therefore tells which of the two the
    // path holds.
    EXPECT_GE(x, 19) << s.name;
    EXPECT_EQ(path.Vertices().LastCommand(), quill::PathCmdEndPoly | quill::PathFlagsClose)
        << s.name;
    // Stroking now outlines the shape, not the square.
    c.ctx->Stroke();
    EXPECT_EQ(c.At(5, 5), kGrey) << s.name;
  }
}

TEST(FacadeContext, StrokingTwiceBlendsTwice) {
  Canvas once, twice;
  const Color half{240, 200, 40, 128};
  for (Canvas* c : {&once, &twice}) {
    c->ctx->Clear(kGrey);
    c->ctx->SetStrokeColor(half);
    c->ctx->SetLineWidth(4);
    c->ctx->MoveTo(4, 10);
    c->ctx->LineTo(28, 10);
    c->ctx->Stroke();
  }
  twice.ctx->Stroke();
  // Carries the expected pixel through both steps. The second BlendPix starts from the result of
  // the first, just as the second Stroke blends over pixels already painted. Pixel (16, 10) lies
  // well inside the line, hence the full coverage of 255.
  std::uint8_t px[4] = {kGrey.R, kGrey.G, kGrey.B, kGrey.A};
  quill::BlenderRGBA8Plain::BlendPix(px, half.R, half.G, half.B, half.A, 255);
  EXPECT_EQ(once.At(16, 10), (Color{px[0], px[1], px[2], px[3]}));
  quill::BlenderRGBA8Plain::BlendPix(px, half.R, half.G, half.B, half.A, 255);
  EXPECT_EQ(twice.At(16, 10), (Color{px[0], px[1], px[2], px[3]}));
  // Partly covered pixels at the caps blend twice as well.
  EXPECT_NE(once.At(2, 10), twice.At(2, 10));
}

TEST(FacadeContext, CoincidentPointsOrASingleMoveStrokeNothingEvenWithRoundCaps) {
  // A lone move, then two and four equal points: none has a direction to stroke along. With width
  // 8 a round cap drawn anyway would leave a dot of radius 4, which the buffer comparison would
  // catch.
  const std::vector<std::vector<std::pair<double, double>>> paths = {
      {{12.5, 12.5}},
      {{12.5, 12.5}, {12.5, 12.5}},
      {{12.5, 12.5}, {12.5, 12.5}, {12.5, 12.5}, {12.5, 12.5}},
  };
  for (const auto& pts : paths) {
    Canvas c;
    c.ctx->Clear(kGrey);
    const std::vector<std::uint8_t> before = c.buf;
    c.ctx->SetColor(kRed);
    c.ctx->SetLineWidth(8);
    c.ctx->MoveTo(pts[0].first, pts[0].second);
    for (std::size_t i = 1; i < pts.size(); ++i) c.ctx->LineTo(pts[i].first, pts[i].second);
    c.ctx->Stroke();
    EXPECT_EQ(c.buf, before) << pts.size() << " points";
  }
}

// White on black: each pixel's red byte is its coverage.
TEST(FacadeContext, SetLineWidthGivesThatTotalWidth) {
  struct WidthCase {
    double width;
    std::vector<int> column;  // rows 6..13 across a line at y = 10
  };
  // The centre y = 10 is the border between rows 9 and 10. Width 1 spans 9.5 to 10.5 and half
  // covers both rows, giving 128 each; width 3 spans 8.5 to 11.5, so rows 9 and 10 are full and
  // rows 8 and 11 half covered.
  const WidthCase cases[] = {
      {1, {0, 0, 0, 128, 128, 0, 0, 0}},         {2, {0, 0, 0, 255, 255, 0, 0, 0}},
      {3, {0, 0, 128, 255, 255, 128, 0, 0}},     {4, {0, 0, 255, 255, 255, 255, 0, 0}},
      {6, {0, 255, 255, 255, 255, 255, 255, 0}},
  };
  for (const WidthCase& wc : cases) {
    Canvas c;
    c.ctx->Clear({0, 0, 0, 255});
    c.ctx->SetColor({255, 255, 255, 255});
    c.ctx->SetLineWidth(wc.width);
    c.ctx->MoveTo(4, 10);
    c.ctx->LineTo(28, 10);
    c.ctx->Stroke();
    std::vector<int> column;
    // Column 16 is midway between the ends at 4 and 28, out of reach of the caps.
    for (int y = 6; y < 14; ++y) column.push_back(c.At(16, y).R);
    EXPECT_EQ(column, wc.column) << "width " << wc.width;
  }
}

TEST(FacadeContext, HighPrecisionPlainBlendSelectsTheFixedBlender) {
  // The destination is translucent too, and the pair is picked so that the two blenders disagree.
  // The ASSERT_NE below guards this: with equal results the test could not tell which blender ran.
  const Color dst{200, 100, 50, 128}, src{242, 169, 59, 128};
  std::uint8_t plain[4] = {dst.R, dst.G, dst.B, dst.A}, fixed[4] = {dst.R, dst.G, dst.B, dst.A};
  quill::BlenderRGBA8Plain::BlendPix(plain, src.R, src.G, src.B, src.A, 255);
  quill::BlenderRGBA8PlainFixed::BlendPix(fixed, src.R, src.G, src.B, src.A, 255);
  ASSERT_NE((Color{plain[0], plain[1], plain[2], plain[3]}),
            (Color{fixed[0], fixed[1], fixed[2], fixed[3]}));
  for (bool high : {false, true}) {
    Canvas c(32, 24, quill::ContextOptions{high});
    c.ctx->Clear(dst);
    c.ctx->SetColor(src);
    c.ctx->FillRectangle(2, 2, 10, 10);
    const std::uint8_t* want = high ? fixed : plain;
    EXPECT_EQ(c.At(6, 6), (Color{want[0], want[1], want[2], want[3]})) << "high " << high;
  }
}

TEST(FacadeContext, NoImageGivesNoContext) {
  EXPECT_EQ(quill::NewContextForImage(nullptr), nullptr);
  EXPECT_EQ(quill::NewContextForImageWithOptions(nullptr, {true}), nullptr);
}

TEST(FacadeContext, AnImageWithoutPixelsDrawsNothing) {
  // Zero and negative sizes, in one dimension or both.
  const std::pair<int, int> sizes[] = {{0, 8}, {8, 0}, {-4, 8}, {8, -1}, {-3, -3}};
  for (const auto& [w, h] : sizes) {
    // Room for a real 8 x 8 image filled with a marker byte, so a write made in spite of the empty
    // size would show up in the comparison at the end.
    std::vector<std::uint8_t> buf(4 * 8 * 8, 0x5A);
    const quill::Image img = quill::NewImage(buf, w, h, 4 * 8);
    auto ctx = quill::NewContextForImage(&img);
    ASSERT_NE(ctx, nullptr);
    // The size is reported as given, negative values included, and a context is still made; only a
    // null image yields none.
    EXPECT_EQ(ctx->Width(), w);
    EXPECT_EQ(ctx->Height(), h);
    ctx->Clear(kRed);
    ctx->FillRectangle(0, 0, 8, 8);
    ctx->FillCircle(4, 4, 4);
    ctx->MoveTo(0, 0);
    ctx->LineTo(8, 8);
    ctx->Stroke();
    EXPECT_EQ(buf, std::vector<std::uint8_t>(4 * 8 * 8, 0x5A)) << w << " x " << h;
  }
}

// Overlapping contours of one direction fill their overlap under non-zero.
TEST(FacadeContext, FillsCountWindingStrokesAlwaysNonZero) {
  Canvas c;
  c.ctx->Clear(kGrey);
  // Goes to the engine directly because the context's own shapes replace the path, and this case
  // needs two contours in it together.
  quill::Quill2D& q = c.ctx->Engine();
  q.FillColor(kRed);
  for (double x0 : {2.0, 8.0}) {
    q.MoveTo(x0, 2);
    q.LineTo(x0 + 12, 2);
    q.LineTo(x0 + 12, 14);
    q.LineTo(x0, 14);
    q.ClosePolygon();
  }
  q.DrawPath(quill::FillOnly);
  // The squares span x from 2 to 14 and from 8 to 20, so this pixel is wound twice. An even-odd
  // fill would leave it grey.
  EXPECT_EQ(c.At(11, 8), kRed);
  // The round joins of a self-crossing stroke overlap their segments.
  c.ctx->Clear(kGrey);
  c.ctx->SetColor(kBlue);
  c.ctx->SetLineWidth(6);
  // Clear has emptied the path, so only these lines are stroked. The first and third segments
  // cross at (14, 12), the pixel checked below.
  c.ctx->MoveTo(4, 4);
  c.ctx->LineTo(24, 20);
  c.ctx->LineTo(24, 4);
  c.ctx->LineTo(4, 20);
  c.ctx->Stroke();
  EXPECT_EQ(c.At(14, 12), kBlue);
}

// Renderers get the box truncated toward zero; nothing outside is touched.
TEST(FacadeContext, ClipBoxBoundsEveryDrawing) {
  Canvas c;
  c.ctx->Clear(kGrey);
  // Becomes columns 2 to 10 and rows 3 to 8, both ends included, hence the <= in the check.
  // Rounding to nearest would give 3, 4 and 11 for the first three edges.
  c.ctx->Engine().ClipBox(2.9, 3.7, 10.99, 8.5);
  c.ctx->SetColor(kRed);
  c.ctx->FillRectangle(-5, -5, 60, 60);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const bool inside = x >= 2 && x <= 10 && y >= 3 && y <= 8;
      ASSERT_EQ(c.At(x, y), inside ? kRed : kGrey) << x << ", " << y;
    }
  }
  // Clear ignores the box.
  c.ctx->Clear(kBlue);
  EXPECT_EQ(c.At(0, 0), kBlue);
}

}  // namespace
