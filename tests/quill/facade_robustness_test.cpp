// Hostile input through the Context: NaN, infinite and huge coordinates,
// widths and clip boxes, zero and negative widths, empty paths. Each case
// must end, write nothing outside the image (the canvas sits inside a
// larger buffer of guard bytes) and draw nothing or a clipped result; the
// sanitizer builds run the same table for undefined behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "quill/facade/drawing_context.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// One buffer row holds the image row and its padding on both sides: 4 * (24 + 6) = 120 bytes.
// Since this is also the stride handed to the image, a row that runs too far left or right lands
// in guard bytes, not in the next image row.
constexpr int kW = 24, kH = 16, kPad = 3, kStride = 4 * (kW + 2 * kPad);
// Neither the background nor the drawing colour has this value in a channel, so a plain write of
// either over the padding shows up.
constexpr std::uint8_t kGuard = 0xA5;
constexpr quill::Color kBackground{29, 29, 31, 255};

// The verdict is taken from the number of changed pixels. Anything leaves that number open, yet
// the case must still end and leave the guard bytes alone.
enum class Expect { Nothing, Something, Everything, Anything };

struct HostileCase {
  const char* name;
  std::function<void(quill::Context&)> draw;
  Expect expect;
};

// Strokes an open polyline. The first point becomes the move-to and the rest line-tos, so a bad
// coordinate can be put at the start, in the middle or at the end of a path.
void polyline(quill::Context& ctx, double width,
              std::initializer_list<std::pair<double, double>> pts) {
  ctx.SetLineWidth(width);
  ctx.BeginPath();
  bool first = true;
  for (const auto& [x, y] : pts) {
    if (first) {
      ctx.MoveTo(x, y);
    } else {
      ctx.LineTo(x, y);
    }
    first = false;
  }
  ctx.Stroke();
}

std::vector<HostileCase> hostileCases() {
  using C = quill::Context&;
  return {
      {"stroke through a NaN point",
       [](C c) {
         // The points on either side of the NaN are good, yet the whole stroke must vanish;
         // painting a line between the remaining two would fail the case.
         polyline(c, 3, {{2, 2}, {kNaN, 8}, {20, 8}});
       },
       Expect::Nothing},
      {"stroke to infinity",
       [](C c) {
         polyline(c, 3, {{2, 8}, {kInf, 8}});
       },
       Expect::Anything},
      {"stroke from minus infinity",
       [](C c) {
         polyline(c, 3, {{-kInf, -kInf}, {10, 8}});
       },
       Expect::Anything},
      {"stroke across 1e30",
       [](C c) {
         // Clipped to the image, this is a band 4 units thick around y = 8, so losing the line
         // because its ends are far away counts as a failure.
         polyline(c, 4, {{-1e30, 8}, {1e30, 8}});
       },
       Expect::Something},
      {"stroke of 1e30 corners",
       [](C c) {
         polyline(c, 2, {{-1e30, -1e30}, {1e30, 1e30}, {1e30, -1e30}});
       },
       Expect::Anything},
      {"zero width",
       [](C c) {
         polyline(c, 0, {{2, 8}, {20, 8}});
       },
       Expect::Nothing},
      {"negative width",
       [](C c) {
         // A negative width must still paint, unlike the zero width above.
         polyline(c, -3, {{2, 8}, {20, 8}});
       },
       Expect::Something},
      {"NaN width",
       [](C c) {
         polyline(c, kNaN, {{2, 8}, {20, 8}});
       },
       Expect::Nothing},
      {"infinite width",
       [](C c) {
         polyline(c, kInf, {{2, 8}, {20, 8}});
       },
       Expect::Anything},
      {"1e30 width",
       [](C c) {
         // The bend at (12, 3) brings a line join into play at this width as well as the two ends.
         polyline(c, 1e30, {{2, 8}, {12, 3}, {20, 8}});
       },
       Expect::Anything},
      {"empty path",
       [](C c) {
         c.BeginPath();
         c.Stroke();
       },
       Expect::Nothing},
      {"NaN rectangle", [](C c) { c.FillRectangle(kNaN, 2, 10, 10); }, Expect::Nothing},
      {"NaN rectangle size", [](C c) { c.FillRectangle(2, 2, 10, kNaN); }, Expect::Nothing},
      {"rectangle over 1e30", [](C c) { c.FillRectangle(-1e30, -1e30, 2e30, 2e30); },
       Expect::Everything},
      {"infinite rectangle", [](C c) { c.FillRectangle(-kInf, -kInf, kInf, kInf); },
       Expect::Anything},
      {"negative rectangle", [](C c) { c.FillRectangle(20, 12, -10, -6); }, Expect::Something},
      {"NaN circle", [](C c) { c.FillCircle(kNaN, 8, 5); }, Expect::Nothing},
      {"NaN radius", [](C c) { c.FillCircle(12, 8, kNaN); }, Expect::Nothing},
      {"zero radius", [](C c) { c.FillCircle(12, 8, 0); }, Expect::Nothing},
      {"negative radius", [](C c) { c.FillCircle(12, 8, -5); }, Expect::Something},
      {"1e30 radius", [](C c) { c.FillCircle(12, 8, 1e30); }, Expect::Anything},
      {"infinite radius", [](C c) { c.FillCircle(12, 8, kInf); }, Expect::Anything},
      {"circle far away", [](C c) { c.FillCircle(1e30, 1e30, 5); }, Expect::Nothing},
      {"rounded rectangle of NaN radius", [](C c) { c.FillRoundedRectangle(2, 2, 20, 12, kNaN); },
       Expect::Anything},
      {"rounded rectangle of 1e30 radius", [](C c) { c.FillRoundedRectangle(2, 2, 20, 12, 1e30); },
       Expect::Something},
      {"rounded rectangle over 1e30",
       [](C c) { c.FillRoundedRectangle(-1e30, -1e30, 2e30, 2e30, 4); }, Expect::Anything},
      {"rounded rectangle of negative size",
       [](C c) { c.FillRoundedRectangle(22, 14, -20, -12, 3); }, Expect::Something},
      {"NaN clip box",
       [](C c) {
         c.Engine().ClipBox(kNaN, kNaN, kNaN, kNaN);
         // The fill covers the whole image, so whatever the clip box lets through becomes visible.
         c.FillRectangle(0, 0, kW, kH);
       },
       Expect::Anything},
      {"infinite clip box",
       [](C c) {
         c.Engine().ClipBox(-kInf, -kInf, kInf, kInf);
         c.FillRectangle(0, 0, kW, kH);
       },
       Expect::Everything},
      {"1e30 clip box",
       [](C c) {
         // The corners come in reverse order, the larger first. The stroke must still appear, so a
         // reversed box may not be taken as empty.
         c.Engine().ClipBox(1e30, 1e30, -1e30, -1e30);
         polyline(c, 3, {{-1e30, 8}, {1e30, 8}});
       },
       Expect::Something},
      {"clip box beside the image",
       [](C c) {
         // The box begins at 100 while the image ends at 24 by 16. They share no pixel, and the
         // box must not move the writable area off the image either.
         c.Engine().ClipBox(100, 100, 200, 200);
         c.FillRectangle(0, 0, kW, kH);
       },
       Expect::Nothing},
  };
}

TEST(FacadeRobustness, HostileInputEndsAndStaysInTheImage) {
  for (const HostileCase& hc : hostileCases()) {
    // Each case gets a new buffer, image and context, so neither stray writes nor a clip box carry
    // over to the next one.
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(kStride) * (kH + 2 * kPad), kGuard);
    // Skips three padding rows and three padding pixels: 120 * 3 + 4 * 3 = 372 bytes. The span
    // runs on to the end of the buffer, so it still contains the guard bytes beside and below the
    // image.
    const auto pixels = std::span(buf).subspan(static_cast<std::size_t>(kStride) * kPad + 4 * kPad);
    const quill::Image img = quill::NewImage(pixels, kW, kH, kStride);
    auto ctx = quill::NewContextForImage(&img);
    ctx->Clear(kBackground);
    ctx->SetColor({242, 169, 59, 255});
    hc.draw(*ctx);
    int painted = 0;
    for (int y = 0; y < kH + 2 * kPad; ++y) {
      for (int x = 0; x < kW + 2 * kPad; ++x) {
        // Here x and y count from the corner of the buffer, not of the image; the messages
        // subtract kPad to give image coordinates, which are negative to the left and above.
        const std::uint8_t* p = &buf[static_cast<std::size_t>(y) * kStride + 4 * x];
        const bool inside = y >= kPad && y < kPad + kH && x >= kPad && x < kPad + kW;
        if (!inside) {
          // A failed assertion leaves the test at once, so later cases do not run, whereas the
          // pixel count checks below let the loop go on.
          ASSERT_TRUE(p[0] == kGuard && p[1] == kGuard && p[2] == kGuard && p[3] == kGuard)
              << hc.name << ": wrote outside the image at " << x - kPad << ", " << y - kPad;
        } else if (p[0] != kBackground.R || p[1] != kBackground.G || p[2] != kBackground.B) {
          ++painted;
        }
      }
    }
    switch (hc.expect) {
      case Expect::Nothing:
        EXPECT_EQ(painted, 0) << hc.name;
        break;
      case Expect::Something:
        EXPECT_GT(painted, 0) << hc.name;
        break;
      case Expect::Everything:
        EXPECT_EQ(painted, kW * kH) << hc.name;
        break;
      case Expect::Anything:
        break;
    }
  }
}

}  // namespace
