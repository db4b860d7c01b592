/*
 * Turns a registered class into a live instance: the plug-in makes a processor, a componentImpl
 * takes it over, a componentWrapper takes over that, and the handle table receives the wrapper.
 * CoreCreateHandle picks the class by index and stops at the handle; CoreCreateInstance picks it
 * by id and adds the ABI object. Failure shows as 0 or null, also after a fatal error.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "support/format.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/abi_layer.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "tarnic/instances/host_call_trace.h"

namespace tarnic {

namespace {

// Everything of a new instance but the format layer's object: the handle
// of the registered instance, or 0.
Handle createHandle(const factoryClass& c, EditSink* edits) {
  std::unique_ptr<Processor> processor = c.plugin->CreateProcessor();
  if (!processor) return 0;

  auto impl = std::make_unique<componentImpl>(std::move(processor));
  // Runs before anything is registered, so a failure here only has to return: impl goes out of
  // scope and takes the processor with it.
  if (auto* provider = dynamic_cast<FactoryProgramProvider*>(impl->processor.get())) {
    auto [programs, err] = newFactoryPrograms(*provider, impl->registry());
    if (err) {
      std::string line = support::format("tarnic: %v\n", err.message());
      std::fwrite(line.data(), 1, line.size(), stderr);
      return 0;
    }
    impl->programs = std::move(programs);
  }

  auto wrapper = std::make_unique<componentWrapper>();
  // Raw pointers outlive the moves below, because moving a unique_ptr hands over ownership without
  // relocating the object.
  componentWrapper* w = wrapper.get();
  componentImpl* core = impl.get();
  attachHostCallObserver(*w, core->processor.get());
  w->editSink = edits;
  if (auto* lp = dynamic_cast<LatencyChangeProcessor*>(core->processor.get())) {
    lp->SetLatencyChangeNotifier([w] { notifyLatencyChanged(*w); });
  }
  core->wrapper = w;
  w->component = std::move(impl);

  return registerComponent(std::move(wrapper));
}

}  // namespace

Handle CoreCreateHandle(int32_t classIndex, EditSink* edits) {
  return recoverPanic("CoreCreateHandle", [&]() -> Handle {
    const factoryClassList* list = factoryClasses();
    if (!list || classIndex < 0 || static_cast<size_t>(classIndex) >= list->size()) return 0;
    return createHandle((*list)[static_cast<size_t>(classIndex)], edits);
  }, Handle{0});
}

vst3::IComponent* CoreCreateInstance(const uint8_t* cid) {
  return recoverPanic("CoreCreateInstance", [&]() -> vst3::IComponent* {
    const factoryClassList* list = factoryClasses();
    if (!cid || !list) return nullptr;

    // Reads exactly 16 bytes from cid, so the caller must supply that many.
    std::array<uint8_t, 16> wanted{};
    std::memcpy(wanted.data(), cid, wanted.size());
    const factoryClass* cls = nullptr;
    for (const factoryClass& candidate : *list) {
      if (candidate.cid == wanted) {
        cls = &candidate;
        break;
      }
    }
    if (!cls) return nullptr;
    Handle handle = createHandle(*cls, nullptr);
    if (handle == 0) return nullptr;
    vst3::IComponent* object = abiLayer().createComponent(handle);
    if (object == nullptr) {
      // The instance is already in the table, so it is taken out again; dropping the returned
      // owner destroys it.
      unregisterComponent(handle);
      return nullptr;
    }
    getComponent(handle)->handle = object;
    return object;
  });
}

}  // namespace tarnic
