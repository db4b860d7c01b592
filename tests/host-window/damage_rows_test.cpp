#include "host/window/damage_rows.h"

#include <gtest/gtest.h>

namespace {

using hostwin::damageRows;
using hostwin::Rect;
using TimePoint = damageRows::TimePoint;

TimePoint at(int ms) { return TimePoint(std::chrono::milliseconds(ms)); }

TEST(DamageRows, TheFirstFrameIsTheSecondFullCoverageAfterTheBackground) {
  damageRows d;
  d.setChild({0, 0, 440, 190});
  d.add({0, 0, 440, 190}, at(1));  // the background when the child maps
  EXPECT_EQ(d.coveredAt(1), at(1));
  EXPECT_FALSE(d.coveredAt(2));
  d.add({0, 0, 440, 148}, at(2));  // PutImage bands
  EXPECT_FALSE(d.coveredAt(2));
  d.add({0, 148, 440, 42}, at(3));
  EXPECT_EQ(d.coveredAt(2), at(3));
  EXPECT_EQ(d.events(), 3u);
}

TEST(DamageRows, OnlyFullWidthRectanglesOfTheChildCount) {
  damageRows d;
  d.setChild({10, 20, 100, 50});
  const Rect ignored[] = {
      {0, 20, 100, 50},   // another column
      {10, 20, 60, 50},   // part of the width: the strip of a window that grew
      {10, 20, 120, 50},  // wider than the child
  };
  for (const Rect& r : ignored) d.add(r, at(1));
  EXPECT_FALSE(d.coveredAt(1));
  d.add({10, 0, 100, 45}, at(2));  // from above the child into its first rows
  d.add({10, 45, 100, 100}, at(3));
  EXPECT_EQ(d.coveredAt(1), at(3));
  EXPECT_EQ(d.events(), 5u);
}

TEST(DamageRows, GrownRowsStartUncoveredAndResetForgetsEverything) {
  damageRows d;
  d.setChild({0, 0, 200, 100});
  d.add({0, 0, 200, 100}, at(1));
  d.setChild({0, 0, 400, 200});
  d.add({0, 0, 400, 100}, at(2));
  EXPECT_EQ(d.coveredAt(1), at(1));
  EXPECT_FALSE(d.coveredAt(2));
  d.add({0, 100, 400, 100}, at(3));
  d.add({0, 100, 400, 100}, at(4));
  EXPECT_EQ(d.coveredAt(2), at(4));

  d.reset();
  EXPECT_FALSE(d.coveredAt(1));
  EXPECT_EQ(d.events(), 0u);
  d.add({0, 0, 400, 200}, at(5));
  EXPECT_EQ(d.coveredAt(1), at(5));
  EXPECT_FALSE(d.coveredAt(0));
  EXPECT_FALSE(d.coveredAt(damageRows::kMaxTimes + 1));
}

}  // namespace
