/*
 * Registers the real delay processor under a test class and runs it block by block with host data
 * built once. The constructor takes the instance through initialize, setupProcessing, setActive
 * and setProcessing, then points the process data at members of the same object, which must
 * therefore stay where it was built. Each step refills the change and event lists and calls
 * process again on that data.
 */
#include "tests/component/delay_instance.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/param/registry.h"
#include "plugins/corvel-line/processor.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/class_registry.h"

namespace comptest {
namespace {

class delayPlugin : public tarnic::Plugin {
 public:
  tarnic::Info GetInfo() const override { return {"test.delay", "Delay", "1.0", "Test", "Fx"}; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override {
    return corvelline::NewProcessor(false);
  }
};

// The class is registered on the first call, by the static's initialiser; later instances reuse
// its id, so several tests can run in one process.
std::array<uint8_t, 16> delayClass() {
  static std::array<uint8_t, 16> cid = [] {
    auto p = std::make_shared<delayPlugin>();
    EXPECT_FALSE(tarnic::RegisterClasses({p}));
    return p->GetInfo().UID();
  }();
  return cid;
}

}  // namespace

running::running()
    : instance(delayClass()),
      block(kBlock),
      changes(host::ParameterChanges::create(16, 16)),
      events(host::EventList::create(16)) {
  EXPECT_EQ(comp->vtbl->initialize(comp, nullptr), 0);
  vst3::ProcessSetup s{vst3::kRealtime, vst3::kSample32, kBlock, 48000};
  EXPECT_EQ(audio->vtbl->setupProcessing(audio, &s), 0);
  EXPECT_EQ(comp->vtbl->setActive(comp, 1), 0);
  EXPECT_EQ(audio->vtbl->setProcessing(audio, 1), 0);
  data.numSamples = kBlock;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &block.inBus;
  data.outputs = &block.outBus;
  data.inputParameterChanges = changes->changes();
  data.inputEvents = events->list();
  data.processContext = &pc;
  pc.state = vst3::ProcessContext::kPlaying | vst3::ProcessContext::kTempoValid |
             vst3::ProcessContext::kProjectTimeMusicValid;
  pc.tempo = 120;
}

vst3::tresult running::step(int i) {
  changes->clear();
  changes->add(1, 10, (i % 100) / 100.0);
  // Odd steps write 0.5 + 0.25 = 0.75 and even ones 0.5, so a run that ends on step 21 leaves
  // parameter 4 at 0.75.
  changes->add(4, 100, 0.5 + (i % 2) * 0.25);
  changes->add(0, 300, (i % 50) / 44100.0);
  // Steps 10, 20 and 30 give 0.5, 1 and 0, then the cycle repeats.
  if (i % 10 == 0) changes->add(5, 200, (i / 10 % 3) / 2.0);
  events->clear();
  vst3::Event on{};
  on.sampleOffset = i % kBlock;
  on.type = vst3::Event::kNoteOnEvent;
  on.noteOn.pitch = 60;
  on.noteOn.velocity = 0.5f;
  events->add(on);
  on.sampleOffset = 400;
  on.type = vst3::Event::kNoteOffEvent;
  events->add(on);
  pc.projectTimeSamples += kBlock;
  return audio->vtbl->process(audio, &data);
}

param::Registry* running::registry() const { return core()->registry(); }

}  // namespace comptest
