// The built bundle loaded once per test suite through host::Module, and an
// instance of its main class held by its three faces: the delay as a host
// meets it, driven through the standard interfaces only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/memory_stream.h"
#include "host/module.h"
#include "tests/component/host_fakes.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/factory_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace comptest {

// Tests of a suite share one loaded module, while each make() gives a fresh instance, so parameter
// and delay state does not carry over between instances.
class DelayBundle : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &module_);
    ASSERT_FALSE(err) << err.message();
  }
  // Instances run code from the bundle, so each one must be released before this point; holding
  // them in a test's local unique_ptr ensures that.
  static void TearDownTestSuite() { module_.reset(); }

  // Ends the test here when there is no module, before make() would go through a null pointer.
  void SetUp() override { ASSERT_TRUE(module_); }

  // A new instance of the main class with its three faces.
  struct delay {
    vst3::IComponent* comp = nullptr;
    vst3::IAudioProcessor* audio = nullptr;
    vst3::IEditController* ctrl = nullptr;
    // createInstance and the two queryInterface calls in make() each hand out a reference, so each
    // face is released once. The cast works because every VST3 interface table begins with the
    // FUnknown methods. Faces that were never set are skipped.
    ~delay() {
      for (void* f :
           {static_cast<void*>(ctrl), static_cast<void*>(audio), static_cast<void*>(comp)}) {
        if (f) static_cast<vst3::FUnknown*>(f)->vtbl->release(f);
      }
    }
    // initialize, stereo arrangement, setupProcessing, setActive(true) and,
    // when `processing`, setProcessing(true).
    void start(int32_t block, bool processing = true) {
      ASSERT_EQ(comp->vtbl->initialize(comp, nullptr), 0);
      // One bit per speaker: 0x1 left plus 0x2 right.
      uint64_t stereo = 0x3;
      ASSERT_EQ(audio->vtbl->setBusArrangements(audio, &stereo, 1, &stereo, 1), 0);
      // `block` is the largest frame count a later process call may use, at 48000 Hz.
      vst3::ProcessSetup s{vst3::kRealtime, vst3::kSample32, block, 48000};
      ASSERT_EQ(audio->vtbl->setupProcessing(audio, &s), 0);
      ASSERT_EQ(comp->vtbl->setActive(comp, 1), 0);
      if (processing) {
        ASSERT_EQ(audio->vtbl->setProcessing(audio, 1), 0);
      }
    }
    vst3::tresult process(stereoBlock& b, int32_t frames, vst3::IParameterChanges* changes,
                          int32_t sampleSize = vst3::kSample32) {
      // Zeroed, so what is not set below, such as events, output changes and context, reaches the
      // effect as null.
      vst3::ProcessData d{};
      d.symbolicSampleSize = sampleSize;
      d.numSamples = frames;
      d.numInputs = 1;
      d.numOutputs = 1;
      d.inputs = &b.inBus;
      d.outputs = &b.outBus;
      d.inputParameterChanges = changes;
      return audio->vtbl->process(audio, &d);
    }
    // Passes the caller's data untouched, for bus layouts the overload above cannot express.
    vst3::tresult process(vst3::ProcessData& d) { return audio->vtbl->process(audio, &d); }
    std::vector<uint8_t> state() {
      auto s = host::MemoryStream::create();
      EXPECT_EQ(comp->vtbl->getState(comp, s->stream()), 0);
      return s->data();
    }
  };

  std::unique_ptr<delay> make() {
    auto d = std::make_unique<delay>();
    vst3::IPluginFactory* f = module_->factory();
    void* obj = nullptr;
    // Asks for the component face of the first class listed; the other two faces are then queried
    // from that same object.
    EXPECT_EQ(f->vtbl->createInstance(f, module_->classes().at(0).cid.data(),
                                      vst3::IComponent_iid.bytes, &obj),
              0);
    d->comp = static_cast<vst3::IComponent*>(obj);
    d->comp->vtbl->queryInterface(d->comp, vst3::IAudioProcessor_iid.bytes, &obj);
    d->audio = static_cast<vst3::IAudioProcessor*>(obj);
    d->comp->vtbl->queryInterface(d->comp, vst3::IEditController_iid.bytes, &obj);
    d->ctrl = static_cast<vst3::IEditController*>(obj);
    return d;
  }

  // inline lets the header define it for several test files. Suites derived from this class use
  // the same pointer in turn, each loading and dropping its own module.
  static inline std::unique_ptr<host::Module> module_;
};

}  // namespace comptest
