// The state interface: the component state's bytes, the same the VST3
// component writes (program bank included), stored as one chunk property,
// so a session saved in one format loads in the other. A restore applies
// the bytes whole or not at all, and the next run keeps the restored values
// until the host moves a control port.
#include <cstdint>
#include <span>
#include <vector>

#include "lv2/state/state.h"
#include "lv2bridge/lv2_instance.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace lv2bridge {
namespace {

LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                      uint32_t, const LV2_Feature* const*) {
  auto* inst = static_cast<instance*>(handle);
  tarnic::componentImpl* c = inst ? coreOf(*inst) : nullptr;
  if (c == nullptr || store == nullptr) return LV2_STATE_ERR_UNKNOWN;
  return tarnic::recoverPanic(
      "lv2 state save",
      [&] {
        std::vector<uint8_t> bytes;
        if (c->GetState(bytes)) return LV2_STATE_ERR_UNKNOWN;
        return store(state, inst->stateKey, bytes.data(), bytes.size(), inst->chunkType,
                     LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
      },
      LV2_STATE_ERR_UNKNOWN);
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle state, uint32_t, const LV2_Feature* const*) {
  auto* inst = static_cast<instance*>(handle);
  tarnic::componentImpl* c = inst ? coreOf(*inst) : nullptr;
  if (c == nullptr || retrieve == nullptr) return LV2_STATE_ERR_UNKNOWN;
  size_t size = 0;
  uint32_t type = 0, flags = 0;
  const void* data = retrieve(state, inst->stateKey, &size, &type, &flags);
  if (data == nullptr) return LV2_STATE_ERR_NO_PROPERTY;
  if (type != inst->chunkType) return LV2_STATE_ERR_BAD_TYPE;
  return tarnic::recoverPanic(
      "lv2 state restore",
      [&] {
        const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(data), size);
        if (c->SetState(bytes)) return LV2_STATE_ERR_UNKNOWN;
        inst->adoptPorts.store(true, std::memory_order_release);
        return LV2_STATE_SUCCESS;
      },
      LV2_STATE_ERR_UNKNOWN);
}

const LV2_State_Interface table = {save, restore};

}  // namespace

const void* stateInterface() { return &table; }

}  // namespace lv2bridge
