/*
 * Wraps one plug-in in a small state machine: each call checks state_ first, then calls the
 * plug-in, and moves the state only if the plug-in did not refuse. Calls that belong to the audio
 * thread open an AudioThreadScope, so a plug-in asking the host which thread it is on gets the
 * matching answer. Process turns a ClapProcessCall into the C structs, on the stack and without
 * allocating. Errors wrap one of three fixed values, which tell a host-side refusal from one by
 * the plug-in.
 */
#include "host/clap/clap_instance.h"

#include <cmath>
#include <string>

#include "clap/ext/params.h"
#include "support/format.h"

namespace host {

// Built on first use and then shared, so the error is ready even when asked for during static
// initialisation of another file.
const support::Error& ErrNoSuchPlugin() {
  static const support::Error e = support::newError("no such plug-in in the factory");
  return e;
}
const support::Error& ErrLifecycle() {
  static const support::Error e = support::newError("not legal in this state");
  return e;
}
const support::Error& ErrRefused() {
  static const support::Error e = support::newError("the plug-in refused");
  return e;
}

namespace {

const char* stateName(ClapInstance::State s) {
  switch (s) {
    case ClapInstance::State::Inactive:
      return "inactive";
    case ClapInstance::State::Active:
      return "active";
    case ClapInstance::State::Processing:
      return "processing";
  }
  return "?";
}

// Every slot of the instance record is called by some host path.
bool complete(const clap::plugin* p) {
  return p->init && p->destroy && p->activate && p->deactivate && p->start_processing &&
         p->stop_processing && p->reset && p->process && p->get_extension && p->on_main_thread;
}

}  // namespace

support::Error ClapInstance::Create(const ClapModule& module, std::string_view pluginId,
                                    ClapHost& host, std::unique_ptr<ClapInstance>* out) {
  out->reset();
  // A string_view need not end in NUL, and create_plugin takes a C string, so the id is copied.
  const std::string id(pluginId);
  const clap::plugin_factory* f = module.factory();
  const clap::plugin* p = f->create_plugin(f, host.record(), id.c_str());
  if (p == nullptr) return support::errorf("host: create_plugin(%q): %w", id, ErrNoSuchPlugin());
  if (!complete(p)) {
    // Without destroy the instance cannot even be given back.
    if (p->destroy != nullptr) p->destroy(p);
    return support::errorf("host: %q: %w: a function of the instance is null", id, ErrRefused());
  }
  // Comes before init because the host looks up the plug-in's timer and descriptor tables through
  // the bound pointer, and init may register some.
  host.Bind(p);
  if (!p->init(p)) {
    // Destroy runs while the plug-in is still bound, giving it a last chance to unregister its
    // timers and descriptors; whatever is left at the unbind is counted as a fault.
    p->destroy(p);
    host.Bind(nullptr);
    return support::errorf("host: %q: init: %w", id, ErrRefused());
  }
  out->reset(new ClapInstance(p, host));
  return {};
}

ClapInstance::~ClapInstance() {
  // Each step changes state_, so the next test sees the result: Processing becomes Active here,
  // and the line below then takes Active to Inactive. An instance that is only Active skips this
  // step.
  if (state_ == State::Processing) StopProcessing();
  if (state_ == State::Active) Deactivate();
  plugin_->destroy(plugin_);
  host_.Bind(nullptr);
}

const void* ClapInstance::extension(const char* id) const {
  return plugin_->get_extension(plugin_, id);
}

support::Error ClapInstance::Activate(double sampleRate, uint32_t minFrames, uint32_t maxFrames) {
  if (state_ != State::Inactive) {
    return support::errorf("host: activate while %s: %w", stateName(state_), ErrLifecycle());
  }
  // Written as !(sampleRate > 0) so that NaN, for which every comparison is false, is refused too;
  // isfinite catches infinity. Frames of 64..32 or 0..512 are refused, 1..1 is allowed.
  if (!(sampleRate > 0) || !std::isfinite(sampleRate) || minFrames < 1 || minFrames > maxFrames ||
      maxFrames > INT32_MAX) {
    return support::errorf("host: activate(%g, %d, %d): %w", sampleRate, minFrames, maxFrames,
                           ErrLifecycle());
  }
  if (!plugin_->activate(plugin_, sampleRate, minFrames, maxFrames)) {
    return support::errorf("host: activate: %w", ErrRefused());
  }
  // Reached only when the plug-in agreed; after a refusal the instance stays Inactive and Activate
  // may be tried again. Steady time restarts with each activation.
  state_ = State::Active;
  minFrames_ = minFrames;
  maxFrames_ = maxFrames;
  steadyTime_ = 0;
  return {};
}

support::Error ClapInstance::Deactivate() {
  if (state_ != State::Active) {
    return support::errorf("host: deactivate while %s: %w", stateName(state_), ErrLifecycle());
  }
  plugin_->deactivate(plugin_);
  state_ = State::Inactive;
  return {};
}

support::Error ClapInstance::StartProcessing() {
  if (state_ != State::Active) {
    return support::errorf("host: start_processing while %s: %w", stateName(state_),
                           ErrLifecycle());
  }
  // Opened after the state check and closed on every return, so the thread is the main thread
  // again even when the plug-in refuses. A refusal leaves the state Active, from which Deactivate
  // is still legal.
  ClapHost::AudioThreadScope audio;
  if (!plugin_->start_processing(plugin_)) {
    return support::errorf("host: start_processing: %w", ErrRefused());
  }
  state_ = State::Processing;
  return {};
}

support::Error ClapInstance::StopProcessing() {
  if (state_ != State::Processing) {
    return support::errorf("host: stop_processing while %s: %w", stateName(state_), ErrLifecycle());
  }
  ClapHost::AudioThreadScope audio;
  plugin_->stop_processing(plugin_);
  state_ = State::Active;
  return {};
}

support::Error ClapInstance::Process(const ClapProcessCall& call, ClapProcessResult* result) {
  if (state_ != State::Processing) {
    return support::errorf("host: process while %s: %w", stateName(state_), ErrLifecycle());
  }
  // Both ends are included: after Activate with 32..512, calls of 32 and 512 frames pass and 16 is
  // refused before the plug-in sees it.
  if (call.frames < minFrames_ || call.frames > maxFrames_) {
    return support::errorf("host: process of %d frames outside %d..%d: %w", call.frames, minFrames_,
                           maxFrames_, ErrLifecycle());
  }
  clap::audio_buffer in{};
  // The cast only fits the C struct's type; the pointer array still belongs to the caller and must
  // stay valid for the call.
  in.data32 = const_cast<float**>(call.inputs.data());
  in.channel_count = static_cast<uint32_t>(call.inputs.size());
  in.constant_mask = call.inputConstantMask;
  clap::audio_buffer out{};
  out.data32 = const_cast<float**>(call.outputs.data());
  out.channel_count = static_cast<uint32_t>(call.outputs.size());

  clap::process p{};
  p.steady_time = steadyTime_;
  p.frames_count = call.frames;
  p.transport = call.transport;
  // An empty span becomes a null port list with count 0, not one port with zero channels.
  p.audio_inputs = call.inputs.empty() ? nullptr : &in;
  p.audio_inputs_count = call.inputs.empty() ? 0 : 1;
  p.audio_outputs = call.outputs.empty() ? nullptr : &out;
  p.audio_outputs_count = call.outputs.empty() ? 0 : 1;
  p.in_events = (call.events != nullptr ? call.events : &noEvents_)->input();
  p.out_events = (call.outEvents != nullptr ? call.outEvents : &noOutput_)->output();

  ClapHost::AudioThreadScope audio;
  result->status = plugin_->process(plugin_, &p);
  // Starts at 0 through out{}, so a plug-in that leaves the mask alone reports no constant
  // channel.
  result->outputConstantMask = out.constant_mask;
  // Advances whatever status came back. Three calls of 256 frames see steady times 0, 256 and 512.
  steadyTime_ += call.frames;
  return {};
}

support::Error ClapInstance::Flush(const ClapEventList* in, ClapEventList* out) {
  if (state_ == State::Processing) {
    return support::errorf("host: flush while processing: %w", ErrLifecycle());
  }
  const auto* params = extension<clap::plugin_params>(clap::EXT_PARAMS);
  if (params == nullptr || params->flush == nullptr) {
    return support::errorf("host: flush: no params table: %w", ErrRefused());
  }
  const clap::input_events* inList = (in != nullptr ? in : &noEvents_)->input();
  const clap::output_events* outList = (out != nullptr ? out : &noOutput_)->output();
  // The scope is opened only when active. While inactive, flush is a main-thread call, and an open
  // scope would make the host's main-thread check answer false.
  if (state_ == State::Active) {
    ClapHost::AudioThreadScope audio;
    params->flush(plugin_, inList, outList);
  } else {
    params->flush(plugin_, inList, outList);
  }
  return {};
}

support::Error ClapInstance::Reset() {
  if (state_ == State::Inactive) {
    return support::errorf("host: reset while inactive: %w", ErrLifecycle());
  }
  ClapHost::AudioThreadScope audio;
  // Leaves state_ and the steady time as they were, so processing can go on with the next call.
  plugin_->reset(plugin_);
  return {};
}

}  // namespace host
