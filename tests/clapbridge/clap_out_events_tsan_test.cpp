// The out-event queue between the editor's thread and the audio thread: on
// its own, every event taken arrives once, in order, however the host's
// lists refuse; through the plug-in, edits made while another thread
// processes arrive balanced, and the last value sent is the one set, also
// when the queue filled meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "clapbridge/clap_out_events.h"
#include "tarnic/api/editor_parameters.h"
#include "tests/clapbridge/clap_out_events_check.h"
#include "tests/clapbridge/clap_side.h"

namespace {

using claptest::Got;

// A host list that refuses at random and keeps what it takes.
struct refusingList {
  clap::output_events face{this, push};
  std::mt19937 rng{7};
  std::vector<Got> got;

  static bool push(const clap::output_events* list, const clap::event_header* h) {
    auto* self = static_cast<refusingList*>(list->ctx);
    if (self->rng() % 3 == 0) return false;
    Got g;
    g.type = h->type;
    g.flags = h->flags;
    g.time = h->time;
    if (h->type == clap::EVENT_PARAM_VALUE) {
      clap::event_param_value e;
      std::memcpy(&e, h, sizeof e);
      g.id = e.param_id;
      g.value = e.value;
    } else {
      clap::event_param_gesture e;
      std::memcpy(&e, h, sizeof e);
      g.id = e.param_id;
    }
    self->got.push_back(g);
    return true;
  }
};

TEST(ClapOutQueueThreads, EveryEventTakenArrivesOnceAndInOrder) {
  clapbridge::outEventQueue queue;
  queue.reserve(64, 3);  // small: it wraps and fills all the time
  std::vector<Got> taken;
  std::atomic<bool> done{false};
  std::thread editor([&] {
    std::mt19937 rng(3);
    bool open[3] = {false, false, false};
    double next = 0;
    for (int step = 0; step < 200000; ++step) {
      const clap::id id = rng() % 3;
      const uint32_t what = rng() % 8;
      if (what == 0 && !open[id]) {
        if (queue.begin(id)) {
          taken.push_back(claptest::begin(id));
          open[id] = true;
        }
      } else if (what == 1 && open[id]) {
        ASSERT_TRUE(queue.end(id)) << "an open gesture always ends";
        taken.push_back(claptest::end(id));
        open[id] = false;
      } else {
        next += 1;
        if (queue.value(id, next)) {
          taken.push_back(claptest::value(id, next));
        } else {
          std::this_thread::yield();  // full: let the consumer catch up
        }
      }
    }
    for (clap::id id = 0; id < 3; ++id) {
      if (open[id]) {
        ASSERT_TRUE(queue.end(id));
        taken.push_back(claptest::end(id));
      }
    }
    done.store(true, std::memory_order_release);
  });
  refusingList host;
  for (;;) {
    const bool finished = done.load(std::memory_order_acquire);
    if (queue.drain(&host.face) && finished) break;
  }
  editor.join();
  EXPECT_EQ(host.got, taken);
  claptest::expectBalanced(host.got);
  EXPECT_GT(taken.size(), 64u) << "the ring went round";
}

TEST(ClapOutQueueThreads, EditsBesideProcessingArriveBalanced) {
  constexpr uint32_t kFeedback = 1;
  claptest::ClapDelay d;
  std::atomic<bool> stop{false};
  std::vector<Got> got;
  std::thread audio([&] {
    const std::vector<float> in(64, 0.25f);
    std::vector<float> out;
    while (!stop.load(std::memory_order_acquire)) {
      out.clear();
      d.process(in.data(), in.data(), 64, nullptr, out);
      const std::vector<Got> block = claptest::received(d.output());
      got.insert(got.end(), block.begin(), block.end());
    }
  });
  tarnic::EditorParameters editor(d.handle());
  // EXPECT, not ASSERT: the audio thread must be stopped either way.
  for (int drag = 0; drag < 300; ++drag) {
    EXPECT_FALSE(editor.BeginEdit(kFeedback));
    for (int k = 0; k < 30; ++k) {
      EXPECT_FALSE(editor.PerformEdit(kFeedback, (drag + k) % 97 / 96.0));
    }
    EXPECT_FALSE(editor.EndEdit(kFeedback));
  }
  stop.store(true, std::memory_order_release);
  audio.join();
  std::vector<float> out;
  const std::vector<float> in(64, 0.0f);
  d.process(in.data(), in.data(), 64, nullptr, out);
  const std::vector<Got> last = claptest::received(d.output());
  got.insert(got.end(), last.begin(), last.end());
  claptest::expectBalanced(got);
  ASSERT_FALSE(got.empty());
  double now = 0;
  ASSERT_TRUE(d.params().get_value(d.plugin(), kFeedback, &now));
  auto lastValue = std::find_if(got.rbegin(), got.rend(),
                                [](const Got& g) { return g.type == clap::EVENT_PARAM_VALUE; });
  ASSERT_NE(lastValue, got.rend());
  EXPECT_EQ(lastValue->value, now);
}

}  // namespace
