// What painting puts where: the dial's ring, arcs and pointer, the value box
// with an open entry, the switch's states, the title and its rule, and what
// a repaint reuses (context, faces, glyphs).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fontstore/face.h"
#include "panelkit/canvas.h"
#include "panelkit/dial.h"
#include "panelkit/text_entry.h"
#include "tests/panelkit/delay_fixture.h"
#include "tests/panelkit/paint_fixture.h"

namespace paneltest {
namespace {

using panelkit::colorAccent;
using panelkit::colorBackground;
using panelkit::colorBorder;
using panelkit::colorFocusRing;
using panelkit::colorQuiet;
using panelkit::colorText;

// Panels of one dial of radius r at (60, 60) or one switch, unattached (Paint
// needs no window).
struct OneControl : Fixture {
  std::unique_ptr<panelkit::Panel> dial(uint32_t id, double r) {
    return panel(
        panelkit::Controls(panelkit::Dial{.Common = {.ID = id}, .X = 60, .Y = 60, .Radius = r}));
  }
};

bool isAccent(RGBA c) { return c == rgba(colorAccent); }

// How many pixels of the frame are exactly c.
int count(const PaintFrame& f, RGBA c) {
  int n = 0;
  for (int32_t y = 0; y < f.height; ++y) {
    for (int32_t x = 0; x < f.width; ++x) n += f.at(x, y) == c;
  }
  return n;
}

TEST(PaintTest, TheValueBoxIsSixtyFourWideForRadius24AndFiftySixForRadius10) {
  for (const auto& [r, width] : {std::pair{24.0, 64}, std::pair{10.0, 56}}) {
    SCOPED_TRACE(r);
    OneControl f;
    auto p = f.dial(kMix, r);
    p->openEntry(*p->widgets()[0]);
    PaintFrame frame(120, 140);
    frame.paint(*p, 1);
    // The entry's accent border on the box's middle row, left edge at
    // 60 - width/2 (integral, so both border columns are exact).
    const int32_t row = static_cast<int32_t>(60 + r + 14);
    int left = -1, right = -1;
    for (int32_t x = 0; x < frame.width; ++x) {
      if (isAccent(frame.at(x, row))) {
        if (left < 0) left = x;
        right = x;
      }
    }
    EXPECT_EQ(left, 60 - width / 2);
    EXPECT_EQ(right, 60 + width / 2 - 1);
  }
}

TEST(PaintTest, AFocusedDialOfRadius24HasItsRingFrom28To29AndAHalf) {
  OneControl f;
  auto p = f.dial(kMix, 24);
  p->setFocus(p->widgets()[0].get());
  PaintFrame frame(240, 240);
  frame.paint(*p, 2);
  // Along the horizontal through the centre (120, 120 in pixels), both
  // sides: the ring from 56 to 59 pixels, the gap to the track (whose outer
  // edge is at 52.8) inside it, background beyond.
  for (int side : {-1, 1}) {
    SCOPED_TRACE(side);
    // The pixel of the centre row whose centre lies d from the dial's.
    auto px = [&](double d) { return frame.at(static_cast<int32_t>(120 + side * d - 0.5), 120); };
    EXPECT_EQ(px(53.5), rgba(colorBackground));
    EXPECT_EQ(px(54.5), rgba(colorBackground));
    EXPECT_EQ(px(56.5), rgba(colorFocusRing));
    EXPECT_EQ(px(57.5), rgba(colorFocusRing));
    EXPECT_EQ(px(59.5), rgba(colorBackground));
    EXPECT_EQ(px(62.5), rgba(colorBackground));
  }
  // Unfocused: no ring anywhere.
  p->setFocus(nullptr);
  frame.paint(*p, 2);
  EXPECT_EQ(count(frame, rgba(colorFocusRing)), 0);
}

TEST(PaintTest, TheValueArcIsAbsentAtZeroAndCoversTheTrackAtOne) {
  OneControl f;
  auto p = f.dial(kMix, 24);
  PaintFrame frame(240, 280);
  f.params->values[kMix] = 0;
  frame.paint(*p, 2);
  EXPECT_EQ(count(frame, rgba(colorAccent)), 0);

  f.params->values[kMix] = 1;
  frame.paint(*p, 2);
  // In pixels: centre (120, 120), radius 48, the arc 9.6 wide. Both ends of
  // the track (lower left and lower right) and its top.
  auto on = [&](double a, double radius) {
    return frame.at(static_cast<int32_t>(120 + radius * std::cos(a)),
                    static_cast<int32_t>(120 + radius * std::sin(a)));
  };
  for (double a : {3 * std::numbers::pi / 4 + 0.05, 3 * std::numbers::pi / 2,
                   9 * std::numbers::pi / 4 - 0.05}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(on(a, 48), rgba(colorAccent));
  }
  // The pointer (0.3 r to 0.62 r, 4.8 pixels wide) points to the lower
  // right, not to the upper left.
  EXPECT_EQ(on(std::numbers::pi / 4, 22), rgba(colorText));
  EXPECT_NE(on(5 * std::numbers::pi / 4, 22), rgba(colorText));
}

TEST(PaintTest, ADisabledSwitchThatIsOnHasTheDisabledTrackAndTheQuietKnobOnTheRight) {
  Fixture f;
  auto p = f.panel(panelkit::Controls(panelkit::Switch{
      .Common = {.ID = kInvert, .Enabled = [] { return false; }}, .X = 20, .Y = 20}));
  f.params->values[kInvert] = 1;
  PaintFrame frame(120, 60);
  frame.paint(*p, 2);
  // Track 28 x 16 from (20, 20); knob of radius 5.5 at (40, 28); in pixels.
  // In pixels: the track from (40, 40) to (96, 72), the knob of radius 11
  // centred at (80, 56) on the right; the off position would be at (56, 56).
  EXPECT_EQ(frame.at(80, 56), rgba(colorQuiet));
  EXPECT_EQ(frame.at(93, 56), rgba(panelkit::colorDisabledTrack));
  EXPECT_EQ(frame.at(56, 56), rgba(panelkit::colorDisabledTrack));
  EXPECT_EQ(frame.at(45, 56), rgba(panelkit::colorDisabledTrack));
  EXPECT_EQ(count(frame, rgba(colorAccent)), 0);
}

TEST(PaintTest, AtScaleTwoTheTitleIsAt28And48InAThirtyPixelFaceAndTheRuleTwoPixelsHigh) {
  DelayFixture f;
  PaintFrame frame(880, 380);
  frame.paint(*f.panel, 2);

  // The title alone, drawn with a 30-pixel bold face at pen (28, 48).
  PaintFrame title(880, 380);
  for (size_t i = 0; i < title.pix.size(); i += 4) {
    title.pix[i] = 29, title.pix[i + 1] = 29, title.pix[i + 2] = 31, title.pix[i + 3] = 255;
  }
  fontstore::Face face(fontstore::Weight::Bold, 30);
  face.Draw({title.pix.data(), 880, 380, 880 * 4}, 28 * 64, 48 * 64, "Corvel",
            {243, 241, 236, 255});
  int inked = 0;
  for (int32_t y = 0; y < 60; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      ASSERT_EQ(frame.at(x, y), title.at(x, y)) << x << ", " << y;
      inked += title.at(x, y) != rgba(colorBackground);
    }
  }
  EXPECT_GT(inked, 100);

  for (int32_t x : {28, 400, 851}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(frame.at(x, 69), rgba(colorBackground));
    EXPECT_EQ(frame.at(x, 70), rgba(colorBorder));
    EXPECT_EQ(frame.at(x, 71), rgba(colorBorder));
    EXPECT_EQ(frame.at(x, 72), rgba(colorBackground));
  }
  EXPECT_EQ(frame.at(27, 70), rgba(colorBackground));
  EXPECT_EQ(frame.at(852, 70), rgba(colorBackground));
}

TEST(PaintTest, EndCaptionsGoUnderTheArcsEndsUnlessCrowdedOrOnTheValueBox) {
  using panelkit::alignCenter;
  using panelkit::alignLeft;
  using panelkit::alignRight;
  const double e24 = 24 * std::numbers::sqrt2 / 2;
  const struct {
    const char* what;
    double radius, valueY;
    const char *low, *high;
    bool beside;
  } cases[] = {
      {"value box right below: beside", 24, 0, "0", "1", true},
      {"value box far below, short captions: under", 24, 200, "0", "1", false},
      {"far below but the captions crowd each other", 24, 200, "Minimum", "Maximum", true},
      {"one caption alone never crowds", 24, 200, "", "Maximum", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    auto p = f.panel(panelkit::Controls(panelkit::Dial{.Common = {.ID = kMix},
                                                       .X = 100,
                                                       .Y = 60,
                                                       .Radius = c.radius,
                                                       .ValueY = c.valueY,
                                                       .Low = c.low,
                                                       .High = c.high}));
    auto& d = dynamic_cast<panelkit::dial&>(*p->widgets()[0]);
    const auto [low, high] = d.endCaptions();
    if (c.beside) {
      const double yb = 60 + e24 + 2.65;
      const double dx = std::sqrt(29.5 * 29.5 - (yb - 7.5 - 60) * (yb - 7.5 - 60)) + 1.5;
      EXPECT_EQ(low.al, alignRight);
      EXPECT_EQ(high.al, alignLeft);
      EXPECT_DOUBLE_EQ(low.x, 100 - dx);
      EXPECT_DOUBLE_EQ(high.x, 100 + dx);
      EXPECT_DOUBLE_EQ(low.baseline, yb);
      EXPECT_DOUBLE_EQ(high.baseline, yb);
    } else {
      EXPECT_EQ(low.al, alignCenter);
      EXPECT_EQ(high.al, alignCenter);
      EXPECT_DOUBLE_EQ(low.x, 100 - e24);
      EXPECT_DOUBLE_EQ(high.x, 100 + e24);
      EXPECT_DOUBLE_EQ(low.baseline, 60 + 24 + 14.5);
    }
  }
}

TEST(PaintTest, PaintStoresTheLooksItPaintedSoTheNextTickIsQuiet) {
  DelayFixture f;
  PaintFrame frame(440, 190);
  ASSERT_TRUE(f.panel->painted().empty());  // as attached
  frame.paint(*f.panel, 1);
  EXPECT_EQ(f.panel->painted(), f.panel->looks());
  const int before = f.window.invalidates;
  f.panel->Tick();
  EXPECT_EQ(f.window.invalidates, before);
  f.params->values[kFeedback] = 0.5;
  f.panel->Tick();
  EXPECT_EQ(f.window.invalidates, before + 1);
}

// Glyphs rendered by the canvas's faces so far, over the sizes the panel uses.
uint64_t glyphsRendered(panelkit::canvas& c) {
  uint64_t n = 0;
  for (auto [bold, size] : {std::pair{true, 15.0}, std::pair{false, 12.0}, std::pair{true, 12.0}}) {
    n += c.faces().face(bold, size).GlyphsRendered();
  }
  return n;
}

TEST(PaintTest, ARepaintReusesTheContextAndRendersNoGlyphAgain) {
  DelayFixture f;
  PaintFrame frame(440, 190);
  frame.paint(*f.panel, 1);
  panelkit::canvas& c = f.panel->canvas();
  EXPECT_EQ(c.contextsMade(), 1u);
  const uint64_t glyphs = glyphsRendered(c);
  EXPECT_GT(glyphs, 20u);
  const std::vector<uint8_t> first = frame.pix;

  frame.paint(*f.panel, 1);
  EXPECT_EQ(c.contextsMade(), 1u);
  EXPECT_EQ(glyphsRendered(c), glyphs);
  EXPECT_EQ(frame.pix, first);

  // Another image (the kit reallocated the frame): a new context; the same
  // scale keeps the faces.
  ++frame.serial;
  frame.paint(*f.panel, 1);
  EXPECT_EQ(c.contextsMade(), 2u);
  EXPECT_EQ(glyphsRendered(c), glyphs);

  // Another scale: the faces start afresh.
  PaintFrame big(880, 380);
  big.serial = 7;
  big.paint(*f.panel, 2);
  EXPECT_EQ(c.faces().count(), 3u);  // title, captions, value texts
  EXPECT_EQ(c.scale(), 2);
}

TEST(PaintTest, AnImageWithoutPixelsPaintsNothing) {
  DelayFixture f;
  ASSERT_TRUE(f.panel->painted().empty());  // as attached
  std::vector<uint8_t> few(16);
  f.panel->Paint(panelkit::Pixels{few, 0, 0, 0, 1}, 1);
  f.panel->Paint(panelkit::Pixels{few, 440, 190, 440 * 4, 1}, 1);  // too short for its rows
  EXPECT_EQ(f.panel->canvas().contextsMade(), 0u);
  EXPECT_TRUE(f.panel->painted().empty());
}

}  // namespace
}  // namespace paneltest
