// Life cycle of one instance: instantiate makes the core instance and
// sizes everything the run needs; activate sets up processing for the
// block length the host names (its options) and turns processing on;
// deactivate and cleanup undo that. Calls out of order do nothing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "framework/bus/configuration.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "lv2/atom/atom.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/options/options.h"
#include "lv2/state/state.h"
#include "lv2bridge/lv2_classes.h"
#include "lv2bridge/lv2_description.h"
#include "lv2bridge/lv2_features.h"
#include "lv2bridge/lv2_instance.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/processor_interfaces.h"

namespace lv2bridge {

const void* describeExtension();  // lv2_turtle.cpp

tarnic::componentImpl* coreOf(const instance& inst) {
  return tarnic::implOf(tarnic::getComponent(inst.handle));
}

namespace {

// The host's maximum block length (or its nominal one) from its options;
// 0 when it names neither.
int32_t blockLengthOption(const LV2_Options_Option* options, LV2_URID_Map* map) {
  // Option keys and types arrive as numbers from the host's own map, so without the map none can
  // be recognised.
  if (options == nullptr || map == nullptr) return 0;
  const LV2_URID maxKey = map->map(map->handle, LV2_BUF_SIZE__maxBlockLength);
  const LV2_URID nominalKey = map->map(map->handle, LV2_BUF_SIZE__nominalBlockLength);
  const LV2_URID intType = map->map(map->handle, LV2_ATOM__Int);
  int32_t max = 0, nominal = 0;
  // The list ends at an entry with key 0 and a null value; an entry with just one of the two is
  // still looked at.
  for (const LV2_Options_Option* o = options; o->key != 0 || o->value != nullptr; ++o) {
    // Type and size are both checked before the copy below, which reads exactly four bytes from
    // the host's pointer.
    if (o->context != LV2_OPTIONS_INSTANCE || o->type != intType || o->value == nullptr ||
        o->size != sizeof(int32_t)) {
      continue;
    }
    int32_t v = 0;
    std::memcpy(&v, o->value, sizeof v);
    if (o->key == maxKey) max = v;
    if (o->key == nominalKey) nominal = v;
  }
  // Decided after the loop, so the order of the options does not matter: maximum 1024 with nominal
  // 256 gives 1024, nominal 256 alone gives 256. Zero or negative values count as not named.
  if (max > 0) return max;
  return nominal > 0 ? nominal : 0;
}

instance* instanceOf(LV2_Handle handle) { return static_cast<instance*>(handle); }

}  // namespace

LV2_Handle instantiate(const LV2_Descriptor* descriptor, double rate, const char*,
                       const LV2_Feature* const* features) {
  const int32_t classIndex = classIndexOf(descriptor);
  auto* map = static_cast<LV2_URID_Map*>(const_cast<void*>(featureData(features, LV2_URID__map)));
  // Tested before a core handle exists, so there is nothing to undo. !(rate > 0) turns away NaN as
  // well as zero and negative rates, and isfinite turns away infinity.
  if (classIndex < 0 || !(rate > 0) || !std::isfinite(rate) || map == nullptr ||
      map->map == nullptr) {
    return nullptr;
  }
  const tarnic::Handle handle = tarnic::CoreCreateHandle(classIndex);
  if (handle == 0) return nullptr;
  // The unique_ptr frees the instance only. The core handle is not tied to it, so each failure
  // return from here on releases the handle itself.
  std::unique_ptr<instance> inst(new (std::nothrow) instance);
  if (inst == nullptr) {
    tarnic::CoreReleaseComponent(handle);
    return nullptr;
  }
  inst->handle = handle;
  inst->classIndex = classIndex;
  inst->sampleRate = rate;
  inst->map = map;
  tarnic::componentImpl* c = coreOf(*inst);
  const bool ok =
      c != nullptr &&
      tarnic::recoverPanic(
          "lv2 instantiate",
          [&] {
            // A true result from the core's calls means failure, here and in activate.
            if (c->Initialize(nullptr)) return false;
            // LV2 has no bus activation: every audio bus is in use.
            if (bus::Configuration* buses = c->busConfig.load()) {
              for (bus::Direction d : {bus::Direction::Input, bus::Direction::Output}) {
                const int32_t n = buses->GetBusCount(bus::MediaType::Audio, d);
                for (int32_t i = 0; i < n; ++i) {
                  (void)buses->SetBusActive(bus::MediaType::Audio, d, i, true);
                }
              }
            }
            inst->layout = layoutOf(*c->processor);
            param::Registry* reg = c->registry();
            for (uint32_t id : inst->layout.parameterIds) {
              // parameters must match layout.parameterIds entry for entry, since run pairs
              // parameter i with port firstControl() + i. An id that cannot be found therefore
              // fails the whole call instead of being skipped.
              param::Parameter* p = reg ? reg->Get(id) : nullptr;
              if (p == nullptr) return false;
              inst->parameters.push_back(p);
            }
            const size_t controls = inst->parameters.size();
            // Two inputs, two outputs and three parameters put the latency port at 7 and make 8
            // entries, so run can index any port of the layout without a range check.
            inst->ports.assign(inst->layout.portCount(), nullptr);
            // run compares bit patterns, and NaN differs from any finite value, so the first run
            // applies every connected control port unless a state restore came before it.
            inst->lastSeen.assign(controls, std::numeric_limits<float>::quiet_NaN());
            // run adds at most one change per control port, so this capacity is enough and its
            // emplace_back never allocates.
            inst->changes.reserve(controls);
            // An answer of 0 leaves maxBlock at kDefaultMaxBlock; a host naming 100000 gets 65536.
            const int32_t block = blockLengthOption(
                static_cast<const LV2_Options_Option*>(featureData(features, LV2_OPTIONS__options)),
                map);
            // Longer runs are cut into pieces anyway: a huge length named
            // by the host costs no huge buffers.
            if (block > 0) inst->maxBlock = std::min(block, kMaxSetupBlock);
            inst->stateKey = map->map(map->handle, kStateKeyURI);
            inst->chunkType = map->map(map->handle, LV2_ATOM__Chunk);
            // A map answers 0 when it cannot give a number. Saving and restoring state rest on
            // both values, so the instance is refused without them.
            return inst->stateKey != 0 && inst->chunkType != 0;
          },
          false);
  if (!ok) {
    tarnic::CoreReleaseComponent(handle);
    return nullptr;
  }
  return inst.release();
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
  instance* inst = instanceOf(handle);
  // Ports past the layout are ignored. A null data pointer is stored as it is, and run then treats
  // the port as not connected.
  if (inst == nullptr || port >= inst->ports.size()) return;
  inst->ports[port] = static_cast<float*>(data);
}

void activate(LV2_Handle handle) {
  instance* inst = instanceOf(handle);
  if (inst == nullptr || inst->active) return;
  tarnic::componentImpl* c = coreOf(*inst);
  if (c == nullptr) return;
  inst->active = tarnic::recoverPanic(
      "lv2 activate",
      [&] {
        const size_t block = static_cast<size_t>(inst->maxBlock);
        // One silent block serves all unconnected inputs, while scratch holds a separate stretch
        // per channel: with maxBlock 4096, channel 2 writes from offset 8192. run cuts its pieces
        // to maxBlock, so these sizes and the setup below must use the same value.
        inst->silence.assign(block, 0.0f);
        inst->scratch.assign(block * kMaxChannels, 0.0f);
        tarnic::processSetup setup;
        setup.processMode = 0;
        setup.symbolicSampleSize = vst3::kSample32;
        setup.maxSamplesPerBlock = inst->maxBlock;
        setup.sampleRate = inst->sampleRate;
        if (c->SetupProcessing(&setup)) return false;
        if (c->SetActive(true)) return false;
        // SetActive has succeeded by now, so it is taken back before giving up. active then stays
        // false, and run writes silence.
        if (c->SetProcessing(true)) {
          (void)c->SetActive(false);
          return false;
        }
        const int32_t latency = c->processor->GetLatencySamples();
        // Read once the core is set up and processing; a negative answer counts as 0. run copies
        // this value to the latency port, so it stands until the next activate.
        inst->latency = latency > 0 ? static_cast<uint32_t>(latency) : 0;
        return true;
      },
      false);
}

void deactivate(LV2_Handle handle) {
  instance* inst = instanceOf(handle);
  if (inst == nullptr || !inst->active) return;
  if (tarnic::componentImpl* c = coreOf(*inst)) {
    tarnic::recoverPanic("lv2 deactivate", [&] {
      (void)c->SetProcessing(false);
      (void)c->SetActive(false);
    });
  }
  // Cleared even when the core could not be found, so a later activate starts afresh.
  inst->active = false;
}

void cleanup(LV2_Handle handle) {
  instance* inst = instanceOf(handle);
  if (inst == nullptr) return;
  // A host that skipped deactivate still ends with processing off.
  deactivate(handle);
  // Comes after deactivate, which still looks the core up through this handle, and before the
  // delete, because the handle is read from the instance.
  tarnic::CoreReleaseComponent(inst->handle);
  delete inst;
}

const void* extensionData(const char* uri) {
  if (uri == nullptr) return nullptr;
  if (std::strcmp(uri, LV2_STATE__interface) == 0) return stateInterface();
  if (std::strcmp(uri, kDescriptionURI) == 0) return describeExtension();
  return nullptr;
}

}  // namespace lv2bridge
