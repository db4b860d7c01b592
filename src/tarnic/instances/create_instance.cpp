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

vst3::IComponent* CoreCreateInstance(const uint8_t* cid) {
  return recoverPanic("CoreCreateInstance", [&]() -> vst3::IComponent* {
    const factoryClassList* list = factoryClasses();
    if (!cid || !list) return nullptr;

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

    std::unique_ptr<Processor> processor = cls->plugin->CreateProcessor();
    if (!processor) return nullptr;

    auto impl = std::make_unique<componentImpl>(std::move(processor));
    if (auto* provider = dynamic_cast<FactoryProgramProvider*>(impl->processor.get())) {
      auto [programs, err] = newFactoryPrograms(*provider, impl->registry());
      if (err) {
        std::string line = support::format("tarnic: %v\n", err.message());
        std::fwrite(line.data(), 1, line.size(), stderr);
        return nullptr;
      }
      impl->programs = std::move(programs);
    }

    auto wrapper = std::make_unique<componentWrapper>();
    componentWrapper* w = wrapper.get();
    componentImpl* core = impl.get();
    attachHostCallObserver(*w, core->processor.get());
    if (auto* lp = dynamic_cast<LatencyChangeProcessor*>(core->processor.get())) {
      lp->SetLatencyChangeNotifier([w] { notifyLatencyChanged(*w); });
    }
    core->wrapper = w;
    w->component = std::move(impl);

    Handle handle = registerComponent(std::move(wrapper));
    vst3::IComponent* object = abiLayer().createComponent(handle);
    if (object == nullptr) {
      unregisterComponent(handle);
      return nullptr;
    }
    w->handle = object;
    return object;
  });
}

}  // namespace tarnic
