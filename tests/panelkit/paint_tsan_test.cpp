// Editors of several instances paint on their hosts' threads at the same
// time: each panel has its own canvas, and they share the parsed fonts, the
// measuring cache (an open entry measures its text) and the vector
// library's kernel dispatch. Every thread paints the same pixels.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/panelkit/delay_fixture.h"
#include "tests/panelkit/paint_fixture.h"

namespace paneltest {
namespace {

TEST(PaintConcurrencyTest, PanelsPaintOnSeveralThreadsAlike) {
  constexpr int kThreads = 3;
  std::vector<std::vector<uint8_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int k = 0; k < kThreads; ++k) {
    threads.emplace_back([&got, k] {
      DelayFixture f;
      f.panel->openEntry(f.widget(0));
      PaintFrame small(440, 190), big(880, 380);
      for (int round = 0; round < 3; ++round) {
        small.paint(*f.panel, 1);
        big.paint(*f.panel, 2);
      }
      got[k] = big.pix;
    });
  }
  for (std::thread& t : threads) t.join();
  for (int k = 1; k < kThreads; ++k) EXPECT_EQ(got[k], got[0]) << k;
}

}  // namespace
}  // namespace paneltest
