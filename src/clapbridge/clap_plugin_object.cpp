// Life cycle of one instance, checked against the rules before the core
// sees a call: init once, activate only initialised and inactive, start
// processing only active, destroy only inactive. A call the rules forbid
// does nothing (and answers false where it can answer).
#include <cstring>
#include <memory>
#include <new>

#include "clap/ext/audio_ports.h"
#include "clap/ext/params.h"
#include "clapbridge/clap_plugin_instance.h"
#include "clapbridge/clap_plugin_object.h"
#include "framework/bus/configuration.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/processor_interfaces.h"

namespace clapbridge {

// createPlugin stored the instance's address in plugin_data, so the cast only takes it back. Every
// entry point below starts here and tests the result for null.
instance* instanceOf(const clap::plugin* plugin) {
  return plugin != nullptr ? static_cast<instance*>(plugin->plugin_data) : nullptr;
}

// The core is looked up from the handle at each call and the record keeps no pointer to it, so
// callers have to test for null each time.
tarnic::componentImpl* coreOf(const instance& inst) {
  return tarnic::implOf(tarnic::getComponent(inst.handle));
}

tarnic::componentImpl* coreOf(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  return inst ? coreOf(*inst) : nullptr;
}

// One flag covers every kind of misuse: after a wrong-thread message, a later destroy while active
// logs nothing. The flag is set before the host's log runs, so a call that comes back in from
// there stays silent. Without a log table it stays unset.
void logMisuse(instance& inst, const char* what) {
  if (inst.misuseLogged || inst.log == nullptr || inst.log->log == nullptr) return;
  inst.misuseLogged = true;
  inst.log->log(inst.host, clap::LOG_SEVERITY_HOST_MISBEHAVING, what);
}

bool onMainThread(instance& inst, const char* what) {
  const clap::host_thread_check* tc = inst.threadCheck;
  if (tc == nullptr || tc->is_main_thread == nullptr || tc->is_main_thread(inst.host)) return true;
  logMisuse(inst, what);
  return false;
}

bool onAudioThread(const instance& inst) {
  const clap::host_thread_check* tc = inst.threadCheck;
  return tc == nullptr || tc->is_audio_thread == nullptr || tc->is_audio_thread(inst.host);
}

namespace {

// The id and T must name the same extension, since the cast from the host's untyped pointer cannot
// check it. An extension the host lacks comes back as null, which the users of the table test for.
template <class T>
const T* hostExtension(const clap::host* host, const char* id) {
  if (host->get_extension == nullptr) return nullptr;
  return static_cast<const T*>(host->get_extension(host, id));
}

// The thread-check and log tables are fetched before the thread test because that test works
// through them; with both still null it would pass on any thread. A failed init leaves initialized
// false, so activate keeps refusing and init may be called again.
bool pluginInit(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || inst->initialized) return false;
  inst->threadCheck = hostExtension<clap::host_thread_check>(inst->host, clap::EXT_THREAD_CHECK);
  inst->log = hostExtension<clap::host_log>(inst->host, clap::EXT_LOG);
  inst->edits.setHost(inst->host, hostExtension<clap::host_params>(inst->host, clap::EXT_PARAMS));
  if (!onMainThread(*inst, "init called off the main thread")) return false;
  tarnic::componentImpl* c = coreOf(*inst);
  if (c == nullptr) return false;
  const bool ok = tarnic::recoverPanic(
      "clap init",
      [&] {
        // The core's calls convert to true on failure, hence the early return here and the negated
        // results in activate and start_processing.
        if (c->Initialize(nullptr)) return false;
        // CLAP has no bus activation: every audio port is always in use.
        if (bus::Configuration* buses = c->busConfig.load(std::memory_order_acquire)) {
          for (bus::Direction d : {bus::Direction::Input, bus::Direction::Output}) {
            const int32_t n = buses->GetBusCount(bus::MediaType::Audio, d);
            for (int32_t i = 0; i < n; ++i)
              (void)buses->SetBusActive(bus::MediaType::Audio, d, i, true);
          }
        }
        return true;
      },
      false);
  // The editor probe needs a core that has been initialised, so it is skipped when that failed.
  if (ok) guiInit(*inst);
  inst->initialized = ok;
  return ok;
}

void pluginDestroy(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr) return;
  // A host that destroys with the editor still open: it closes first.
  guiDestroy(*inst);
  if (inst->active) {
    // Destroy while active breaks the rules; the instance ends anyway, as
    // nothing else would free it.
    logMisuse(*inst, "destroy called while active");
    tarnic::componentImpl* c = coreOf(*inst);
    if (c != nullptr) {
      tarnic::recoverPanic("clap destroy", [&] {
        (void)c->SetProcessing(false);
        (void)c->SetActive(false);
      });
    }
  }
  // The core holds inst->edits as its edit sink and program-load listener, so it is released while
  // the record still exists. Deleting the record first would leave the core with pointers into
  // freed memory.
  tarnic::CoreReleaseComponent(inst->handle);
  delete inst;
}

bool pluginActivate(const clap::plugin* plugin, double sample_rate, uint32_t min_frames,
                    uint32_t max_frames) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || !inst->initialized || inst->active) return false;
  if (!onMainThread(*inst, "activate called off the main thread")) return false;
  // Written as a negated comparison so that a NaN rate is refused too. Frames 1 to 512 pass, while
  // a minimum of 0, or 64 with a maximum of 32, is refused. The upper limit keeps the cast to
  // int32_t below from overflowing.
  if (!(sample_rate > 0) || min_frames < 1 || max_frames < min_frames ||
      max_frames > static_cast<uint32_t>(INT32_MAX)) {
    return false;
  }
  tarnic::componentImpl* c = coreOf(*inst);
  if (c == nullptr) return false;
  const bool ok = tarnic::recoverPanic(
      "clap activate",
      [&] {
        tarnic::processSetup setup;
        setup.processMode = 0;
        setup.symbolicSampleSize = vst3::kSample32;
        setup.maxSamplesPerBlock = static_cast<int32_t>(max_frames);
        setup.sampleRate = sample_rate;
        if (c->SetupProcessing(&setup)) return false;
        return !c->SetActive(true);
      },
      false);
  if (!ok) return false;
  // State changes only after the core accepted both calls, so a refused activate leaves the
  // instance inactive and the host may try again.
  inst->active = true;
  inst->sampleRate = sample_rate;
  inst->silentFrames = 0;
  return true;
}

void pluginDeactivate(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || !inst->active) return;
  if (!onMainThread(*inst, "deactivate called off the main thread")) return;
  tarnic::componentImpl* c = coreOf(*inst);
  if (c != nullptr) {
    tarnic::recoverPanic("clap deactivate", [&] {
      // A host that skipped stop_processing still ends with processing off.
      if (inst->processing.exchange(false)) (void)c->SetProcessing(false);
      (void)c->SetActive(false);
    });
  }
  // Cleared even when the core is gone or its calls failed, so the host can still go on to
  // activate again or destroy.
  inst->active = false;
}

bool pluginStartProcessing(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || !inst->active || inst->processing.load()) return false;
  if (!onAudioThread(*inst)) return false;
  tarnic::componentImpl* c = coreOf(*inst);
  if (c == nullptr) return false;
  const bool ok = tarnic::recoverPanic(
      "clap start_processing", [&] { return !c->SetProcessing(true); }, false);
  // Raised only once the core has agreed. From here paramsFlush returns without touching the
  // registry, as parameter events now come with the process block.
  if (ok) inst->processing.store(true);
  return ok;
}

void pluginStopProcessing(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || !inst->processing.load()) return;
  if (!onAudioThread(*inst)) return;
  tarnic::componentImpl* c = coreOf(*inst);
  if (c != nullptr)
    tarnic::recoverPanic("clap stop_processing", [&] { (void)c->SetProcessing(false); });
  // Lowered after the core has left processing, so until then a flush still does nothing. It is
  // lowered without a core as well, or start_processing would keep refusing.
  inst->processing.store(false);
}

// The processor's reset when it has one (the values stay); one without
// keeps its state. Off the audio thread it could run beside process.
void pluginReset(const clap::plugin* plugin) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || !inst->active || !onAudioThread(*inst)) return;
  // Silence counted before the reset must not count towards PROCESS_SLEEP after it.
  inst->silentFrames = 0;
  (void)tarnic::CoreAudioReset(inst->handle);
}

const void* pluginGetExtension(const clap::plugin* plugin, const char* id) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || id == nullptr) return nullptr;
  return extensionTable(*inst, id);
}

void pluginOnMainThread(const clap::plugin*) {}

}  // namespace

// The returned record is a member of the heap instance, so its address stays valid until
// pluginDestroy deletes the whole. The host is only stored here; its extension tables are asked
// for in pluginInit.
const clap::plugin* createPlugin(const clap::host* host, const clap::plugin_descriptor* desc,
                                 int32_t classIndex) {
  auto* inst = new (std::nothrow) instance;
  if (inst == nullptr) return nullptr;
  // The core gets the address of edits before attach has sized it, because attach needs the
  // registry that only exists once the core does.
  const tarnic::Handle handle = tarnic::CoreCreateHandle(classIndex, &inst->edits);
  if (handle == 0) {
    delete inst;
    return nullptr;
  }
  inst->host = host;
  inst->handle = handle;
  // Guarded because attach may throw on allocation. It runs before setListener, so the first
  // program load reported finds the per-parameter arrays in place.
  const bool attached = tarnic::recoverPanic(
      "clap create_plugin",
      [&] {
        tarnic::componentImpl* c = coreOf(*inst);
        if (c == nullptr) return false;
        tarnic::factoryPrograms* programs = c->programs.get();
        // The id 0 passed without programs is only a filler; the flag beside it tells edits
        // whether there is a selector to leave out.
        inst->edits.attach(c->registry(), programs != nullptr ? programs->parameterID() : 0,
                           programs != nullptr);
        if (programs != nullptr) programs->setListener(&inst->edits);
        return true;
      },
      false);
  if (!attached) {
    tarnic::CoreReleaseComponent(handle);
    delete inst;
    return nullptr;
  }
  inst->classIndex = classIndex;
  // Filled by position, so the entries must keep the field order of clap::plugin. The second one
  // is the plugin_data that instanceOf reads.
  inst->plugin = clap::plugin{desc,
                              inst,
                              pluginInit,
                              pluginDestroy,
                              pluginActivate,
                              pluginDeactivate,
                              pluginStartProcessing,
                              pluginStopProcessing,
                              pluginReset,
                              processEntry,
                              pluginGetExtension,
                              pluginOnMainThread};
  return &inst->plugin;
}

}  // namespace clapbridge
