// The example gain through the host interfaces: its parameters and their
// texts, the processing (sample-accurate, channels kept apart, no
// allocation), and its state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridge/factory_object.h"
#include "host/driver.h"
#include "host/factory_info.h"
#include "host/memory_stream.h"
#include "support/utf16.h"
#include "tarnic/format_layer/core_entries.h"
#include "tests/common/alloc_counter.h"
#include "vst3/view_interfaces.h"

namespace {

// Runs the plug-in through its factory, as a host would, in blocks of 256 frames. The fixture
// reads the class id from the factory and starts a driver with it; tests queue normalised
// parameter changes at sample offsets, and the next process call applies them. The input depends
// only on channel and absolute frame, so the expected output can be computed for each sample, and
// two instances can be compared on the same stretch of signal.
constexpr uint32_t kGain = 0, kMute = 1;
constexpr int32_t kBlock = 256;

// Left and right differ everywhere, so a swap or a shared channel shows.
float inputSample(int32_t channel, int64_t frame) {
  // Left climbs from 0 to 0.499 every 500 frames, right from -0.25 to about 0.0995 every 700.
  // Neither period divides into 256-frame blocks, so output that is one block late shows too.
  return channel == 0 ? 0.001f * float(frame % 500) : -0.25f + 0.0005f * float(frame % 700);
}

class GainTest : public testing::Test {
 protected:
  void SetUp() override {
    factory_ = tarnic::tarnicGetPluginFactory();
    ASSERT_NE(factory_, nullptr);
    std::vector<host::ClassInfo> classes;
    ASSERT_FALSE(host::readClasses(factory_, &classes));
    ASSERT_EQ(classes.size(), 1u);
    cid_ = classes[0].cid;
    driver_ = start();
  }
  // Also runs when an ASSERT ended SetUp early, hence the null check. The driver goes first
  // because it was built on the factory.
  void TearDown() override {
    driver_.reset();
    if (factory_) factory_->vtbl->release(factory_);
  }

  // Returns a fresh instance, so a test can run a second one beside driver_. A failed start is
  // recorded with EXPECT because gtest's ASSERT macros need a function returning void.
  std::unique_ptr<host::Driver> start() {
    auto d = std::make_unique<host::Driver>(factory_);
    host::Driver::Config config;
    config.maxBlock = kBlock;
    support::Error err = d->start(cid_.data(), config);
    EXPECT_FALSE(err) << err.message();
    return d;
  }

  // One block from `frame` on; the output, interleaved.
  std::vector<float> block(host::Driver& d, int64_t frame) {
    for (int32_t c = 0; c < 2; ++c) {
      float* in = d.buffer(vst3::kInput, 0, c);
      for (int32_t i = 0; i < kBlock; ++i) in[i] = inputSample(c, frame + i);
    }
    // Clears the previous block's output, so samples the plug-in fails to write cannot pass as
    // results.
    d.clearBuffers(vst3::kOutput);
    EXPECT_EQ(d.process(kBlock), vst3::kResultOk);
    std::vector<float> out;
    for (int32_t i = 0; i < kBlock; ++i) {
      // Frame i of channel c lands at index 2 * i + c, which is how the tests look it up.
      for (int32_t c = 0; c < 2; ++c) out.push_back(d.buffer(vst3::kOutput, 0, c)[i]);
    }
    return out;
  }

  vst3::IEditController* controller() { return driver_->controller(); }

  vst3::IPluginFactory* factory_ = nullptr;
  std::array<uint8_t, 16> cid_{};
  std::unique_ptr<host::Driver> driver_;
};

TEST_F(GainTest, ParametersAndTheirTexts) {
  vst3::IEditController* c = controller();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->vtbl->getParameterCount(c), 2);
  // The gain's numbers fit a 72 dB span starting at -60: 0.75 gives -60 + 54 = -6 dB, and the
  // default 60 / 72 is 0 dB. A step count of 0 means continuous, 1 a two-state switch.
  const struct {
    uint32_t id;
    const char* title;
    const char* units;
    int32_t steps;
    double defaultValue;
    double shown;
    const char* text;
  } cases[] = {
      {kGain, "Gain", "dB", 0, 60.0 / 72.0, 0.75, "-6.00"},
      {kMute, "Mute", "", 1, 0.0, 1.0, "On"},
  };
  for (int32_t i = 0; i < 2; ++i) {
    const auto& want = cases[i];
    SCOPED_TRACE(want.title);
    vst3::ParameterInfo info{};
    ASSERT_EQ(c->vtbl->getParameterInfo(c, i, &info), vst3::kResultOk);
    EXPECT_EQ(info.id, want.id);
    EXPECT_EQ(support::takeUTF16(info.title), want.title);
    EXPECT_EQ(support::takeUTF16(info.units), want.units);
    EXPECT_EQ(info.stepCount, want.steps);
    EXPECT_EQ(info.defaultNormalizedValue, want.defaultValue);
    EXPECT_EQ(info.flags & vst3::ParameterInfo::kCanAutomate, vst3::ParameterInfo::kCanAutomate);

    vst3::String128 text{};
    ASSERT_EQ(c->vtbl->getParamStringByValue(c, want.id, want.shown, text), vst3::kResultOk);
    EXPECT_EQ(support::takeUTF16(text), want.text);
    // Starts outside the normalised range 0 to 1, so a parser that reports success without writing
    // a value fails.
    double parsed = -1;
    ASSERT_EQ(c->vtbl->getParamValueByString(c, want.id, text, &parsed), vst3::kResultOk);
    EXPECT_EQ(parsed, want.shown);
  }
}

TEST_F(GainTest, ScalesEachChannelAndMutesOnTheSample) {
  // -6 dB (normalised 0.75) from the start, mute on at sample 100 of the
  // second block, off again at sample 40 of the third.
  const float g = float(std::pow(10.0, -6.0 / 20.0));
  ASSERT_TRUE(driver_->inputChanges().add(kGain, 0, 0.75));
  std::vector<float> out = block(*driver_, 0);
  ASSERT_TRUE(driver_->inputChanges().add(kMute, 100, 1.0));
  std::vector<float> second = block(*driver_, kBlock);
  ASSERT_TRUE(driver_->inputChanges().add(kMute, 40, 0.0));
  std::vector<float> third = block(*driver_, 2 * kBlock);
  out.insert(out.end(), second.begin(), second.end());
  out.insert(out.end(), third.begin(), third.end());

  for (int64_t t = 0; t < 3 * kBlock; ++t) {
    // Mute holds from sample 256 + 100 = 356 up to, but not including, 512 + 40 = 552. The
    // comparison below is exact, so a ramp at either edge fails, as does losing the gain set in
    // the first block.
    const bool muted = t >= kBlock + 100 && t < 2 * kBlock + 40;
    for (int32_t c = 0; c < 2; ++c) {
      const float want = muted ? 0.0f : inputSample(c, t) * g;
      ASSERT_EQ(out[size_t(t * 2 + c)], want) << "sample " << t << " channel " << c;
    }
  }
}

TEST_F(GainTest, ProcessAllocatesNothing) {
  // One block runs before counting starts, so allocations on first use are not counted. The loop
  // then fills the input by hand, because block() grows a vector and would add to the count.
  block(*driver_, 0);
  alloctest::Scope scope;
  for (int i = 1; i <= 200; ++i) {
    driver_->inputChanges().add(kGain, i % kBlock, (i % 10) / 10.0);
    // Mute flips on every pass, and the modulo keeps both offsets inside the block.
    driver_->inputChanges().add(kMute, (i * 7) % kBlock, double(i % 2));
    for (int32_t c = 0; c < 2; ++c) driver_->buffer(vst3::kInput, 0, c)[0] = 0.5f;
    ASSERT_EQ(driver_->process(kBlock), vst3::kResultOk);
  }
  EXPECT_EQ(scope.count(), 0);
}

TEST_F(GainTest, StateRoundTripRestoresValuesAndSound) {
  ASSERT_TRUE(driver_->inputChanges().add(kGain, 0, 0.25));
  block(*driver_, 0);
  vst3::IEditController* c = controller();
  // The queued change reached the processor; the controller has to be told the same value
  // separately.
  ASSERT_EQ(c->vtbl->setParamNormalized(c, kGain, 0.25), vst3::kResultOk);
  host::ObjectRef<host::MemoryStream> saved = host::MemoryStream::create();
  ASSERT_FALSE(driver_->saveState(saved->stream()));
  const std::vector<float> before = block(*driver_, kBlock);

  // A new instance starts at the default gain, 60 / 72, so finding 0.25 below shows that the state
  // was loaded. Both instances then play the block at frame 256, which makes their outputs
  // comparable.
  std::unique_ptr<host::Driver> other = start();
  host::ObjectRef<host::MemoryStream> in = host::MemoryStream::create(saved->data());
  ASSERT_FALSE(other->loadState(in->stream()));
  vst3::IEditController* oc = other->controller();
  EXPECT_EQ(oc->vtbl->getParamNormalized(oc, kGain), 0.25);
  EXPECT_EQ(oc->vtbl->getParamNormalized(oc, kMute), 0.0);
  EXPECT_EQ(block(*other, kBlock), before);
}

// The editor: a dial and a switch on a 240 x 150 panel, as the host asks
// for it.
TEST_F(GainTest, OffersItsEditorView) {
  vst3::IEditController* c = controller();
  auto* view = c->vtbl->createView(c, "editor");
  ASSERT_NE(view, nullptr);
  vst3::ViewRect r{};
  // The checks from here on are EXPECTs, so a failing one still reaches the release of the view.
  EXPECT_EQ(view->vtbl->getSize(view, &r), vst3::kResultOk);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 150);
  EXPECT_EQ(view->vtbl->isPlatformTypeSupported(view, vst3::kPlatformTypeX11EmbedWindowID),
            vst3::kResultTrue);
  view->vtbl->release(view);
}

}  // namespace
