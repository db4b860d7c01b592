// What the delay sends its CLAP host: the editor's gestures and values and
// the values a program load changed, through process and flush; a host list
// that refuses loses nothing, a full queue leaves no gesture open; and reset
// clears the lines but keeps the values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tarnic/api/editor_parameters.h"
#include "tests/clapbridge/clap_out_events_check.h"
#include "tests/clapbridge/clap_side.h"
#include "tests/common/noise.h"

namespace {

using claptest::begin;
using claptest::ClapDelay;
using claptest::end;
using claptest::Got;
using claptest::value;
using corveltest::noise;

constexpr uint32_t kLength = 0, kFeedback = 1, kDry = 3, kWet = 4, kProgram = 5;
constexpr uint32_t kUnrecorded = clap::EVENT_DONT_RECORD;

double plainOf(const ClapDelay& d, uint32_t id) {
  double v = NAN;
  EXPECT_TRUE(d.params().get_value(d.plugin(), id, &v));
  return v;
}

// Where the plug-in's output goes: a process call, or a flush while active
// (audio thread) or inactive (main thread).
enum class Path { Process, FlushActive, FlushInactive };

struct PathCase {
  const char* name;
  Path path;
};
constexpr PathCase kPaths[] = {{"process", Path::Process},
                               {"flush while active", Path::FlushActive},
                               {"flush while inactive", Path::FlushInactive}};

void enter(ClapDelay& d, Path path) {
  if (path == Path::FlushInactive) return;
  ASSERT_TRUE(d.activate());
  if (path == Path::Process) {
    ASSERT_TRUE(d.start());
  }
}

// One call along the path, with `events` from the host.
std::vector<Got> deliver(ClapDelay& d, Path path, const host::ClapEventList* events = nullptr) {
  if (path == Path::Process) {
    const std::vector<float> in(64, 0.0f);
    std::vector<float> out;
    d.process(in.data(), in.data(), 64, events, out);
  } else {
    d.flush(events);
  }
  return claptest::received(d.output());
}

// A host list of one value at frame 0.
std::unique_ptr<host::ClapEventList> hostValue(uint32_t id, double plain) {
  auto list = std::make_unique<host::ClapEventList>(1024, 8);
  const clap::event_param_value e = host::paramValueEvent(0, id, plain);
  EXPECT_TRUE(list->push(&e.header));
  return list;
}

TEST(ClapOutEvents, EditorGesturesReachTheHostInOrderOnEveryPath) {
  for (const PathCase& s : kPaths) {
    SCOPED_TRACE(s.name);
    ClapDelay d(claptest::kDelayId, false);
    enter(d, s.path);
    tarnic::EditorParameters editor(d.handle());
    ASSERT_FALSE(editor.BeginEdit(kFeedback));
    ASSERT_FALSE(editor.PerformEdit(kFeedback, 0.25));
    ASSERT_FALSE(editor.PerformEdit(kFeedback, 0.5));
    ASSERT_FALSE(editor.EndEdit(kFeedback));
    EXPECT_EQ(d.host().flushRequests(), 4);
    EXPECT_EQ(d.host().flushRequestsFromAudio(), 0);
    const std::vector<Got> want = {begin(kFeedback), value(kFeedback, 25), value(kFeedback, 50),
                                   end(kFeedback)};
    EXPECT_EQ(deliver(d, s.path), want);
    EXPECT_TRUE(deliver(d, s.path).empty()) << "sent once";
    EXPECT_EQ(plainOf(d, kFeedback), 50);
  }
}

// The host sends nothing back: the value the editor set is what the next
// block plays with.
TEST(ClapOutEvents, TheEditorsValueIsHeardInTheNextBlock) {
  ClapDelay d;
  host::ClapEventList events(4096, 8);
  for (auto [id, plain] : {std::pair{kDry, 100.0}, std::pair{kWet, 0.0}}) {
    const clap::event_param_value e = host::paramValueEvent(0, id, plain);
    ASSERT_TRUE(events.push(&e.header));
  }
  const std::vector<float> in = noise(256, 1);
  std::vector<float> out;
  d.process(in.data(), in.data(), 256, &events, out);
  ASSERT_EQ(out[2 * 100], in[100]);
  tarnic::EditorParameters editor(d.handle());
  ASSERT_FALSE(editor.BeginEdit(kDry));
  ASSERT_FALSE(editor.PerformEdit(kDry, 0.5));
  ASSERT_FALSE(editor.EndEdit(kDry));
  out.clear();
  d.process(in.data(), in.data(), 256, nullptr, out);
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(out[2 * i], in[i] * 0.5f) << "frame " << i;
  EXPECT_EQ(claptest::received(d.output()).size(), 3u);
}

// A list that takes only so many events a call: every event arrives, in
// order, the program values after the edits queued before them.
TEST(ClapOutEvents, AListThatRefusesLosesNothing) {
  for (uint32_t room : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << room << " a call");
    ClapDelay d;
    tarnic::EditorParameters editor(d.handle());
    ASSERT_FALSE(editor.BeginEdit(kFeedback));
    for (double v : {0.1, 0.2, 0.3}) ASSERT_FALSE(editor.PerformEdit(kFeedback, v));
    ASSERT_FALSE(editor.EndEdit(kFeedback));
    ASSERT_FALSE(editor.BeginEdit(kDry));
    ASSERT_FALSE(editor.PerformEdit(kDry, 0.75));
    ASSERT_FALSE(editor.EndEdit(kDry));
    d.limitOutput(room);
    std::vector<Got> all = deliver(d, Path::Process, hostValue(kProgram, 1).get());
    for (int call = 0; call < 40; ++call) {
      if (call == 4 && room == 0) d.limitOutput(1000);  // a host that frees up
      const std::vector<Got> got = deliver(d, Path::Process);
      EXPECT_LE(got.size(), room == 0 ? 1000u : room);
      all.insert(all.end(), got.begin(), got.end());
    }
    // The edits were the leaving program's; the new one has every value
    // at 0 but the inversion, which was 0 already.
    const std::vector<Got> want = {begin(kFeedback),
                                   value(kFeedback, 0.1 * 100),
                                   value(kFeedback, 0.2 * 100),
                                   value(kFeedback, 0.3 * 100),
                                   end(kFeedback),
                                   begin(kDry),
                                   value(kDry, 75),
                                   end(kDry),
                                   value(kLength, 0, kUnrecorded),
                                   value(kFeedback, 0, kUnrecorded),
                                   value(kDry, 0, kUnrecorded),
                                   value(kWet, 0, kUnrecorded)};
    EXPECT_EQ(all, want);
  }
}

TEST(ClapOutEvents, AFullQueueDropsTheNewestValuesAndLeavesNoGestureOpen) {
  ClapDelay d(claptest::kDelayId, false);
  tarnic::EditorParameters editor(d.handle());
  // Far more than the queue holds, with no flush in between.
  constexpr int kEdits = 5000;
  ASSERT_FALSE(editor.BeginEdit(kFeedback));
  for (int i = 1; i <= kEdits; ++i) ASSERT_FALSE(editor.PerformEdit(kFeedback, i / 8192.0));
  ASSERT_FALSE(editor.EndEdit(kFeedback));
  ASSERT_FALSE(editor.BeginEdit(kDry));
  ASSERT_FALSE(editor.PerformEdit(kDry, 0.5));
  ASSERT_FALSE(editor.EndEdit(kDry));
  EXPECT_EQ(plainOf(d, kFeedback), 100.0 * kEdits / 8192.0) << "the registry has the newest";

  const std::vector<Got> got = deliver(d, Path::FlushInactive);
  claptest::expectBalanced(got);
  ASSERT_GT(got.size(), 100u);
  EXPECT_LT(got.size(), static_cast<size_t>(kEdits));
  ASSERT_EQ(got.front(), begin(kFeedback));
  // The oldest values came through, in order, and the gesture was ended.
  size_t i = 1;
  for (; i < got.size() && got[i].type == clap::EVENT_PARAM_VALUE; ++i) {
    ASSERT_EQ(got[i], value(kFeedback, 100.0 * static_cast<double>(i) / 8192.0)) << i;
  }
  ASSERT_LT(i, got.size());
  EXPECT_EQ(got[i], end(kFeedback));
  // The values the queue had no room for come after all, as they are now,
  // so the host shows what plays.
  for (uint32_t id : {kFeedback, kDry}) {
    auto last = std::find_if(got.rbegin(), got.rend(), [id](const Got& g) {
      return g.type == clap::EVENT_PARAM_VALUE && g.id == id;
    });
    ASSERT_NE(last, got.rend()) << id;
    EXPECT_EQ(*last, value(id, plainOf(d, id)));
  }

  // Emptied, the queue takes a whole gesture again.
  ASSERT_FALSE(editor.BeginEdit(kWet));
  ASSERT_FALSE(editor.PerformEdit(kWet, 0.25));
  ASSERT_FALSE(editor.EndEdit(kWet));
  EXPECT_EQ(deliver(d, Path::FlushInactive),
            (std::vector<Got>{begin(kWet), value(kWet, 25), end(kWet)}));
}

// A program load, by the host's selector value or by the editor's, sends
// the values it changed, not to be recorded, in the same call.
TEST(ClapOutEvents, AProgramLoadSendsTheValuesItChanged) {
  for (bool byEditor : {false, true}) {
    for (const PathCase& s : kPaths) {
      SCOPED_TRACE(testing::Message()
                   << s.name << (byEditor ? ", by the editor" : ", by the host"));
      ClapDelay d(claptest::kDelayId, false);
      enter(d, s.path);
      ASSERT_TRUE(deliver(d, s.path, hostValue(kFeedback, 25).get()).empty())
          << "the host's own values are not sent";
      tarnic::EditorParameters editor(d.handle());
      auto select = [&](double program) {
        if (!byEditor) return deliver(d, s.path, hostValue(kProgram, program).get());
        EXPECT_FALSE(editor.BeginEdit(kProgram));
        EXPECT_FALSE(editor.PerformEdit(kProgram, program / 2));
        EXPECT_FALSE(editor.EndEdit(kProgram));
        return deliver(d, s.path);
      };
      auto expected = [&](double program, std::vector<Got> values) {
        if (!byEditor) return values;
        std::vector<Got> all = {begin(kProgram), value(kProgram, program), end(kProgram)};
        all.insert(all.end(), values.begin(), values.end());
        return all;
      };
      EXPECT_EQ(select(1),
                expected(1, {value(kLength, 0, kUnrecorded), value(kFeedback, 0, kUnrecorded),
                             value(kWet, 0, kUnrecorded)}));
      EXPECT_EQ(select(0),
                expected(0, {value(kLength, 441, kUnrecorded), value(kFeedback, 25, kUnrecorded),
                             value(kWet, 100, kUnrecorded)}));
      EXPECT_EQ(plainOf(d, kLength), 441);
      EXPECT_TRUE(deliver(d, s.path).empty());
    }
  }
}

TEST(ClapOutEvents, ResetSilencesTheLinesAtOnceAndKeepsTheValues) {
  for (bool processing : {true, false}) {
    SCOPED_TRACE(processing ? "processing" : "active, not processing");
    ClapDelay d;
    host::ClapEventList events(4096, 8);
    for (auto [id, plain] : {std::pair{kLength, 300.0}, std::pair{kFeedback, 90.0},
                             std::pair{kDry, 0.0}, std::pair{kWet, 100.0}}) {
      const clap::event_param_value e = host::paramValueEvent(0, id, plain);
      ASSERT_TRUE(events.push(&e.header));
    }
    const std::vector<float> sound = noise(512, 2), silence(512, 0.0f);
    std::vector<float> out;
    d.process(sound.data(), sound.data(), 512, &events, out);
    out.clear();
    d.process(silence.data(), silence.data(), 512, nullptr, out);
    ASSERT_TRUE(std::any_of(out.begin(), out.end(), [](float x) { return x != 0.0f; }))
        << "without reset the lines ring on";

    d.process(sound.data(), sound.data(), 512, nullptr, out);
    std::vector<double> before;
    for (uint32_t id = 0; id <= kProgram; ++id) before.push_back(plainOf(d, id));
    if (!processing) d.stop();
    d.reset();
    if (!processing) {
      ASSERT_TRUE(d.start());
    }
    for (uint32_t id = 0; id <= kProgram; ++id) EXPECT_EQ(plainOf(d, id), before[id]) << id;
    out.clear();
    d.process(silence.data(), silence.data(), 512, nullptr, out);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "sample " << i;
    // And the delay still delays what comes after.
    out.clear();
    d.process(sound.data(), sound.data(), 512, nullptr, out);
    auto first = std::find_if(out.begin(), out.end(), [](float x) { return x != 0.0f; });
    ASSERT_NE(first, out.end());
    EXPECT_EQ(*first, sound[0]);
    EXPECT_GE(first - out.begin(), 2 * 300);
  }
}

}  // namespace
