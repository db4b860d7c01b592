// The delay through its LV2 layer linked into the test: calls a host
// should not make, or makes in an unusual order, are answered safely, and
// the run path allocates nothing, with control changes, in place, and
// blocks longer than the length set up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "host/lv2/lv2_world.h"
#include "lv2/atom/atom.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/core/lv2.h"
#include "lv2/options/options.h"
#include "lv2/state/state.h"
#include "tests/common/alloc_counter.h"

extern "C" const LV2_Descriptor* lv2_descriptor(uint32_t index);

namespace {

constexpr const char* kStateKey = "https://tarnic.dev/ns/lv2#componentState";
constexpr uint32_t kPorts = 10, kLength = 4, kFeedback = 5, kDry = 7, kWet = 8, kLatency = 9;

// A host's side of one instance: features, ports, buffers.
class Lv2Delay {
 public:
  // maxBlock 0: no options at all.
  explicit Lv2Delay(int32_t maxBlock = 512, bool withMap = true) : maxBlock_(maxBlock) {
    mapFeature_ = {LV2_URID__map, urids_.mapFeature()};
    options_.push_back({LV2_OPTIONS_INSTANCE, 0, urids_.map(LV2_BUF_SIZE__maxBlockLength),
                        sizeof(int32_t), urids_.map(LV2_ATOM__Int), &maxBlock_});
    options_.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
    optionsFeature_ = {LV2_OPTIONS__options, options_.data()};
    if (withMap) features_.push_back(&mapFeature_);
    if (maxBlock > 0) features_.push_back(&optionsFeature_);
    features_.push_back(nullptr);
    d_ = lv2_descriptor(0);
    h_ = d_ ? d_->instantiate(d_, 44100, "/nowhere/", features_.data()) : nullptr;
    controls_ = {441, 0, 0, 0, 100};
    for (auto& b : in_) b.assign(8192, 0.0f);
    for (auto& b : out_) b.assign(8192, 0.0f);
    if (h_ == nullptr) return;
    for (uint32_t ch = 0; ch < 2; ++ch) {
      d_->connect_port(h_, ch, in_[ch].data());
      d_->connect_port(h_, 2 + ch, out_[ch].data());
    }
    for (uint32_t i = 0; i < 5; ++i) d_->connect_port(h_, kLength + i, &controls_[i]);
    d_->connect_port(h_, kLatency, &latency_);
  }
  ~Lv2Delay() {
    if (h_ != nullptr) d_->cleanup(h_);
  }
  LV2_Handle handle() const { return h_; }
  const LV2_Descriptor& d() const { return *d_; }
  float& control(uint32_t port) { return controls_[port - kLength]; }
  std::vector<float>& in(uint32_t ch) { return in_[ch]; }
  std::vector<float>& out(uint32_t ch) { return out_[ch]; }
  float latency() const { return latency_; }
  host::Lv2UridMap& urids() { return urids_; }
  const LV2_Feature* const* features() const { return features_.data(); }

  const LV2_State_Interface* state() const {
    return static_cast<const LV2_State_Interface*>(d_->extension_data(LV2_STATE__interface));
  }
  std::vector<uint8_t> save() {
    std::vector<uint8_t> bytes;
    auto store = [](LV2_State_Handle s, uint32_t, const void* v, size_t n, uint32_t, uint32_t) {
      auto* out = static_cast<std::vector<uint8_t>*>(s);
      out->assign(static_cast<const uint8_t*>(v), static_cast<const uint8_t*>(v) + n);
      return LV2_STATE_SUCCESS;
    };
    EXPECT_EQ(state()->save(h_, store, &bytes, 0, features()), LV2_STATE_SUCCESS);
    return bytes;
  }

 private:
  int32_t maxBlock_;
  host::Lv2UridMap urids_;
  LV2_Feature mapFeature_{}, optionsFeature_{};
  std::vector<LV2_Options_Option> options_;
  std::vector<const LV2_Feature*> features_;
  const LV2_Descriptor* d_ = nullptr;
  LV2_Handle h_ = nullptr;
  std::vector<float> controls_;
  float latency_ = -1;
  std::vector<float> in_[2], out_[2];
};

TEST(Lv2Layer, DescriptorsAndRefusedInstances) {
  ASSERT_NE(lv2_descriptor(0), nullptr);
  ASSERT_NE(lv2_descriptor(1), nullptr);
  EXPECT_EQ(lv2_descriptor(2), nullptr);
  EXPECT_STREQ(lv2_descriptor(0)->URI, "https://orvanelabs.com/lv2/com.orvanelabs.corvel-line");
  EXPECT_STREQ(lv2_descriptor(1)->URI,
               "https://orvanelabs.com/lv2/com.orvanelabs.corvel-line.host-panel");
  const LV2_Descriptor& d = *lv2_descriptor(0);
  EXPECT_NE(d.extension_data(LV2_STATE__interface), nullptr);
  EXPECT_EQ(d.extension_data("http://lv2plug.in/ns/ext/worker#interface"), nullptr);
  EXPECT_EQ(d.extension_data(nullptr), nullptr);

  // Without urid:map (required), at a rate that is not one, or for a
  // descriptor that is not ours: no instance.
  EXPECT_EQ(Lv2Delay(512, false).handle(), nullptr);
  Lv2Delay ok;
  ASSERT_NE(ok.handle(), nullptr);
  for (double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(d.instantiate(&d, rate, "/", ok.features()), nullptr) << rate;
  }
  LV2_Descriptor copy = d;
  EXPECT_EQ(copy.instantiate(&copy, 44100, "/", ok.features()), nullptr);
}

TEST(Lv2Layer, CallsOutOfOrderAreSafe) {
  Lv2Delay p;
  ASSERT_NE(p.handle(), nullptr);
  const LV2_Descriptor& d = p.d();
  // run before activate: silence, and the latency reported.
  std::fill(p.out(0).begin(), p.out(0).end(), 1.0f);
  std::fill(p.in(0).begin(), p.in(0).end(), 0.5f);
  d.run(p.handle(), 256);
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(p.out(0)[i], 0.0f) << i;
  EXPECT_EQ(p.latency(), 0.0f);
  d.connect_port(p.handle(), kPorts, nullptr);  // past the last port: ignored
  d.activate(p.handle());
  d.activate(p.handle());  // twice: the second does nothing
  // A control that is not a number is ignored; dry only.
  p.control(kDry) = 100;
  p.control(kWet) = 0;
  p.control(kFeedback) = std::numeric_limits<float>::quiet_NaN();
  d.run(p.handle(), 256);
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(p.out(0)[i], 0.5f) << i;
  // Unconnected audio ports read silence and write nowhere visible.
  d.connect_port(p.handle(), 0, nullptr);
  d.connect_port(p.handle(), 3, nullptr);
  d.run(p.handle(), 256);
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(p.out(0)[i], 0.0f) << i;
  d.run(p.handle(), 0);
  d.deactivate(p.handle());
  d.deactivate(p.handle());
  d.activate(p.handle());
  // cleanup while active (the destructor): ends it all the same.
}

TEST(Lv2Layer, StateRestoreRefusesWhatIsNotItsState) {
  Lv2Delay p;
  ASSERT_NE(p.handle(), nullptr);
  const std::vector<uint8_t> before = p.save();
  ASSERT_FALSE(before.empty());
  struct source {
    LV2_URID key, type;
    std::vector<uint8_t> bytes;
  };
  auto retrieve = [](LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type,
                     uint32_t* flags) -> const void* {
    auto* s = static_cast<source*>(h);
    if (key != s->key) return nullptr;
    *size = s->bytes.size();
    *type = s->type;
    *flags = 0;
    return s->bytes.data();
  };
  const LV2_URID key = p.urids().map(kStateKey), chunk = p.urids().map(LV2_ATOM__Chunk);
  std::vector<uint8_t> garbage(before.size(), 0xA5);
  // The program bank's declared length (the 8 bytes before its 124) made
  // longer than what follows: the bank must not load from it either.
  std::vector<uint8_t> longClaim = before;
  longClaim[longClaim.size() - 124 - 8] = 0xFF;
  const double other = 0.5;  // slot 1's first value, 0 in a fresh bank
  std::memcpy(&longClaim[longClaim.size() - 124 + 4 + 8 * 5], &other, sizeof other);
  const struct {
    const char* name;
    source s;
    LV2_State_Status expected;
  } cases[] = {
      {"no property", {p.urids().map("urn:other"), chunk, before}, LV2_STATE_ERR_NO_PROPERTY},
      {"another type", {key, p.urids().map(LV2_ATOM__String), before}, LV2_STATE_ERR_BAD_TYPE},
      {"not a state", {key, chunk, garbage}, LV2_STATE_ERR_UNKNOWN},
      {"cut short", {key, chunk, {before.begin(), before.begin() + 10}}, LV2_STATE_ERR_UNKNOWN},
      {"bank shorter than its length", {key, chunk, longClaim}, LV2_STATE_ERR_UNKNOWN},
      {"empty (null data)", {key, chunk, {}}, LV2_STATE_ERR_NO_PROPERTY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    source s = c.s;
    EXPECT_EQ(p.state()->restore(p.handle(), retrieve, &s, 0, p.features()), c.expected);
    EXPECT_EQ(p.save(), before);
  }
  source good{key, chunk, before};
  EXPECT_EQ(p.state()->restore(p.handle(), retrieve, &good, 0, p.features()), LV2_STATE_SUCCESS);
}

TEST(Lv2Layer, RunAllocatesNothing) {
  // With the host's maximum block, with none named (runs longer than the
  // default are cut into pieces), and with a length no buffer should be
  // sized by.
  for (int32_t maxBlock : {512, 0, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(maxBlock);
    Lv2Delay p(maxBlock);
    ASSERT_NE(p.handle(), nullptr);
    const LV2_Descriptor& d = p.d();
    const uint32_t frames = maxBlock == 512 ? 512 : 8192;
    for (uint32_t ch = 0; ch < 2; ++ch) {
      for (size_t i = 0; i < p.in(ch).size(); ++i) p.in(ch)[i] = std::sin(0.01f * i);
    }
    d.activate(p.handle());
    for (int warm = 0; warm < 4; ++warm) d.run(p.handle(), frames);
    alloctest::Scope scope;
    for (int i = 0; i < 32; ++i) {
      p.control(kLength) = static_cast<float>(100 + i);
      p.control(kFeedback) = static_cast<float>(i % 3) * 30;
      // In place every other run.
      d.connect_port(p.handle(), 2, (i % 2) == 0 ? p.in(0).data() : p.out(0).data());
      d.run(p.handle(), frames);
    }
    EXPECT_EQ(scope.count(), 0);
    // And it ran: the wet signal is there.
    EXPECT_NE(std::count(p.out(1).begin(), p.out(1).begin() + frames, 0.0f), frames);
    d.deactivate(p.handle());
  }
}

}  // namespace
