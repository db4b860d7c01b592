/*
 * Checks the text of the progress line and what a Progress object writes to a stream. The first
 * test compares whole lines. The second captures the output in a memory stream, where a disabled
 * object must stay silent and one destroyed without finish() must still end its line.
 */
#include "tools/corvel-host/progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace host {
namespace {

TEST(Progress, LinesAndElapsedTimes) {
  // Times are cut, not rounded (61.96 s gives 1:01.9), and 1 of 3 fills 9 of the 30 cells, as 30 *
  // 33 / 100 does.
  const struct {
    int64_t done, total;
    double seconds;
    const char* line;
  } cases[] = {
      {0, 100, 0, "rendering [                              ]   0%  0:00.0"},
      {50, 100, 3.25, "rendering [###############               ]  50%  0:03.2"},
      {100, 100, 61.96, "rendering [##############################] 100%  1:01.9"},
      {150, 100, 599.99, "rendering [##############################] 100%  9:59.9"},
      {5, 0, 3600, "rendering [##############################] 100%  1:00:00"},
      {1, 3, 7322.5, "rendering [#########                     ]  33%  2:02:02"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(progressLine("rendering", c.done, c.total, c.seconds), c.line) << c.done;
  }
}

TEST(Progress, WritesNothingWhenDisabledAndEndsAFailedLine) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  {
    Progress off(out, false);
    off.update(5, 10);
    off.finish();
  }
  std::fflush(out);
  EXPECT_EQ(size, 0u);
  {
    Progress failed(out, true);
    failed.update(5, 10);
  }
  // The flush brings text and size up to date; the scope above has closed, so the destructor has
  // already run.
  std::fflush(out);
  const std::string written(text, size);
  EXPECT_EQ(written.rfind("\rrendering [", 0), 0u) << written;
  EXPECT_NE(written.find(" 50%"), std::string::npos) << written;
  EXPECT_EQ(written.back(), '\n');
  EXPECT_EQ(written.find("rendered "), std::string::npos) << "a failed render claims to be done";
  std::fclose(out);
  std::free(text);
}

}  // namespace
}  // namespace host
