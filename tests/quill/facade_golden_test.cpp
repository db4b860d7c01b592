// The delay editor's shapes drawn through the Context at scale 1 and 2, with
// every kernel level this processor runs, compared byte for byte with the
// PNG references in golden/. CORVEL_UPDATE_GOLDEN=1 rewrites the references
// (look at them before committing); a mismatch writes the drawn image to
// golden-actual/ beside the test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/png/png.h"
#include "quill/facade/drawing_context.h"
#include "quill/simd/implementation.h"
#include "tests/quill/panel_shapes.h"

namespace {

using namespace panelshapes;
using Paint = std::function<void(Painter<ContextCanvas>&)>;

struct GoldenCase {
  // Also the stem of the reference's file name, so renaming a case means renaming or rewriting its
  // PNGs.
  const char* name;
  Paint paint;
};

const std::vector<GoldenCase>& cases() {
  // Built once on first use and shared by all later calls.
  static const std::vector<GoldenCase> all = {
      {"dial_value0", [](auto& p) { p.Dial(kDials[0], kDialRadius, 0, false); }},
      {"dial_value1", [](auto& p) { p.Dial(kDials[0], kDialRadius, 1, false); }},
      {"dial_focused", [](auto& p) { p.Dial(kDials[1], kDialRadius, 0.5, true); }},
      {"switch_off", [](auto& p) { p.Switch(kSwitch, false, false); }},
      {"switch_on", [](auto& p) { p.Switch(kSwitch, true, false); }},
      {"switch_focused", [](auto& p) { p.Switch(kSwitch, false, true); }},
      {"entry_box", [](auto& p) { p.EntryBox(ValueBox(kDials[0], kDialRadius)); }},
      {"panel", [](auto& p) { p.Frame(); }},
  };
  return all;
}

std::vector<std::uint8_t> draw(const GoldenCase& c, int scale) {
  const int w = static_cast<int>(kWidth) * scale, h = static_cast<int>(kHeight) * scale;
  // A fixed filler instead of zeros: a pixel that the painting fails to cover keeps 0xA5 and shows
  // up as a difference, and it does so the same way on each run.
  std::vector<std::uint8_t> buf(4 * static_cast<std::size_t>(w) * h, 0xA5);
  const quill::Image img = quill::NewImage(buf, w, h, 4 * w);
  auto ctx = quill::NewContextForImage(&img);
  ContextCanvas canvas(*ctx, scale);
  Painter<ContextCanvas> painter(canvas);
  // Each case is painted over the panel's background, so its translucent edges blend with the same
  // pixels every time.
  painter.Background();
  c.paint(painter);
  return buf;
}

std::string fileName(const GoldenCase& c, int scale) {
  return std::string(c.name) + "@" + std::to_string(scale) + "x.png";
}

bool updating() {
  const char* v = std::getenv("CORVEL_UPDATE_GOLDEN");
  // Only the exact value "1" switches to rewriting; unset or anything else compares.
  return v && std::string(v) == "1";
}

TEST(FacadeGolden, PanelShapesMatchTheReferences) {
  if (updating()) {
    for (const GoldenCase& c : cases()) {
      for (int scale : {1, 2}) {
        const int w = static_cast<int>(kWidth) * scale, h = static_cast<int>(kHeight) * scale;
        (void)pngio::WriteFile(std::string(QUILL_GOLDEN_DIR) + "/" + fileName(c, scale),
                               {w, h, draw(c, scale)});
      }
    }
    // Ends the test here, as comparing the files just written with the same drawing would prove
    // nothing.
    GTEST_SKIP() << "references rewritten in " << QUILL_GOLDEN_DIR;
  }
  for (quill::SimdLevel level : {quill::SimdLevel::Generic, quill::SimdLevel::SSE2,
                                 quill::SimdLevel::SSE41, quill::SimdLevel::AVX2}) {
    // Returns false for a level this processor cannot run, which is reported and passed over
    // without failing. The cases below are held to the same reference at each level, so the
    // kernels must agree to the byte.
    if (!quill::ForceSimdLevel(level)) {
      std::cout << "[ SKIPPED ] kernel level " << quill::SimdLevelName(level)
                << ": not on this processor\n";
      continue;
    }
    for (const GoldenCase& c : cases()) {
      for (int scale : {1, 2}) {
        SCOPED_TRACE(fileName(c, scale) + " with " + quill::SimdLevelName(level));
        const auto path = std::filesystem::path(QUILL_GOLDEN_DIR) / fileName(c, scale);
        pngio::RgbaImage ref;
        const support::Error err = pngio::ReadFile(path, ref);
        ASSERT_FALSE(err) << err.message();
        const std::vector<std::uint8_t> got = draw(c, scale);
        // The sizes are settled before the pixel loop, which uses offsets into the drawn image to
        // index the reference.
        ASSERT_EQ(ref.width, static_cast<int>(kWidth) * scale);
        ASSERT_EQ(ref.height, static_cast<int>(kHeight) * scale);
        if (got == ref.pixels) continue;
        // got.size() stands for "none found yet". It cannot be mistaken for a pixel index, as
        // those stay below a quarter of it.
        std::size_t differing = 0, first = got.size();
        for (std::size_t i = 0; i < got.size(); i += 4) {
          if (!std::equal(&got[i], &got[i] + 4, &ref.pixels[i])) {
            ++differing;
            if (first == got.size()) first = i / 4;
          }
        }
        (void)pngio::WriteFile(std::string(QUILL_GOLDEN_ACTUAL_DIR) + "/" + fileName(c, scale),
                               {ref.width, ref.height, got});
        ADD_FAILURE() << differing << " pixels differ, the first at ("
                      << first % static_cast<std::size_t>(ref.width) << ", "
                      << first / static_cast<std::size_t>(ref.width) << ")";
      }
    }
  }
  // Lifts the forced level after the last round, so that later tests in this process choose their
  // kernels as usual.
  quill::ResetSimdLevel();
}

}  // namespace
