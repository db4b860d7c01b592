/*
 * Creates one CLAP instance from the linked entry and drives it by hand through its plug-in
 * record. Construction initialises the entry, creates the plug-in, binds it to the host and calls
 * its init, then activates and starts it if asked; destruction undoes these steps in reverse. The
 * active_ and processing_ flags hold how far the instance got, so teardown skips the steps that
 * were not reached. Calls that belong to the audio thread run inside an AudioThreadScope.
 */
#include "tests/clapbridge/clap_side.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "clapbridge/clap_plugin_instance.h"

namespace claptest {

Entry::Entry() {
  EXPECT_TRUE(clap_entry.init("/nowhere/CorvelLine.clap"));
  factory_ = static_cast<const clap::plugin_factory*>(clap_entry.get_factory(clap::PLUGIN_FACTORY_ID));
}

Entry::~Entry() { clap_entry.deinit(); }

ClapDelay::ClapDelay(const char* id, bool activateNow, const host::ClapHostOptions& options)
    : host_(options) {
  // Sized once for the largest block. process copies into these without resizing, so its `frames`
  // must stay within kMaxBlock (512).
  for (auto& v : in_) v.assign(kMaxBlock, 0.0f);
  for (auto& v : out_) v.assign(kMaxBlock, 0.0f);
  if (entry_.factory() == nullptr) return;
  plugin_ = entry_.factory()->create_plugin(entry_.factory(), host_.record(), id);
  if (plugin_ == nullptr) return;
  // Bound before init, so the host already knows its plug-in should init call back into it.
  host_.Bind(plugin_);
  if (!plugin_->init(plugin_)) {
    // CLAP wants a plug-in destroyed even when its init failed. plugin_ ends up null, which a test
    // can check and which makes the destructor do nothing.
    plugin_->destroy(plugin_);
    host_.Bind(nullptr);
    plugin_ = nullptr;
    return;
  }
  if (activateNow) {
    EXPECT_TRUE(activate());
    EXPECT_TRUE(start());
  }
}

// entry_ is the first member and so is destroyed last: deinit runs once the plug-in and the host
// are gone.
ClapDelay::~ClapDelay() { destroyPlugin(); }

void ClapDelay::destroyPlugin() {
  if (plugin_ == nullptr) return;
  // CLAP allows destroy only on a deactivated plug-in, and deactivate only after processing
  // stopped. Clearing plugin_ at the end makes a second call return at once.
  stop();
  deactivate();
  plugin_->destroy(plugin_);
  host_.Bind(nullptr);
  plugin_ = nullptr;
}

bool ClapDelay::activate() {
  active_ = plugin_->activate(plugin_, 44100, 1, kMaxBlock);
  return active_;
}

void ClapDelay::deactivate() {
  if (!active_) return;
  plugin_->deactivate(plugin_);
  active_ = false;
}

bool ClapDelay::start() {
  host::ClapHost::AudioThreadScope audio;
  processing_ = plugin_->start_processing(plugin_);
  return processing_;
}

void ClapDelay::stop() {
  if (!processing_) return;
  host::ClapHost::AudioThreadScope audio;
  plugin_->stop_processing(plugin_);
  processing_ = false;
}

clap::process_status ClapDelay::process(const float* left, const float* right, uint32_t frames,
                                        const host::ClapEventList* events, std::vector<float>& out,
                                        bool inPlace, uint64_t inputMask) {
  // Working on a copy keeps the caller's samples intact when the plug-in writes in place.
  std::copy(left, left + frames, in_[0].begin());
  std::copy(right, right + frames, in_[1].begin());
  std::fill(out_[0].begin(), out_[0].end(), 0.0f);
  std::fill(out_[1].begin(), out_[1].end(), 0.0f);
  float* inPtrs[2] = {in_[0].data(), in_[1].data()};
  float* outPtrs[2] = {out_[0].data(), out_[1].data()};
  float** outs = inPlace ? inPtrs : outPtrs;
  clap::audio_buffer input{inPtrs, nullptr, 2, 0, inputMask};
  clap::audio_buffer output{outs, nullptr, 2, 0, 0};
  outEvents_->clear();
  clap::process p{};
  // In CLAP, -1 says that no steady time is available.
  p.steady_time = -1;
  p.frames_count = frames;
  p.transport = nullptr;
  p.audio_inputs = &input;
  p.audio_outputs = &output;
  p.audio_inputs_count = 1;
  p.audio_outputs_count = 1;
  p.in_events = (events != nullptr ? events : &noEvents_)->input();
  p.out_events = outEvents_->output();
  clap::process_status status;
  {
    host::ClapHost::AudioThreadScope audio;
    status = plugin_->process(plugin_, &p);
  }
  for (uint32_t i = 0; i < frames; ++i) {
    // Reads through outs, so an in-place result comes from in_. Three frames append six floats: L0
    // R0 L1 R1 L2 R2.
    out.push_back(outs[0][i]);
    out.push_back(outs[1][i]);
  }
  return status;
}

void ClapDelay::flush(const host::ClapEventList* events) {
  outEvents_->clear();
  const clap::input_events* in = (events != nullptr ? events : &noEvents_)->input();
  if (active_) {
    host::ClapHost::AudioThreadScope audio;
    params().flush(plugin_, in, outEvents_->output());
  } else {
    params().flush(plugin_, in, outEvents_->output());
  }
}

void ClapDelay::reset() {
  host::ClapHost::AudioThreadScope audio;
  plugin_->reset(plugin_);
}

void ClapDelay::limitOutput(uint32_t maxEvents) {
  // Replaces the list, so earlier events are gone and a reference taken from output() no longer
  // holds.
  outEvents_ = std::make_unique<host::ClapEventList>(64 * 1024, maxEvents);
}

uintptr_t ClapDelay::handle() const { return clapbridge::instanceOf(plugin_)->handle; }

}  // namespace claptest
