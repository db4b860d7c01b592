// The built LV2 bundles as a host finds them, through lilv: they load with
// nothing logged, the description says what the binary does (ports,
// ranges, defaults and units from the parameters the VST3 controller
// shows), presets give the factory programs' values, the state moves byte
// for byte within LV2 and between LV2 and VST3, and renders match the
// VST3 renders of the same input and settings bit for bit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/lv2/lv2_instance.h"
#include "host/lv2/lv2_world.h"
#include "tests/common/noise.h"
#include "tests/common/vst3_delay.h"
#include "vst3/controller_interfaces.h"

namespace {

using corveltest::noise;
using corveltest::Vst3Delay;

constexpr const char* kDelayURI = "https://orvanelabs.com/lv2/com.orvanelabs.corvel-line";
constexpr const char* kPanelURI =
    "https://orvanelabs.com/lv2/com.orvanelabs.corvel-line.host-panel";
constexpr const char* kGainURI = "https://tarnic.dev/lv2/dev.tarnic.examples.gain";
constexpr const char* kStateKey = "https://tarnic.dev/ns/lv2#componentState";
constexpr uint32_t kProgram = 5;
// Delay Length, Feedback, Invert Feedback, Dry Mix, Wet Mix: VST3 ids 0..4.
const char* const kSymbols[] = {"delay_length", "feedback", "invert_feedback", "dry_mix",
                                "wet_mix"};

std::unique_ptr<host::Lv2World> load(const char* dir) {
  std::unique_ptr<host::Lv2World> w;
  support::Error err = host::Lv2World::Load(dir, &w);
  EXPECT_FALSE(err) << err.message();
  return w;
}

struct BundleCase {
  const char* dir;
  std::vector<const char*> uris;
  size_t ports;
};

TEST(Lv2Bundle, LoadsWithNothingLoggedAndDescribesItsPlugins) {
  const BundleCase cases[] = {{CORVEL_LV2_DIR, {kDelayURI, kPanelURI}, 10},
                              {EXAMPLE_GAIN_LV2_DIR, {kGainURI}, 7}};
  for (const BundleCase& c : cases) {
    SCOPED_TRACE(c.dir);
    std::unique_ptr<host::Lv2World> w = load(c.dir);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->log(), "");
    ASSERT_EQ(w->plugins().size(), c.uris.size());
    for (const char* uri : c.uris) {
      const host::Lv2PluginInfo* p = w->find(uri);
      ASSERT_NE(p, nullptr) << uri;
      EXPECT_EQ(p->ports.size(), c.ports);
      EXPECT_EQ(p->requiredFeatures, std::vector<std::string>{"http://lv2plug.in/ns/ext/urid#map"});
      for (const char* f : {"http://lv2plug.in/ns/lv2core#hardRTCapable",
                            "http://lv2plug.in/ns/ext/options#options",
                            "http://lv2plug.in/ns/ext/buf-size#boundedBlockLength"}) {
        EXPECT_NE(std::find(p->optionalFeatures.begin(), p->optionalFeatures.end(), f),
                  p->optionalFeatures.end())
            << f;
      }
      EXPECT_EQ(p->extensionData,
                std::vector<std::string>{"http://lv2plug.in/ns/ext/state#interface"});
      EXPECT_EQ(p->minorVersion, 0);
      EXPECT_EQ(p->microVersion, 0);
      // Stereo in, stereo out, then the controls, the latency output last.
      const char* audio[] = {"in_l", "in_r", "out_l", "out_r"};
      for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(p->ports[i].audio);
        EXPECT_EQ(p->ports[i].input, i < 2);
        EXPECT_EQ(p->ports[i].symbol, audio[i]);
      }
      const host::Lv2Port& latency = p->ports.back();
      EXPECT_EQ(latency.symbol, "latency");
      EXPECT_TRUE(latency.control && !latency.input && latency.reportsLatency);
    }
  }
  std::unique_ptr<host::Lv2World> w = load(CORVEL_LV2_DIR);
  for (const char* uri : {kDelayURI, kPanelURI}) {
    const host::Lv2PluginInfo* p = w->find(uri);
    EXPECT_EQ(p->className, "Delay Plugin");
    EXPECT_EQ(p->author, "Orvane Labs");
    EXPECT_EQ(p->presets.size(), 3u);
  }
  EXPECT_EQ(w->find(kDelayURI)->name, "Corvel");
  EXPECT_EQ(w->find(kPanelURI)->name, "Corvel (Host Panel)");
  EXPECT_EQ(load(EXAMPLE_GAIN_LV2_DIR)->find(kGainURI)->className, "Utility Plugin");
}

// The empty log above means something only if lilv's complaints land in
// it: a copy of the bundle with a broken preset file shows one.
TEST(Lv2Bundle, WhatLilvReportsReachesTheLog) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lv2-broken-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy(CORVEL_LV2_DIR, dir / "CorvelLine.lv2",
                        std::filesystem::copy_options::recursive);
  {
    std::ofstream broken(dir / "CorvelLine.lv2" / "presets.ttl", std::ios::app);
    broken << "garbage [\n";
  }
  std::unique_ptr<host::Lv2World> w = load((dir / "CorvelLine.lv2").c_str());
  ASSERT_TRUE(w);
  EXPECT_NE(w->log().find("presets.ttl"), std::string::npos) << w->log();
  w.reset();
  std::filesystem::remove_all(dir);
}

TEST(Lv2Bundle, ControlPortsAreTheVst3Parameters) {
  std::unique_ptr<host::Lv2World> w = load(CORVEL_LV2_DIR);
  for (size_t cls = 0; cls < 2; ++cls) {
    SCOPED_TRACE(cls);
    const host::Lv2PluginInfo* p = w->find(cls == 0 ? kDelayURI : kPanelURI);
    ASSERT_NE(p, nullptr);
    Vst3Delay v(cls);
    vst3::IEditController* c = v.controller();
    const int32_t count = c->vtbl->getParameterCount(c);
    std::vector<vst3::ParameterInfo> params;
    for (int32_t i = 0; i < count; ++i) {
      vst3::ParameterInfo info{};
      ASSERT_EQ(c->vtbl->getParameterInfo(c, i, &info), vst3::kResultOk);
      // The program selector is the presets' business, not a port.
      if ((info.flags & vst3::ParameterInfo::kIsProgramChange) != 0) continue;
      params.push_back(info);
    }
    ASSERT_EQ(params.size(), 5u);
    ASSERT_EQ(p->ports.size(), 4 + params.size() + 1);
    struct Expect {
      const char* unit;
      bool toggled, integer;
    };
    const std::string units = "http://lv2plug.in/ns/extensions/units#";
    const Expect expected[] = {{"frame", false, true},
                               {"pc", false, false},
                               {"", true, false},
                               {"pc", false, false},
                               {"pc", false, false}};
    for (size_t i = 0; i < params.size(); ++i) {
      const vst3::ParameterInfo& info = params[i];
      const host::Lv2Port& port = p->ports[4 + i];
      SCOPED_TRACE(port.symbol);
      EXPECT_EQ(info.id, i);
      EXPECT_EQ(port.symbol, kSymbols[i]);
      EXPECT_TRUE(port.control && port.input && port.hasRange);
      const char16_t* title = info.title;
      std::string name;
      for (; *title != 0; ++title) name += static_cast<char>(*title);
      EXPECT_EQ(port.name, name);
      const double min = c->vtbl->normalizedParamToPlain(c, info.id, 0.0);
      const double max = c->vtbl->normalizedParamToPlain(c, info.id, 1.0);
      const double def = c->vtbl->normalizedParamToPlain(c, info.id, info.defaultNormalizedValue);
      EXPECT_EQ(port.minimum, static_cast<float>(min));
      EXPECT_EQ(port.maximum, static_cast<float>(max));
      EXPECT_EQ(port.defaultValue, static_cast<float>(def));
      EXPECT_EQ(port.toggled, expected[i].toggled);
      EXPECT_EQ(port.integer, expected[i].integer);
      EXPECT_EQ(port.toggled || port.integer, info.stepCount > 0);
      EXPECT_EQ(port.unit, *expected[i].unit ? units + expected[i].unit : "");
    }
  }
}

TEST(Lv2Bundle, PresetsGiveTheFactoryProgramsValues) {
  std::unique_ptr<host::Lv2World> w = load(CORVEL_LV2_DIR);
  const host::Lv2PluginInfo* p = w->find(kDelayURI);
  ASSERT_EQ(p->presets.size(), 3u);
  for (size_t program = 0; program < 3; ++program) {
    SCOPED_TRACE(program);
    Vst3Delay v;
    vst3::IEditController* c = v.controller();
    // A fresh instance's program: selected, then taken by the next process
    // call.
    ASSERT_EQ(c->vtbl->setParamNormalized(c, kProgram, v.normalize(kProgram, program)),
              vst3::kResultOk);
    ASSERT_EQ(v.driver().process(16), vst3::kResultOk);
    std::unique_ptr<host::Lv2Instance> in;
    ASSERT_FALSE(host::Lv2Instance::Create(*w, kDelayURI, 44100, 512, &in));
    // Away from the defaults first, so a preset that sets nothing shows.
    for (const char* s : kSymbols) in->setControl(s, 0.5f);
    const std::string uri = std::string(kDelayURI) + "#preset-" + std::to_string(program);
    const auto preset = std::find_if(p->presets.begin(), p->presets.end(),
                                     [&](const host::Lv2Preset& x) { return x.uri == uri; });
    ASSERT_NE(preset, p->presets.end());
    EXPECT_EQ(preset->label, "Init");
    ASSERT_FALSE(in->applyPreset(uri));
    for (uint32_t id = 0; id < 5; ++id) {
      EXPECT_EQ(in->control(kSymbols[id]), static_cast<float>(v.plain(id))) << kSymbols[id];
    }
  }
}

// One render through each format: the same input, the settings at frame 0
// of the first block, then constant.
struct Setting {
  uint32_t id;
  double plain;
};

struct Render {
  const char* name;
  std::vector<float> left, right;
  std::vector<Setting> settings;
  std::vector<uint32_t> blocks;  // repeated
};

std::vector<float> vst3Render(const Render& r) {
  Vst3Delay v;
  host::Driver& drv = v.driver();
  std::vector<float> out;
  size_t b = 0;
  for (size_t frame = 0; frame < r.left.size();) {
    const size_t n = std::min<size_t>(r.blocks[b++ % r.blocks.size()], r.left.size() - frame);
    if (frame == 0) {
      for (const Setting& s : r.settings) {
        EXPECT_TRUE(drv.inputChanges().add(s.id, 0, v.normalize(s.id, s.plain)));
      }
    }
    std::copy_n(r.left.begin() + frame, n, drv.buffer(vst3::kInput, 0, 0));
    std::copy_n(r.right.begin() + frame, n, drv.buffer(vst3::kInput, 0, 1));
    drv.clearBuffers(vst3::kOutput);
    EXPECT_EQ(drv.process(static_cast<int32_t>(n)), vst3::kResultOk);
    for (size_t i = 0; i < n; ++i) {
      out.push_back(drv.buffer(vst3::kOutput, 0, 0)[i]);
      out.push_back(drv.buffer(vst3::kOutput, 0, 1)[i]);
    }
    frame += n;
  }
  return out;
}

std::vector<float> lv2Render(host::Lv2World& w, const Render& r, uint32_t nominal) {
  std::unique_ptr<host::Lv2Instance> in;
  EXPECT_FALSE(host::Lv2Instance::Create(w, kDelayURI, 44100, 512, &in, nominal == 0, nominal));
  if (!in) return {};
  for (const Setting& s : r.settings) EXPECT_TRUE(in->setControl(kSymbols[s.id], s.plain));
  in->activate();
  std::vector<float> out;
  size_t b = 0;
  for (size_t frame = 0; frame < r.left.size();) {
    const size_t n = std::min<size_t>(r.blocks[b++ % r.blocks.size()], r.left.size() - frame);
    in->run({r.left.data() + frame, r.right.data() + frame}, static_cast<uint32_t>(n), out,
            (b % 2) == 0);
    EXPECT_EQ(in->latency(), 0.0f);
    frame += n;
  }
  return out;
}

TEST(Lv2Bundle, RendersAreBitIdenticalToVst3) {
  std::vector<Render> renders;
  {
    Render r{"impulse", std::vector<float>(6000, 0.0f), std::vector<float>(6000, 0.0f), {}, {}};
    r.left[0] = 1.0f;
    r.right[3] = -0.5f;
    r.settings = {{0, 100}, {1, 50}, {3, 0}, {4, 100}};
    r.blocks = {512};
    renders.push_back(std::move(r));
  }
  {
    Render r{"feedback noise", noise(9000, 1), noise(9000, 2), {}, {}};
    r.settings = {{0, 333}, {1, 100}, {2, 1}, {3, 37}, {4, 62.5}};
    r.blocks = {64, 511, 1, 300};
    renders.push_back(std::move(r));
  }
  std::unique_ptr<host::Lv2World> w = load(CORVEL_LV2_DIR);
  for (const Render& r : renders) {
    SCOPED_TRACE(r.name);
    const std::vector<float> a = vst3Render(r);
    ASSERT_EQ(a.size(), 2 * r.left.size());
    bool sound = false;
    for (float x : a) sound = sound || x != 0.0f;
    EXPECT_TRUE(sound) << "a render of silence proves nothing";
    // The host's own block lengths, and blocks longer than the length it
    // named (only a nominal one: the layer runs them in pieces).
    for (uint32_t nominal : {0u, 100u}) {
      SCOPED_TRACE(nominal);
      const std::vector<float> b = lv2Render(*w, r, nominal);
      ASSERT_EQ(b.size(), a.size());
      EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    }
  }
}

TEST(Lv2Bundle, ControlChangesApplyAtTheNextBlock) {
  std::unique_ptr<host::Lv2World> w = load(CORVEL_LV2_DIR);
  std::unique_ptr<host::Lv2Instance> in;
  ASSERT_FALSE(host::Lv2Instance::Create(*w, kDelayURI, 48000, 256, &in));
  in->setControl("dry_mix", 100);
  in->setControl("wet_mix", 0);
  in->activate();
  const std::vector<float> x = noise(256, 3);
  std::vector<float> out;
  in->run({x.data(), x.data()}, 256, out);
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(out[2 * i], x[i]) << i;
  in->setControl("dry_mix", 0);
  out.clear();
  in->run({x.data(), x.data()}, 256, out);
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
}

TEST(Lv2Bundle, StateMovesByteForByteWithinLv2AndBetweenFormats) {
  std::unique_ptr<host::Lv2World> w = load(CORVEL_LV2_DIR);
  // A VST3 session's state: values set through the controller and through
  // process, a program selected.
  Vst3Delay v;
  vst3::IEditController* c = v.controller();
  c->vtbl->setParamNormalized(c, 1, v.normalize(1, 62.5));
  c->vtbl->setParamNormalized(c, 0, v.normalize(0, 1234));
  ASSERT_TRUE(v.driver().inputChanges().add(4, 0, v.normalize(4, 40)));
  ASSERT_EQ(v.driver().process(64), vst3::kResultOk);
  const std::vector<uint8_t> saved = v.save();
  ASSERT_FALSE(saved.empty());

  std::unique_ptr<host::Lv2Instance> in;
  ASSERT_FALSE(host::Lv2Instance::Create(*w, kDelayURI, 44100, 512, &in));
  in->activate();
  std::vector<float> out;
  const std::vector<float> x = noise(64, 4);
  in->run({x.data(), x.data()}, 64, out);
  ASSERT_FALSE(in->restoreProperty(kStateKey, saved));
  std::vector<uint8_t> bytes;
  ASSERT_FALSE(in->saveProperty(kStateKey, &bytes));
  EXPECT_EQ(bytes, saved);
  // The restored values hold through runs while the ports stay put.
  in->run({x.data(), x.data()}, 64, out);
  ASSERT_FALSE(in->saveProperty(kStateKey, &bytes));
  EXPECT_EQ(bytes, saved);

  // Back into VST3.
  Vst3Delay back;
  ASSERT_TRUE(back.load(bytes));
  EXPECT_EQ(back.save(), saved);
  EXPECT_EQ(back.plain(0), 1234);

  // Through lilv's own state (port values and the property) into a new
  // instance.
  in->setControl("feedback", 25);
  in->run({x.data(), x.data()}, 64, out);
  std::vector<uint8_t> moved;
  ASSERT_FALSE(in->saveProperty(kStateKey, &moved));
  EXPECT_NE(moved, saved) << "a moved port changes the state";
  std::string turtle;
  ASSERT_FALSE(in->saveState(&turtle));
  std::unique_ptr<host::Lv2Instance> other;
  ASSERT_FALSE(host::Lv2Instance::Create(*w, kDelayURI, 44100, 512, &other));
  ASSERT_FALSE(other->restoreState(turtle));
  EXPECT_EQ(other->control("feedback"), 25.0f);
  std::vector<uint8_t> restored;
  ASSERT_FALSE(other->saveProperty(kStateKey, &restored));
  EXPECT_EQ(restored, moved);
  other->activate();
  other->run({x.data(), x.data()}, 64, out);
  ASSERT_FALSE(other->saveProperty(kStateKey, &restored));
  EXPECT_EQ(restored, moved);

  // Bytes that are not a state, or a property of another type, change
  // nothing.
  std::vector<uint8_t> cut(saved.begin(), saved.begin() + saved.size() / 2);
  EXPECT_TRUE(other->restoreProperty(kStateKey, cut));
  EXPECT_TRUE(other->restoreProperty(kStateKey, saved, "http://lv2plug.in/ns/ext/atom#String"));
  ASSERT_FALSE(other->saveProperty(kStateKey, &restored));
  EXPECT_EQ(restored, moved);
}

}  // namespace
