// The delay editor's panel painted into an image (no window), compared with
// the PNG references in golden/: the defaults at scale 1 and 2, a focused
// dial, an open entry with a selection, the switch on. Shapes must match
// exactly; inside the bands where text is drawn each channel may differ by
// a few units, for a font rasteriser of another version. The shapes are
// also held to the shared shape reference of the vector library's tests.
//
// CORVEL_UPDATE_GOLDEN=1 rewrites the references (look at them before
// committing); a mismatch writes the painted image to golden-actual/ beside
// the test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/png/png.h"
#include "panelkit/text_entry.h"
#include "tests/panelkit/delay_fixture.h"
#include "tests/panelkit/paint_fixture.h"
#include "tests/quill/panel_shapes.h"

namespace paneltest {
namespace {

constexpr int kTextTolerance = 3;

struct GoldenCase {
  const char* name;
  double scale;
  std::function<void(DelayFixture&)> arrange;
};

const std::vector<GoldenCase>& cases() {
  static const std::vector<GoldenCase> all = {
      {"defaults@1x", 1, [](DelayFixture&) {}},
      {"defaults@2x", 2, [](DelayFixture&) {}},
      {"focused_dial@1x", 1,
       [](DelayFixture& f) {
         f.params->values[kFeedback] = 0.35;
         f.panel->setFocus(&f.widget(1));
       }},
      {"entry_selection@2x", 2,
       [](DelayFixture& f) {
         // The caret after the first character, the next two selected.
         f.panel->openEntry(f.widget(0));
         f.send(paneltest::key(native::KeyHome));
         f.send(paneltest::key(native::KeyRight));
         f.send(paneltest::key(native::KeyRight, native::ModShift));
         f.send(paneltest::key(native::KeyRight, native::ModShift));
       }},
      {"invert_switch_on@1x", 1, [](DelayFixture& f) { f.params->values[kInvertFeedback] = 1; }},
  };
  return all;
}

// Bands of the delay layout (logical units) where text is drawn: title,
// dial captions, value texts (wider than their boxes) and the switch caption.
bool inText(double x, double y) {
  if (x >= 10 && x < 90 && y >= 8 && y < 30) return true;
  if (y >= 44 && y < 62) return true;
  if (y >= 124 && y < 140) return true;
  return x >= 196 && y >= 149 && y < 168;
}

std::vector<uint8_t> paint(const GoldenCase& c, int32_t* w, int32_t* h) {
  DelayFixture f;
  c.arrange(f);
  *w = static_cast<int32_t>(440 * c.scale);
  *h = static_cast<int32_t>(190 * c.scale);
  PaintFrame frame(*w, *h);
  frame.paint(*f.panel, c.scale);
  return frame.pix;
}

bool updating() {
  const char* v = std::getenv("CORVEL_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// The pixels outside the tolerance: any difference outside the text bands,
// more than kTextTolerance in a channel inside them (or, without
// textTolerance, the text bands not compared at all).
struct mismatch {
  size_t pixels = 0;
  int32_t firstX = -1, firstY = -1;
};
mismatch compare(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int32_t w,
                 int32_t h, double scale, bool textTolerance) {
  mismatch m;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const size_t i = (static_cast<size_t>(y) * w + x) * 4;
      const bool text = inText((x + 0.5) / scale, (y + 0.5) / scale);
      int worst = 0;
      for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(got[i + ch] - want[i + ch]));
      if (text && !textTolerance) continue;
      if (worst > (text ? kTextTolerance : 0) && m.pixels++ == 0) m.firstX = x, m.firstY = y;
    }
  }
  return m;
}

TEST(PaintGolden, ThePanelMatchesItsReferences) {
  for (const GoldenCase& c : cases()) {
    SCOPED_TRACE(c.name);
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> got = paint(c, &w, &h);
    const auto path = std::filesystem::path(PANELKIT_GOLDEN_DIR) / (std::string(c.name) + ".png");
    if (updating()) {
      (void)pngio::WriteFile(path.string(), {w, h, got});
      continue;
    }
    pngio::RgbaImage ref;
    const support::Error err = pngio::ReadFile(path, ref);
    ASSERT_FALSE(err) << err.message();
    ASSERT_EQ(ref.width, w);
    ASSERT_EQ(ref.height, h);
    const mismatch m = compare(got, ref.pixels, w, h, c.scale, true);
    if (m.pixels == 0) continue;
    (void)pngio::WriteFile(std::string(PANELKIT_GOLDEN_ACTUAL_DIR) + "/" + c.name + ".png",
                           {w, h, got});
    ADD_FAILURE() << m.pixels << " pixels differ, the first at (" << m.firstX << ", " << m.firstY
                  << ")";
  }
  if (updating()) GTEST_SKIP() << "references rewritten in " << PANELKIT_GOLDEN_DIR;
}

// The painter's shapes against the vector library's own drawing of the
// same layout (tests/quill/panel_shapes.h), away from the text.
TEST(PaintGolden, TheShapesMatchTheSharedShapeReference) {
  using namespace panelshapes;
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    DelayFixture f;
    f.params->values[kDelayLength] = 0.25;
    f.params->values[kFeedback] = 0.6;
    f.params->values[kDryMix] = 1;
    f.params->values[kWetMix] = 0;
    f.panel->setFocus(&f.widget(1));
    const int32_t w = 440 * scale, h = 190 * scale;
    PaintFrame frame(w, h);
    frame.paint(*f.panel, scale);

    std::vector<uint8_t> want(frame.pix.size());
    const quill::Image img = quill::NewImage(want, w, h, 4 * w);
    auto ctx = quill::NewContextForImage(&img);
    ContextCanvas canvas(*ctx, scale);
    Painter<ContextCanvas> painter(canvas);
    painter.Background();
    const double values[4] = {0.25, 0.6, 1, 0};
    for (int i = 0; i < 4; ++i) painter.Dial(kDials[i], kDialRadius, values[i], i == 1);
    painter.Switch(kSwitch, false, false);

    const mismatch m = compare(frame.pix, want, w, h, scale, false);
    EXPECT_EQ(m.pixels, 0u) << "first at (" << m.firstX << ", " << m.firstY << ")";
  }
}

}  // namespace
}  // namespace paneltest
