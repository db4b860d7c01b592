// Hosts open, close and reopen the editor all session long, resize and
// rescale it, and destroy their window first now and then, while audio
// runs and automation moves the parameters on another thread. After
// hundreds of rounds nothing is left over: no thread, no X connection, no
// memory.
#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "host/audio_thread.h"
#include "tests/delay-editor/delay_host.h"

namespace delaytest {
namespace {

// Counts the entries of a directory, dot names aside; with a prefix, only links whose target
// starts with it, such as socket: in /proc/self/fd. A directory that can't be opened counts 0.
// Listing /proc/self/fd includes the descriptor opendir itself holds, in each count alike, so
// comparisons hold.
int entries(const char* dir, const char* prefix = nullptr) {
  int n = 0;
  DIR* d = opendir(dir);
  while (dirent* e = d ? readdir(d) : nullptr) {
    if (e->d_name[0] == '.') continue;
    if (prefix) {
      // readlink adds no terminator; the zeroed buffer and the size less one keep the text
      // terminated.
      char target[64] = {};
      const std::string path = std::string(dir) + "/" + e->d_name;
      if (readlink(path.c_str(), target, sizeof target - 1) <= 0 ||
          std::string(target).rfind(prefix, 0) != 0) {
        continue;
      }
    }
    ++n;
  }
  if (d) closedir(d);
  return n;
}

// Adds the blocks malloc carved from its arenas and those it mapped on their own, so large buffers
// count too.
size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

struct churnCase {
  const char* name;
  const char* bundle;
  const char* className;
};

void PrintTo(const churnCase& c, std::ostream* os) { *os << c.name; }

class EditorChurn : public testing::TestWithParam<churnCase> {};

TEST_P(EditorChurn, TwoHundredOpenAndCloseRoundsWithAudioAndAutomationLeaveNothingBehind) {
  REQUIRE_X_DISPLAY();
  delayHost h(44100, GetParam().bundle, GetParam().className);
  ASSERT_TRUE(h.ok());
  int32_t width = 0;
  host::AudioThread audio(*h.driver, {64, std::chrono::microseconds(500)},
                          [](host::ParameterChanges& changes, uint64_t block) {
                            // The ramp climbs from 0 to 0.99 over 100 blocks: block 125 gives
                            // 0.25, so feedback gets 0.25 and then 0.75.
                            const double ramp = static_cast<double>(block % 100) / 100;
                            changes.add(kFeedback, 0, ramp);
                            changes.add(kFeedback, 32, 1 - ramp);
                            changes.add(kDry, 16, ramp);
                          });
  audio.Start();
  vst3::IEditController* c = h.controller();

  // A failed ASSERT only leaves this lambda, so the long loop tests HasFatalFailure itself. Rounds
  // 1, 6, 11 go to scale 2 and back; rounds 3, 10, 17 lose the window before Close.
  auto round = [&](int i) {
    std::unique_ptr<hostwin::EditorSession> s = h.open();
    ASSERT_TRUE(s);
    if (width == 0) width = s->window().width();
    c->vtbl->setParamNormalized(c, h.params.entries().front().id, (i % 10) / 10.0);
    h.tick(2);
    if (i % 5 == 1) {
      ASSERT_FALSE(s->SetScale(2));
      EXPECT_EQ(s->window().width(), 2 * width);
      h.tick();
      ASSERT_FALSE(s->SetScale(1));
      EXPECT_EQ(s->window().width(), width);
      h.tick();
    }
    if (i % 7 == 3) {
      s->window().Destroy();
      h.tick(2);
    }
    s->Close();
  };
  // Ten rounds first reach both special paths, so what they allocate once is already in the counts
  // taken next.
  for (int i = 0; i < 10; ++i) round(i);
  const int threads = entries("/proc/self/task");
  const int sockets = entries("/proc/self/fd", "socket:");
  const int descriptors = entries("/proc/self/fd");
  // The audio thread runs during both measurements, so it cancels out. The 256 KiB of slack over
  // the 190 rounds that follow comes to about 1.4 KB a round.
  const size_t warm = heapInUse();
  for (int i = 10; i < 200 && !testing::Test::HasFatalFailure(); ++i) round(i);

  EXPECT_EQ(entries("/proc/self/task"), threads);
  EXPECT_EQ(entries("/proc/self/fd", "socket:"), sockets);
  EXPECT_EQ(entries("/proc/self/fd"), descriptors);
  EXPECT_EQ(h.loop->timerCount(), 0u);
  EXPECT_EQ(h.loop->handlerCount(), 0u);
  // Under the sanitizers the heap is theirs and reads as 0 here.
  EXPECT_LT(heapInUse(), warm + 256 * 1024);
  audio.Stop();
  EXPECT_GT(audio.blocks(), 0u);
  EXPECT_EQ(audio.failures(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorChurn,
                         testing::Values(churnCase{"Delay", CORVEL_BUNDLE_DIR, "Corvel"},
                                         churnCase{"Probe", PROBE_BUNDLE, "Probe"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace delaytest
