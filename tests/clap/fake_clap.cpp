// A test-only CLAP module built on our declarations, in one variant per
// FAKE_CLAP_VARIANT, each with one fault a host has to survive.
#include <cstdio>
#include <cstring>

#include "clap/clap_plugin.h"
#include "clap/entry.h"
#include "clap/ext/log.h"
#include "clap/ext/params.h"
#include "clap/ext/thread_check.h"
#include "tests/clap/fake_clap.h"

#define FAKE_GOOD 0
#define FAKE_INIT_FAILS 1
#define FAKE_OLD_VERSION 2
#define FAKE_NO_FACTORY 3
#define FAKE_NULL_ENTRY_SLOT 4
#define FAKE_EMPTY_NAME 5
#define FAKE_DUPLICATE_ID 6
#define FAKE_NULL_DESCRIPTOR 7
#define FAKE_NO_ENTRY 8
#define FAKE_OLD_DESCRIPTOR 9
#define FAKE_UNENDED_FEATURES 10

extern "C" __attribute__((visibility("default"))) FakeClapCalls fake_clap_calls;
FakeClapCalls fake_clap_calls;

namespace {

bool initialised = false;

void noteCall() {
  if (!initialised) ++fake_clap_calls.callsWhileDeinitialised;
}

[[maybe_unused]] const char* const effectFeatures[] = {clap::PLUGIN_FEATURE_AUDIO_EFFECT,
                                                       clap::PLUGIN_FEATURE_DELAY,
                                                       clap::PLUGIN_FEATURE_STEREO, nullptr};
const char* const panelFeatures[] = {clap::PLUGIN_FEATURE_AUDIO_EFFECT, nullptr};

#if FAKE_CLAP_VARIANT == FAKE_UNENDED_FEATURES
// 300 entries and no null pointer within the list's expected bound.
struct unendedFeatures {
  const char* list[300];
  constexpr unendedFeatures() : list() {
    for (const char*& f : list) f = "mono";
  }
};
constexpr unendedFeatures unended;
#endif

constexpr clap::version descriptorVersion =
#if FAKE_CLAP_VARIANT == FAKE_OLD_DESCRIPTOR
    clap::version{0, 3, 0};
#else
    clap::VERSION;
#endif

const clap::plugin_descriptor descriptors[2] = {
    {descriptorVersion, "org.example.fake-delay", "Fake Delay", "Example Vendor",
     "https://example.org", "", nullptr, "0.1.0", "A delay that is not there",
#if FAKE_CLAP_VARIANT == FAKE_UNENDED_FEATURES
     unended.list},
#else
     effectFeatures},
#endif
    {clap::VERSION,
#if FAKE_CLAP_VARIANT == FAKE_DUPLICATE_ID
     "org.example.fake-delay",
#else
     "org.example.fake-delay.panel",
#endif
#if FAKE_CLAP_VARIANT == FAKE_EMPTY_NAME
     "",
#else
     "Fake Delay (Panel)",
#endif
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, panelFeatures},
};

uint32_t count(const clap::plugin_factory*) {
  noteCall();
  return 2;
}

const clap::plugin_descriptor* descriptor(const clap::plugin_factory*, uint32_t index) {
  noteCall();
#if FAKE_CLAP_VARIANT == FAKE_NULL_DESCRIPTOR
  if (index == 1) return nullptr;
#endif
  return index < 2 ? &descriptors[index] : nullptr;
}

void record(const char* word) {
  const size_t used = std::strlen(fake_clap_calls.sequence);
  const size_t room = sizeof fake_clap_calls.sequence - used;
  std::snprintf(fake_clap_calls.sequence + used, room, used == 0 ? "%s" : " %s", word);
}

// One instance. The panel plug-in's init fails, so that a host's clean-up
// after a failed init shows.
struct instance {
  clap::plugin plugin;
  const clap::host* host;
  const clap::host_thread_check* threads = nullptr;
  bool initFails;
  bool active = false;
};

instance& of(const clap::plugin* p) { return *static_cast<instance*>(p->plugin_data); }

void onMain(const clap::plugin* p, const char* word) {
  record(word);
  const instance& in = of(p);
  if (in.threads == nullptr) return;
  if (!in.threads->is_main_thread(in.host) || in.threads->is_audio_thread(in.host)) {
    ++fake_clap_calls.wrongThread;
  }
}

void onAudio(const clap::plugin* p, const char* word) {
  record(word);
  const instance& in = of(p);
  if (in.threads == nullptr) return;
  if (in.threads->is_main_thread(in.host) || !in.threads->is_audio_thread(in.host)) {
    ++fake_clap_calls.wrongThread;
  }
}

bool pluginInit(const clap::plugin* p) {
  instance& in = of(p);
  in.threads = static_cast<const clap::host_thread_check*>(
      in.host->get_extension(in.host, clap::EXT_THREAD_CHECK));
  onMain(p, "init");
  const auto* log =
      static_cast<const clap::host_log*>(in.host->get_extension(in.host, clap::EXT_LOG));
  if (log != nullptr) log->log(in.host, clap::LOG_SEVERITY_INFO, "fake: init");
  return !in.initFails;
}
void pluginDestroy(const clap::plugin* p) {
  onMain(p, "destroy");
  --fake_clap_calls.instancesAlive;
  delete &of(p);
}
bool pluginActivate(const clap::plugin* p, double, uint32_t, uint32_t) {
  onMain(p, "activate");
  of(p).active = true;
  return true;
}
void pluginDeactivate(const clap::plugin* p) {
  onMain(p, "deactivate");
  of(p).active = false;
}
bool pluginStart(const clap::plugin* p) {
  onAudio(p, "start");
  return true;
}
void pluginStop(const clap::plugin* p) { onAudio(p, "stop"); }
void pluginReset(const clap::plugin* p) { onAudio(p, "reset"); }
// Halves the input into the output, keeps the input's constant mask and
// sends every input event back; a call without both ports is an error.
clap::process_status pluginProcess(const clap::plugin* p, const clap::process* process) {
  onAudio(p, "process");
  fake_clap_calls.steadyTime = process->steady_time;
  fake_clap_calls.frames = process->frames_count;
  if (process->audio_inputs_count != 1 || process->audio_outputs_count != 1) {
    return clap::PROCESS_ERROR;
  }
  const clap::audio_buffer& in = process->audio_inputs[0];
  clap::audio_buffer& out = process->audio_outputs[0];
  const uint32_t channels =
      in.channel_count < out.channel_count ? in.channel_count : out.channel_count;
  for (uint32_t c = 0; c < channels; ++c) {
    for (uint32_t i = 0; i < process->frames_count; ++i) out.data32[c][i] = in.data32[c][i] * 0.5f;
  }
  out.constant_mask = in.constant_mask;
  const clap::input_events* events = process->in_events;
  for (uint32_t i = 0; i < events->size(events); ++i) {
    process->out_events->try_push(process->out_events, events->get(events, i));
  }
  return clap::PROCESS_CONTINUE;
}
// params: no parameters; flush sends every input event back, and asks the
// host for another flush (from the thread flush runs on, so the host's
// count of requests made on an audio thread shows a flush while active).
uint32_t paramsCount(const clap::plugin*) { return 0; }
bool paramsInfo(const clap::plugin*, uint32_t, clap::param_info*) { return false; }
bool paramsValue(const clap::plugin*, clap::id, double*) { return false; }
bool paramsToText(const clap::plugin*, clap::id, double, char*, uint32_t) { return false; }
bool paramsFromText(const clap::plugin*, clap::id, const char*, double*) { return false; }
void paramsFlush(const clap::plugin* p, const clap::input_events* in,
                 const clap::output_events* out) {
  if (of(p).active) {
    onAudio(p, "flush");
  } else {
    onMain(p, "flush");
  }
  for (uint32_t i = 0; i < in->size(in); ++i) out->try_push(out, in->get(in, i));
  const clap::host* h = of(p).host;
  const auto* hostParams =
      static_cast<const clap::host_params*>(h->get_extension(h, clap::EXT_PARAMS));
  if (hostParams != nullptr) hostParams->request_flush(h);
}
const clap::plugin_params params = {paramsCount,  paramsInfo,     paramsValue,
                                    paramsToText, paramsFromText, paramsFlush};

const void* pluginExtension(const clap::plugin*, const char* id) {
  return clap::idIs(id, clap::EXT_PARAMS) ? &params : nullptr;
}
void pluginOnMainThread(const clap::plugin* p) { onMain(p, "on_main_thread"); }

const clap::plugin* create(const clap::plugin_factory*, const clap::host* host, const char* id) {
  noteCall();
  // No host call here: that starts with init.
  const clap::plugin_descriptor* d = nullptr;
  for (const clap::plugin_descriptor& each : descriptors) {
    if (clap::idIs(id, each.id)) d = &each;
  }
  if (d == nullptr || host == nullptr) return nullptr;
  auto* in = new instance{
      {d, nullptr, pluginInit, pluginDestroy, pluginActivate, pluginDeactivate, pluginStart,
       pluginStop, pluginReset, pluginProcess, pluginExtension, pluginOnMainThread},
      host,
      nullptr,
      d == &descriptors[1]};
  in->plugin.plugin_data = in;
  record("create");
  ++fake_clap_calls.instancesAlive;
  return &in->plugin;
}

[[maybe_unused]] const clap::plugin_factory factory = {count, descriptor, create};

[[maybe_unused]] bool init(const char* path) {
  ++fake_clap_calls.init;
  std::strncpy(fake_clap_calls.initPath, path != nullptr ? path : "",
               sizeof fake_clap_calls.initPath - 1);
  initialised = FAKE_CLAP_VARIANT != FAKE_INIT_FAILS;
  return initialised;
}

[[maybe_unused]] void deinit() {
  noteCall();
  ++fake_clap_calls.deinit;
  initialised = false;
}

[[maybe_unused]] const void* getFactory(const char* id) {
  noteCall();
  if (!clap::idIs(id, clap::PLUGIN_FACTORY_ID)) {
    ++fake_clap_calls.otherFactoryRequests;
    return nullptr;
  }
  ++fake_clap_calls.factoryRequests;
  return FAKE_CLAP_VARIANT == FAKE_NO_FACTORY ? nullptr : &factory;
}

}  // namespace

#if FAKE_CLAP_VARIANT != FAKE_NO_ENTRY
constexpr clap::version entryVersion =
#if FAKE_CLAP_VARIANT == FAKE_OLD_VERSION
    clap::version{0, 9, 0};
#else
    clap::VERSION;
#endif

extern "C" const clap::plugin_entry clap_entry = {
    entryVersion,
    init,
    deinit,
#if FAKE_CLAP_VARIANT == FAKE_NULL_ENTRY_SLOT
    nullptr,
#else
    getFactory,
#endif
};
#endif
