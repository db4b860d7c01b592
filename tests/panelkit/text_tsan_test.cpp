// The measuring cache is shared by every editor of the process: measuring
// from several threads at once, while a painter on another thread fills
// its own faces from the same fonts, gives every thread the same widths.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "panelkit/text_faces.h"

namespace {

TEST(TextConcurrencyTest, ThreadsMeasureThroughOneCache) {
  const std::vector<std::string> texts = {"Delay Length", "441 samples \u00b7 10.0 ms", "Feedback",
                                          "100 %", "Invert Feedback"};
  std::vector<std::vector<double>> got(4);
  std::vector<std::thread> threads;
  for (size_t k = 0; k < got.size(); ++k) {
    threads.emplace_back([&, k] {
      for (int round = 0; round < 50; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
          // Sizes no other thread asked for first, so faces are made concurrently.
          const double size = 10 + static_cast<double>((k + round) % 7);
          got[k].push_back(panelkit::textWidth(round % 2 == 0, texts[i], size));
        }
      }
    });
  }
  // Meanwhile a painter's own faces load glyphs through the same fonts.
  threads.emplace_back([&] {
    std::vector<uint8_t> pixels(200 * 40 * 4, 255);
    for (int round = 0; round < 20; ++round) {
      panelkit::textFaces faces;
      faces.setScale(1 + round % 3);
      for (const auto& t : texts) {
        panelkit::drawText({pixels.data(), 200, 40, 800}, faces, round % 2 == 1,
                           panelkit::alignLeft, {243, 241, 236, 255}, t, 2, 20, 11 + round % 5);
      }
    }
  });
  for (auto& t : threads) t.join();
  // Every (bold, size, text) gave one width, whichever thread asked.
  std::map<std::tuple<bool, double, size_t>, double> seen;
  for (size_t k = 0; k < got.size(); ++k) {
    size_t n = 0;
    for (int round = 0; round < 50; ++round) {
      for (size_t i = 0; i < texts.size(); ++i) {
        const auto key = std::make_tuple(round % 2 == 0, 10 + double((k + round) % 7), i);
        auto [it, fresh] = seen.emplace(key, got[k][n]);
        if (!fresh) {
          EXPECT_EQ(it->second, got[k][n]);
        }
        EXPECT_GT(got[k][n], 0);
        ++n;
      }
    }
  }
}

}  // namespace
