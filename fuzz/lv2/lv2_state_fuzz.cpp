// The LV2 layer's state restore on any bytes: the first input byte picks
// the class and the property's type (mostly the chunk it expects), the
// next five the control values of the run that follows, the rest are the
// property. A
// restore that succeeds must leave a state that saves, and saves the same
// twice; one that fails must leave the state as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lv2/atom/atom.h"
#include "lv2/core/lv2.h"
#include "lv2/state/state.h"
#include "lv2/urid/urid.h"

extern "C" const LV2_Descriptor* lv2_descriptor(uint32_t index);

namespace {

std::map<std::string, LV2_URID> ids;

LV2_URID mapURI(LV2_URID_Map_Handle, const char* uri) {
  auto [it, added] = ids.try_emplace(uri, static_cast<LV2_URID>(ids.size() + 1));
  return it->second;
}

struct property {
  LV2_URID key = 0, type = 0;
  std::vector<uint8_t> bytes;
};

LV2_State_Status store(LV2_State_Handle h, uint32_t key, const void* v, size_t n, uint32_t type,
                       uint32_t) {
  auto* p = static_cast<property*>(h);
  p->key = key;
  p->type = type;
  p->bytes.assign(static_cast<const uint8_t*>(v), static_cast<const uint8_t*>(v) + n);
  return LV2_STATE_SUCCESS;
}

const void* retrieve(LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type,
                     uint32_t* flags) {
  auto* p = static_cast<property*>(h);
  if (key != p->key) return nullptr;
  *size = p->bytes.size();
  *type = p->type;
  *flags = LV2_STATE_IS_POD;
  return p->bytes.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  static LV2_URID_Map map{nullptr, mapURI};
  static const LV2_Feature mapFeature{LV2_URID__map, &map};
  static const LV2_Feature* features[] = {&mapFeature, nullptr};
  // One instance per class for the whole run, as a host keeps one: a
  // new one per input would spend the time making delay lines.
  // Ended at exit, before the leak check.
  struct instances {
    LV2_Handle h[2] = {};
    ~instances() {
      for (uint32_t i = 0; i < 2; ++i) {
        if (h[i] != nullptr) lv2_descriptor(i)->cleanup(h[i]);
      }
    }
  };
  static instances live;
  const LV2_Descriptor* d = lv2_descriptor(data[0] & 1);
  LV2_Handle& h = live.h[data[0] & 1];
  if (h == nullptr) {
    h = d->instantiate(d, 48000, "/", features);
    if (h == nullptr) std::abort();
    // Active for good: the core frees a replaced process set-up at the
    // next one, which the leak check across inputs would take for a leak.
    d->activate(h);
  }
  const auto* state =
      static_cast<const LV2_State_Interface*>(d->extension_data(LV2_STATE__interface));

  property before;
  if (state->save(h, store, &before, 0, features) != LV2_STATE_SUCCESS) std::abort();
  property in;
  in.key = before.key;
  in.type = (data[0] & 0xF0) == 0xF0 ? mapURI(nullptr, LV2_ATOM__String) : before.type;
  in.bytes.assign(data + 6, data + size);
  const bool restored = state->restore(h, retrieve, &in, 0, features) == LV2_STATE_SUCCESS;
  property after;
  if (state->save(h, store, &after, 0, features) != LV2_STATE_SUCCESS) std::abort();
  if (!restored && after.bytes != before.bytes) std::abort();

  // One run with controls from the input (any value, NaN included).
  float controls[5];
  for (int i = 0; i < 5; ++i) {
    controls[i] = static_cast<float>(data[1 + i]) - 28.0f;
    if (data[1 + i] == 255) std::memcpy(&controls[i], "\xff\xff\xff\x7f", 4);
  }
  float in0[64] = {1.0f}, in1[64] = {}, out0[64], out1[64], latency = 0;
  float* audio[] = {in0, in1, out0, out1};
  for (uint32_t p = 0; p < 4; ++p) d->connect_port(h, p, audio[p]);
  for (uint32_t p = 0; p < 5; ++p) d->connect_port(h, 4 + p, &controls[p]);
  d->connect_port(h, 9, &latency);
  d->run(h, 64);
  property again1, again2;
  if (state->save(h, store, &again1, 0, features) != LV2_STATE_SUCCESS) std::abort();
  if (state->save(h, store, &again2, 0, features) != LV2_STATE_SUCCESS) std::abort();
  if (again1.bytes != again2.bytes) std::abort();
  return 0;
}
