// The delay through the CLAP layer, beside the same product through the
// VST3 layer in the same binary: the descriptors and extensions, every
// parameter's info and texts against what the VST3 controller shows,
// renders that must be bit-identical, the state crossing formats byte for
// byte, the life-cycle rules and the process status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bridge/factory_object.h"
#include "clap/ext/gui.h"
#include "clap/ext/posix_fd_support.h"
#include "clap/ext/timer_support.h"
#include "host/clap/clap_streams.h"
#include "host/driver.h"
#include "tarnic/api/editor_parameters.h"
#include "tarnic/format_layer/core_entries.h"
#include "tests/clapbridge/clap_side.h"
#include "tests/common/alloc_counter.h"
#include "tests/common/noise.h"
#include "tests/common/vst3_delay.h"

namespace {

using claptest::ClapDelay;
using corveltest::noise;

// Checks the CLAP layer mostly by comparison: a ClapDelay and a Vst3Delay get the same settings,
// and the VST3 side's answer is the expected value. The two speak different units, so values cross
// through the VST3 controller's normalize and plain conversions. renderBoth feeds both the same
// blocks and automation and fills two interleaved streams for a bitwise compare. Tests that need
// an instance before activation construct ClapDelay with false; by default it is ready to process.
// The constants serve both as parameter ids and as get_info indexes.
constexpr uint32_t kLength = 0, kFeedback = 1, kInvert = 2, kDry = 3, kWet = 4, kProgram = 5;

// The VST3 side: the same product through its factory and controller.
struct Vst3Delay : corveltest::Vst3Delay {
  // Takes ClapDelay's largest block, so one set of block sizes suits both sides.
  Vst3Delay() : corveltest::Vst3Delay(0, ClapDelay::kMaxBlock, 1024 /* dense automation */) {}
};

std::string clapText(const ClapDelay& d, uint32_t id, double plain) {
  char buf[256] = {};
  EXPECT_TRUE(d.params().value_to_text(d.plugin(), id, plain, buf, sizeof buf));
  return buf;
}

TEST(ClapLayer, DescriptorsFactoryAndExtensions) {
  claptest::Entry entry;
  ASSERT_NE(entry.factory(), nullptr);
  EXPECT_EQ(clap_entry.get_factory(clap::PRESET_DISCOVERY_FACTORY_ID), nullptr);
  // The factory id has to match in full; a familiar name with another ending is refused.
  EXPECT_EQ(clap_entry.get_factory("clap.plugin-factory/2"), nullptr);
  {
    claptest::Entry nested;  // a second init, counted
    EXPECT_EQ(nested.factory(), entry.factory());
  }
  // Read again after the nested entry has ended: with inits counted, the outer one still keeps the
  // factory available.
  const clap::plugin_factory* f = entry.factory();
  ASSERT_EQ(f->get_plugin_count(f), 2u);
  EXPECT_EQ(f->get_plugin_descriptor(f, 2), nullptr);
  const char* ids[] = {claptest::kDelayId, claptest::kPanelId};
  for (uint32_t i = 0; i < 2; ++i) {
    const clap::plugin_descriptor* d = f->get_plugin_descriptor(f, i);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->id, ids[i]);
    EXPECT_TRUE(clap::versionIsCompatible(d->clap_version));
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(std::string(d->name).rfind("Corvel", 0), 0u) << d->name;
    EXPECT_STREQ(d->vendor, "Orvane Labs");
    EXPECT_STREQ(d->url, "https://orvanelabs.com");
    EXPECT_STREQ(d->version, "1.0.0");
    std::vector<std::string> features;
    for (const char* const* p = d->features; *p != nullptr; ++p) features.emplace_back(*p);
    EXPECT_EQ(features, (std::vector<std::string>{"audio-effect", "delay", "stereo"}));
  }
  host::ClapHost h;
  EXPECT_EQ(f->create_plugin(f, h.record(), "com.orvanelabs.corvel"), nullptr);
  EXPECT_EQ(f->create_plugin(f, h.record(), nullptr), nullptr);

  // The editor's tables for the class with an editor only.
  for (const char* id : {claptest::kDelayId, claptest::kPanelId}) {
    SCOPED_TRACE(id);
    // Compares addresses, which works because the loop takes its ids from these same two
    // constants.
    const bool editor = id == claptest::kDelayId;
    ClapDelay c(id, false);
    ASSERT_NE(c.plugin(), nullptr);
    for (const char* ext : {clap::EXT_GUI, clap::EXT_TIMER_SUPPORT, clap::EXT_POSIX_FD_SUPPORT})
      EXPECT_EQ(c.ext<void>(ext) != nullptr, editor) << ext;
  }

  ClapDelay d(claptest::kDelayId, false);
  ASSERT_NE(d.plugin(), nullptr);
  EXPECT_EQ(d.ext<void>("clap.unknown"), nullptr);
  const auto* ports = d.ext<clap::plugin_audio_ports>(clap::EXT_AUDIO_PORTS);
  ASSERT_NE(ports, nullptr);
  for (bool input : {true, false}) {
    ASSERT_EQ(ports->count(d.plugin(), input), 1u);
    clap::audio_port_info info{};
    ASSERT_TRUE(ports->get(d.plugin(), 0, input, &info));
    EXPECT_EQ(info.id, 0u);
    EXPECT_EQ(info.channel_count, 2u);
    EXPECT_STREQ(info.port_type, clap::PORT_STEREO);
    EXPECT_EQ(info.flags & clap::AUDIO_PORT_IS_MAIN, clap::AUDIO_PORT_IS_MAIN);
    // Port 0 of one direction pairs with port 0 of the other, which is what lets renderBoth
    // process in place.
    EXPECT_EQ(info.in_place_pair, 0u);
    EXPECT_FALSE(ports->get(d.plugin(), 1, input, &info));
  }
  // CLAP allows latency to be asked for only while the plug-in is active or being activated.
  ASSERT_TRUE(d.activate());
  const auto* latency = d.ext<clap::plugin_latency>(clap::EXT_LATENCY);
  ASSERT_NE(latency, nullptr);
  EXPECT_EQ(latency->get(d.plugin()), 0u);
  ASSERT_NE(d.ext<clap::plugin_tail>(clap::EXT_TAIL), nullptr);
  ASSERT_NE(d.ext<clap::plugin_state>(clap::EXT_STATE), nullptr);
}

TEST(ClapLayer, ParameterInfoIsWhatTheVst3ControllerShows) {
  Vst3Delay v;
  ClapDelay d;
  vst3::IEditController* c = v.controller();
  const uint32_t n = d.params().count(d.plugin());
  ASSERT_EQ(static_cast<int32_t>(n), c->vtbl->getParameterCount(c));
  ASSERT_EQ(n, 6u);
  for (uint32_t i = 0; i < n; ++i) {
    vst3::ParameterInfo vi{};
    ASSERT_EQ(c->vtbl->getParameterInfo(c, static_cast<int32_t>(i), &vi), vst3::kResultOk);
    clap::param_info ci{};
    ASSERT_TRUE(d.params().get_info(d.plugin(), i, &ci));
    SCOPED_TRACE(ci.name);
    EXPECT_EQ(ci.id, vi.id);
    EXPECT_EQ(std::string(ci.name), host::fieldText(vi.title, 128));
    // VST3 normalised 0 and 1 are the ends of the range, so their plain values must equal CLAP's
    // minimum and maximum: for kLength, 0 and 44100.
    EXPECT_EQ(ci.min_value, v.plain(vi.id, 0.0));
    EXPECT_EQ(ci.max_value, v.plain(vi.id, 1.0));
    EXPECT_EQ(ci.default_value, v.plain(vi.id, vi.defaultNormalizedValue));
    EXPECT_EQ((ci.flags & clap::PARAM_IS_STEPPED) != 0, vi.stepCount > 0);
    EXPECT_EQ((ci.flags & clap::PARAM_IS_AUTOMATABLE) != 0,
              (vi.flags & vst3::ParameterInfo::kCanAutomate) != 0);
    double value = -1;
    ASSERT_TRUE(d.params().get_value(d.plugin(), ci.id, &value));
    // No event or state has reached the instance, so its values are still the defaults.
    EXPECT_EQ(value, ci.default_value);
  }
  clap::param_info info{};
  EXPECT_FALSE(d.params().get_info(d.plugin(), n, &info));
  // The ranges a user sees.
  const struct {
    uint32_t index;
    double min, max;
    bool stepped;
  } ranges[] = {{kLength, 0, 44100, true}, {kFeedback, 0, 100, false}, {kInvert, 0, 1, true},
                {kProgram, 0, 2, true}};
  // Fixed numbers, because the loop above passes whenever both layers agree, even on a wrong
  // range.
  for (const auto& r : ranges) {
    ASSERT_TRUE(d.params().get_info(d.plugin(), r.index, &info));
    EXPECT_EQ(info.min_value, r.min) << info.name;
    EXPECT_EQ(info.max_value, r.max) << info.name;
    EXPECT_EQ((info.flags & clap::PARAM_IS_STEPPED) != 0, r.stepped) << info.name;
  }
  ASSERT_TRUE(d.params().get_info(d.plugin(), kProgram, &info));
  EXPECT_NE(info.flags & clap::PARAM_IS_ENUM, 0u);
}

TEST(ClapLayer, TextsMatchTheVst3OnesAndRoundTripPlainValues) {
  Vst3Delay v;
  ClapDelay d;
  const struct {
    uint32_t id;
    std::vector<double> plains;
    std::string unit;
  } cases[] = {{kLength, {0, 1, 441, 44100}, " Samples"}, {kFeedback, {0, 25, 50, 100}, " %"},
               {kInvert, {0, 1}, ""},                     {kDry, {0, 12.5, 100}, " %"},
               {kWet, {0, 75, 100}, " %"},                {kProgram, {0, 1, 2}, ""}};
  for (const auto& c : cases) {
    for (double plain : c.plains) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << plain);
      const std::string text = clapText(d, c.id, plain);
      EXPECT_FALSE(text.empty());
      // The VST3 text, with the unit a VST3 host shows beside it.
      EXPECT_EQ(text, v.text(c.id, v.normalize(c.id, plain)) + c.unit);
      // The factory programs share one name, so a name reads back as the
      // first of them.
      if (c.id == kProgram) continue;
      double back = -1;
      ASSERT_TRUE(d.params().text_to_value(d.plugin(), c.id, text.c_str(), &back)) << text;
      // Exact equality: the listed values must survive the trip to text and back unrounded, as
      // 12.5 does for kDry.
      EXPECT_EQ(back, plain) << text;
    }
  }
  // What a user types into a host's box: with or without the unit, any case.
  const struct {
    uint32_t id;
    const char* text;
    double plain;
  } typed[] = {{kFeedback, "30", 30},       {kFeedback, "30%", 30},
               {kFeedback, " 30 % ", 30},   {kLength, "1000 samples", 1000},
               {kLength, "1000SAMPLES", 1000}, {kWet, "12.5", 12.5}};
  for (const auto& t : typed) {
    double back = -1;
    EXPECT_TRUE(d.params().text_to_value(d.plugin(), t.id, t.text, &back)) << t.text;
    EXPECT_EQ(back, t.plain) << t.text;
  }
  char buf[64];
  double value = 0;
  // A unit without a number, and below it a number that is not finite, are refused rather than
  // read as some value.
  EXPECT_FALSE(d.params().text_to_value(d.plugin(), kFeedback, "%", &value));
  EXPECT_FALSE(d.params().text_to_value(d.plugin(), kFeedback, "inf %", &value));
  EXPECT_FALSE(d.params().value_to_text(d.plugin(), 99, 0, buf, sizeof buf));
  EXPECT_FALSE(d.params().value_to_text(d.plugin(), kFeedback, NAN, buf, sizeof buf));
  // With no room even for the terminator there is nothing to write, so the call fails; the short
  // but nonzero buffer below succeeds.
  EXPECT_FALSE(d.params().value_to_text(d.plugin(), kFeedback, 10, buf, 0));
  EXPECT_FALSE(d.params().text_to_value(d.plugin(), 99, "1", &value));
  EXPECT_FALSE(d.params().text_to_value(d.plugin(), kFeedback, "nan", &value));
  EXPECT_FALSE(d.params().text_to_value(d.plugin(), kFeedback, "inf", &value));
  EXPECT_FALSE(d.params().text_to_value(d.plugin(), kFeedback, "loud", &value));
  // A short buffer gets a terminated prefix.
  char tiny[3] = {'x', 'x', 'x'};
  EXPECT_TRUE(d.params().value_to_text(d.plugin(), kLength, 44100, tiny, sizeof tiny));
  // tiny was filled with x, so the plug-in itself wrote this terminator: two characters fit before
  // it.
  EXPECT_EQ(tiny[2], '\0');
}

// One automation point: absolute frame, parameter, plain value.
struct Point {
  int64_t frame;
  uint32_t id;
  double plain;
};

// left and right must be of one length, and blocks must not be empty, since renderBoth takes a
// remainder by its size to pick the next one.
struct Scenario {
  const char* name;
  std::vector<float> left, right;
  std::vector<Point> points;  // sorted by frame
  std::vector<uint32_t> blocks;  // block sizes, repeated
};

// The same input and automation through both layers; VST3 gets the
// normalised values its controller computes, CLAP the plain ones.
void renderBoth(const Scenario& s, std::vector<float>& vst3Out, std::vector<float>& clapOut) {
  Vst3Delay v;
  ClapDelay d;
  host::ClapEventList events(64 * 1024, 1024);
  host::Driver& drv = v.driver();
  const int64_t total = static_cast<int64_t>(s.left.size());
  size_t next = 0, b = 0;
  for (int64_t frame = 0; frame < total;) {
    // Steps through blocks in a cycle and clips the last to what is left: 6000 frames in 512s give
    // eleven full blocks and one of 368.
    const int64_t n = std::min<int64_t>(s.blocks[b++ % s.blocks.size()], total - frame);
    events.clear();
    // next moves on and does not go back, so points must be sorted. With blocks 64, 511, 1, 300
    // the point at 4000 falls in the block that starts at 3568, at offset 432.
    for (; next < s.points.size() && s.points[next].frame < frame + n; ++next) {
      const Point& p = s.points[next];
      const auto offset = static_cast<int32_t>(p.frame - frame);
      ASSERT_TRUE(drv.inputChanges().add(p.id, offset, v.normalize(p.id, p.plain)));
      clap::event_param_value e =
          host::paramValueEvent(static_cast<uint32_t>(offset), p.id, p.plain);
      ASSERT_TRUE(events.push(&e.header));
    }
    for (int32_t ch = 0; ch < 2; ++ch) {
      const std::vector<float>& src = ch == 0 ? s.left : s.right;
      std::copy(src.begin() + frame, src.begin() + frame + n, drv.buffer(vst3::kInput, 0, ch));
    }
    // Wipes the previous block, so samples the layer leaves unwritten show as silence and not as
    // the last block's sound.
    drv.clearBuffers(vst3::kOutput);
    ASSERT_EQ(drv.process(static_cast<int32_t>(n)), vst3::kResultOk);
    // Interleaved left, right, in the order d.process appends to clapOut.
    for (int64_t i = 0; i < n; ++i) {
      vst3Out.push_back(drv.buffer(vst3::kOutput, 0, 0)[i]);
      vst3Out.push_back(drv.buffer(vst3::kOutput, 0, 1)[i]);
    }
    // b has already been raised: the first block sees 1 and gets separate buffers, the second sees
    // 2 and runs in place.
    const bool inPlace = (b % 2) == 0;  // hosts alternate; so does this
    d.process(s.left.data() + frame, s.right.data() + frame, static_cast<uint32_t>(n), &events,
              clapOut, inPlace);
    frame += n;
  }
}

TEST(ClapLayer, RendersAreBitIdenticalToVst3) {
  std::vector<Scenario> scenarios;
  {
    Scenario s{"impulse", std::vector<float>(6000, 0.0f), std::vector<float>(6000, 0.0f), {}, {}};
    s.left[0] = 1.0f;
    s.right[3] = -0.5f;
    s.points = {{0, kLength, 100}, {0, kFeedback, 50}, {0, kDry, 0}, {0, kWet, 100}};
    s.blocks = {512};
    scenarios.push_back(std::move(s));
  }
  {
    Scenario s{"feedback noise", noise(9000, 1), noise(9000, 2), {}, {}};
    s.points = {{0, kLength, 333}, {0, kFeedback, 100}, {0, kInvert, 1}, {4000, kFeedback, 87.5}};
    s.blocks = {64, 511, 1, 300};
    scenarios.push_back(std::move(s));
  }
  {
    Scenario s{"dense automation", noise(12000, 3), noise(12000, 4), {}, {}};
    std::mt19937 rng(5);
    // Gaps of 1 to 13 frames, so even a block of 32 frames holds at least two points.
    for (int64_t f = 0; f < 12000; f += 1 + static_cast<int64_t>(rng() % 13)) {
      // 0 to 4 leaves out kProgram, which replaces other parameters' values; it is added by hand
      // at two frames below.
      const uint32_t id = rng() % 5;
      double plain = 0;
      switch (id) {
        case kLength: plain = static_cast<double>(rng() % 2000); break;
        case kInvert: plain = static_cast<double>(rng() % 2); break;
        default: plain = static_cast<double>(rng() % 101); break;
      }
      s.points.push_back({f, id, plain});
      if (rng() % 9 == 0) s.points.push_back({f, id, plain / 2});  // twice on one frame
    }
    s.points.push_back({6000, kProgram, 1});
    s.points.push_back({9001, kProgram, 2});
    // The program points were appended out of order. The sort has to be stable: two points on one
    // frame keep the order they were added in, and so the later value still comes last.
    std::stable_sort(s.points.begin(), s.points.end(),
                     [](const Point& a, const Point& b) { return a.frame < b.frame; });
    s.blocks = {32, 512, 7, 128, 250};
    scenarios.push_back(std::move(s));
  }
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    std::vector<float> a, b;
    // An ASSERT in renderBoth returns from that function alone, so the lengths are checked here
    // before the buffers are compared.
    renderBoth(s, a, b);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), 2 * s.left.size());
    // Compares bits, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    bool sound = false;
    for (float x : a) sound = sound || x != 0.0f;
    EXPECT_TRUE(sound) << "a render of silence proves nothing";
  }
}

TEST(ClapLayer, ParameterEventsLandOnTheirFrame) {
  ClapDelay d;
  host::ClapEventList events(4096, 16);
  // Dry only, then the dry signal off from frame 200 of the block.
  auto push = [&](uint32_t t, uint32_t id, double v) {
    clap::event_param_value e = host::paramValueEvent(t, id, v);
    ASSERT_TRUE(events.push(&e.header));
  };
  push(0, kDry, 100);
  push(0, kWet, 0);
  push(200, kDry, 0);
  const std::vector<float> in = noise(400, 9);
  std::vector<float> out;
  d.process(in.data(), in.data(), 400, &events, out);
  // Even places hold the left channel. Frame 199 must still equal the input exactly, and frame 200
  // must already be zero: the change takes effect on its own frame, with no ramp.
  for (size_t i = 0; i < 200; ++i) ASSERT_EQ(out[2 * i], in[i]) << "frame " << i;
  for (size_t i = 200; i < 400; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;
  double dry = -1;
  ASSERT_TRUE(d.params().get_value(d.plugin(), kDry, &dry));
  EXPECT_EQ(dry, 0);
}

TEST(ClapLayer, StateCrossesBetweenTheFormatsByteForByte) {
  Vst3Delay v;
  vst3::IEditController* c = v.controller();
  // Set through the controller, while kWet below goes through process; the saved state has to hold
  // both kinds of change.
  c->vtbl->setParamNormalized(c, kFeedback, v.normalize(kFeedback, 62.5));
  c->vtbl->setParamNormalized(c, kLength, v.normalize(kLength, 1234));
  // Through process too, as a session's automation leaves it.
  ASSERT_TRUE(v.driver().inputChanges().add(kWet, 0, v.normalize(kWet, 40)));
  ASSERT_EQ(v.driver().process(64), vst3::kResultOk);
  const std::vector<uint8_t> saved = v.save();
  ASSERT_FALSE(saved.empty());

  ClapDelay d;
  const auto* state = d.ext<clap::plugin_state>(clap::EXT_STATE);
  {
    // Hands over few bytes at a time, since a CLAP stream may return less than was asked for; load
    // has to keep reading until the end. The 5 byte output below does the same to save.
    host::ClapInStream in(saved, {.chunk = 7});
    ASSERT_TRUE(state->load(d.plugin(), in.stream()));
  }
  double value = 0;
  ASSERT_TRUE(d.params().get_value(d.plugin(), kLength, &value));
  EXPECT_EQ(value, 1234);
  ASSERT_TRUE(d.params().get_value(d.plugin(), kWet, &value));
  EXPECT_EQ(value, 40);
  host::ClapOutStream out({.chunk = 5});
  ASSERT_TRUE(state->save(d.plugin(), out.stream()));
  EXPECT_EQ(out.data(), saved);

  Vst3Delay back;
  ASSERT_TRUE(back.load(out.data()));
  EXPECT_EQ(back.save(), saved);

  // A stream that fails midway loads nothing; one that fails on write
  // saves nothing.
  ClapDelay fresh;
  const auto* freshState = fresh.ext<clap::plugin_state>(clap::EXT_STATE);
  // The state before the failing loads, compared with after to show that not even part of them was
  // applied.
  host::ClapOutStream before;
  ASSERT_TRUE(freshState->save(fresh.plugin(), before.stream()));
  {
    host::ClapInStream broken(saved, {.chunk = 0, .failAt = saved.size() / 2});
    EXPECT_FALSE(freshState->load(fresh.plugin(), broken.stream()));
    // Ends at the same half but without a read error, so the cut has to be noticed from the data
    // itself.
    const std::vector<uint8_t> cut(saved.begin(), saved.begin() + saved.size() / 2);
    host::ClapInStream shortStream(cut);
    EXPECT_FALSE(freshState->load(fresh.plugin(), shortStream.stream()));
  }
  host::ClapOutStream after;
  ASSERT_TRUE(freshState->save(fresh.plugin(), after.stream()));
  EXPECT_EQ(after.data(), before.data());
  host::ClapOutStream failing({.chunk = 0, .failAt = 3});
  EXPECT_FALSE(freshState->save(fresh.plugin(), failing.stream()));
}

TEST(ClapLayer, LifeCycleRulesAndThreads) {
  ClapDelay d(claptest::kDelayId, false);
  const clap::plugin* p = d.plugin();
  ASSERT_NE(p, nullptr);
  // The ClapDelay constructor has already run init, so this is the second.
  EXPECT_FALSE(p->init(p)) << "init twice";
  EXPECT_FALSE(d.start()) << "start_processing while inactive";
  {
    // For this scope the host's thread-check takes the test's thread for the audio one.
    host::ClapHost::AudioThreadScope audio;
    EXPECT_FALSE(p->activate(p, 44100, 1, 512)) << "activate on the audio thread";
  }
  ASSERT_FALSE(d.host().logLines().empty());
  EXPECT_EQ(d.host().logLines()[0].severity, clap::LOG_SEVERITY_HOST_MISBEHAVING);
  // In turn a zero rate, a zero minimum block, and a minimum above the maximum.
  EXPECT_FALSE(p->activate(p, 0, 1, 512));
  EXPECT_FALSE(p->activate(p, 44100, 0, 512));
  EXPECT_FALSE(p->activate(p, 44100, 64, 32));
  ASSERT_TRUE(d.activate());
  EXPECT_FALSE(p->activate(p, 44100, 1, 512)) << "activate twice";
  EXPECT_FALSE(p->start_processing(p)) << "start_processing on the main thread";

  // Processing off: silence and an error, and the buffers are written.
  const std::vector<float> in = noise(64, 3);
  std::vector<float> out;
  // Runs in place, so the output begins as the input noise and zeros can come only from the
  // plug-in clearing it.
  EXPECT_EQ(d.process(in.data(), in.data(), 64, nullptr, out, true), clap::PROCESS_ERROR);
  for (float x : out) ASSERT_EQ(x, 0.0f);

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(d.start());
    out.clear();
    EXPECT_NE(d.process(in.data(), in.data(), 64, nullptr, out), clap::PROCESS_ERROR);
    d.stop();
  }
  d.deactivate();
  ASSERT_TRUE(d.activate()) << "activate again after deactivate";
  ASSERT_TRUE(d.start());
  p->reset(p);
  // The destructor stops, deactivates and destroys.
}

// Works on the bare plug-in, because ClapDelay's destructor would stop and deactivate it first and
// the case would not arise.
TEST(ClapLayer, DestroyWhileActiveStillEndsTheInstance) {
  claptest::Entry entry;
  host::ClapHost h;
  const clap::plugin* p = entry.factory()->create_plugin(entry.factory(), h.record(),
                                                         claptest::kPanelId);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->init(p));
  ASSERT_TRUE(p->activate(p, 48000, 1, 256));
  p->destroy(p);  // the sanitizer build would show a leak
}

TEST(ClapLayer, StatusFollowsTheTail) {
  ClapDelay d;
  const auto* tail = d.ext<clap::plugin_tail>(clap::EXT_TAIL);
  host::ClapEventList events(4096, 16);
  auto set = [&](uint32_t id, double v) {
    clap::event_param_value e = host::paramValueEvent(0, id, v);
    ASSERT_TRUE(events.push(&e.header));
  };
  const std::vector<float> sound = noise(256, 4), silence(256, 0.0f);
  std::vector<float> out;
  set(kFeedback, 100);
  EXPECT_EQ(d.process(sound.data(), sound.data(), 256, &events, out), clap::PROCESS_CONTINUE);
  // Feedback of 100 % does not die away; CLAP reads a tail of INT32_MAX or more as infinite.
  EXPECT_GE(tail->get(d.plugin()), static_cast<uint32_t>(INT32_MAX));
  events.clear();
  set(kFeedback, 0);
  set(kLength, 300);
  EXPECT_EQ(d.process(sound.data(), sound.data(), 256, &events, out), clap::PROCESS_TAIL);
  // Without feedback one echo remains, so the tail is the delay length.
  EXPECT_EQ(tail->get(d.plugin()), 300u);
  // Silence flagged constant: the tail plays out, then sleep.
  const uint64_t both = 3;
  // 256 silent frames do not cover the tail of 300, so this block still reports it; with the next
  // the total is 512 and the status turns to sleep.
  EXPECT_EQ(d.process(silence.data(), silence.data(), 256, nullptr, out, false, both),
            clap::PROCESS_TAIL);
  EXPECT_EQ(d.process(silence.data(), silence.data(), 256, nullptr, out, false, both),
            clap::PROCESS_SLEEP);
  // Silence not flagged is not known silence.
  EXPECT_EQ(d.process(silence.data(), silence.data(), 256, nullptr, out), clap::PROCESS_TAIL);
}

TEST(ClapLayer, FlushAppliesValuesOutsideProcess) {
  ClapDelay d(claptest::kDelayId, false);
  host::ClapEventList events(4096, 16);
  clap::event_param_value e = host::paramValueEvent(0, kFeedback, 37.5);
  ASSERT_TRUE(events.push(&e.header));
  // No parameter has id 77; it must be passed over without stopping the events behind it.
  clap::event_param_value unknown = host::paramValueEvent(0, 77, 1);
  ASSERT_TRUE(events.push(&unknown.header));
  clap::event_param_value program = host::paramValueEvent(0, kProgram, 2);
  ASSERT_TRUE(events.push(&program.header));
  host::ClapEventList out(4096, 16);
  // Runs on an instance that was not activated, so no audio block can carry the values in.
  d.params().flush(d.plugin(), events.input(), out.output());
  double value = 0;
  ASSERT_TRUE(d.params().get_value(d.plugin(), kProgram, &value));
  EXPECT_EQ(value, 2);
  // The program's values replace the feedback set before it in the list.
  Vst3Delay v;
  vst3::IEditController* c = v.controller();
  c->vtbl->setParamNormalized(c, kProgram, v.normalize(kProgram, 2));
  // The expected value comes from the VST3 controller after choosing the same program, so no
  // program data is written down here.
  ASSERT_TRUE(d.params().get_value(d.plugin(), kFeedback, &value));
  EXPECT_EQ(value, v.plain(kFeedback, c->vtbl->getParamNormalized(c, kFeedback)));
}

TEST(ClapLayer, ProcessAllocatesNothing) {
  ClapDelay d;
  host::ClapEventList events(64 * 1024, 256);
  const std::vector<float> in = noise(512, 8);
  std::vector<float> out;
  // Room for 64 stereo blocks of 512 frames; 32 are measured, so appending output does not grow
  // the vector inside the count.
  out.reserve(2 * 512 * 64);
  for (int warm = 0; warm < 4; ++warm) d.process(in.data(), in.data(), 512, nullptr, out);
  std::mt19937 rng(2);
  events.clear();
  for (uint32_t t = 0; t < 512; t += 5) {
    clap::event_param_value e =
        host::paramValueEvent(t, rng() % 6, static_cast<double>(rng() % 3));
    ASSERT_TRUE(events.push(&e.header));
  }
  out.clear();
  // The editor's edits wait in the queue before each block, and the
  // selector values in the list load programs: process sends both out.
  tarnic::EditorParameters editor(d.handle());
  long inProcess = 0;
  size_t sent = 0;
  for (int i = 0; i < 32; ++i) {
    // Edits are queued before the scope opens, so what they allocate is not counted.
    ASSERT_FALSE(editor.BeginEdit(kFeedback));
    for (int k = 0; k < 20; ++k) ASSERT_FALSE(editor.PerformEdit(kFeedback, (i + k) / 64.0));
    ASSERT_FALSE(editor.EndEdit(kFeedback));
    alloctest::Scope scope;
    d.process(in.data(), in.data(), 512, &events, out, (i % 2) == 0);
    inProcess += scope.count();
    sent += d.output().size();
  }
  EXPECT_EQ(inProcess, 0);
  // A block carries begin, 20 values and end, 22 events; the check is for at least that many,
  // because loaded programs send values too.
  EXPECT_GE(sent, 32u * 22) << "the edits went out";
}

}  // namespace
