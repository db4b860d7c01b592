#include "tarnic/format_layer/abi_layer.h"

#include <atomic>

namespace tarnic {
namespace {

vst3::IComponent* noComponent(Handle) { return nullptr; }
vst3::tresult noResize(vst3::IPlugView*, const vst3::ViewRect&) { return vst3::kResultFalse; }
vst3::ITimerHandler* noTimer(vst3::IPlugView*, Handle, uint64_t) { return nullptr; }
void noStop(vst3::ITimerHandler*) {}

constexpr AbiLayer neutralLayer{noComponent, noResize, noTimer, noStop};

// Constant-initialised, so a layer installing itself from a static
// initialiser never finds it unset.
std::atomic<const AbiLayer*> installed{&neutralLayer};

}  // namespace

void installAbiLayer(const AbiLayer& layer) { installed.store(&layer, std::memory_order_release); }

const AbiLayer& abiLayer() { return *installed.load(std::memory_order_acquire); }

}  // namespace tarnic
