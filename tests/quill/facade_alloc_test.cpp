// Memory of the drawing context: once the largest frame has been drawn,
// frames allocate nothing; hostile drawings stay within the rasteriser's
// cell limit and, repeated, allocate nothing either.
#include <gtest/gtest.h>

#include <limits>

#include "quill/facade/drawing_context.h"
#include "tests/common/alloc_counter.h"
#include "tests/quill/panel_shapes.h"

namespace {

using namespace panelshapes;

struct Frame {
  explicit Frame(int scale)
      : w(440 * scale), h(190 * scale), buf(4 * static_cast<std::size_t>(w) * h) {
    image = quill::NewImage(buf, w, h, 4 * w);
    ctx = quill::NewContextForImage(&image);
  }
  int w, h;
  std::vector<std::uint8_t> buf;
  quill::Image image;
  std::unique_ptr<quill::Context> ctx;
};

TEST(FacadeAlloc, FramesAfterTheFirstAllocateNothing) {
  Frame f(2);
  ContextCanvas big(*f.ctx, 2), small(*f.ctx, 1);
  Painter<ContextCanvas> atTwo(big), atOne(small);
  atTwo.Frame();
  atOne.Frame();  // the painter's own point list
  const alloctest::Scope scope;
  for (int i = 0; i < 3; ++i) {
    atOne.Frame();
    atTwo.Frame();
    atTwo.Dial(kDials[2], kDialRadius, 0.8, true);
    atTwo.Switch(kSwitch, false, true);
  }
  EXPECT_EQ(scope.count(), 0);
}

TEST(FacadeAlloc, HostileDrawingsStayWithinTheCellLimit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::function<void(quill::Context&)> cases[] = {
      [](auto& c) { c.FillRectangle(-1e30, -1e30, 2e30, 2e30); },
      [](auto& c) { c.FillCircle(220, 95, 1e30); },
      [](auto& c) {
        c.SetLineWidth(1e30);
        c.BeginPath();
        c.MoveTo(10, 10);
        c.LineTo(200, 100);
        c.LineTo(400, 10);
        c.Stroke();
      },
      [=](auto& c) {
        c.SetLineWidth(3);
        c.BeginPath();
        c.MoveTo(-kInf, 3);
        c.LineTo(kInf, 150);
        c.Stroke();
      },
  };
  // Cells (16 MiB), their sorted copy (16 MiB), the row table and counters.
  constexpr std::size_t kBound = 17u << 20;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Frame f(1);
    alloctest::trackLargest(true);
    cases[i](*f.ctx);
    EXPECT_LE(alloctest::largestAllocation(), kBound) << "case " << i;
    alloctest::trackLargest(false);
    const alloctest::Scope again;
    cases[i](*f.ctx);
    EXPECT_EQ(again.count(), 0) << "case " << i;
  }
}

// A clip box far past the image once became the rasteriser's window, so an
// outline at 1e30 filled the whole cell store (16 MiB, most of a second).
TEST(FacadeAlloc, AHugeClipBoxDoesNotWidenTheRasterWindow) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (double edge : {1e300, std::numeric_limits<double>::infinity(), kNaN}) {
    Frame f(1);
    f.ctx->Engine().ClipBox(-edge, -edge, edge, edge);
    alloctest::trackLargest(true);
    f.ctx->SetColor({242, 169, 59, 255});
    f.ctx->FillRectangle(-1e30, -1e30, 2e30, 2e30);
    EXPECT_LE(alloctest::largestAllocation(), std::size_t{1} << 20) << "edge " << edge;
    alloctest::trackLargest(false);
    if (edge == edge) {
      EXPECT_EQ(f.buf[0], 242) << "edge " << edge;
      EXPECT_EQ(f.buf[f.buf.size() - 4], 242) << "edge " << edge;
    }
  }
}

}  // namespace
