// The LV2 face of the registered classes: one plug-in per class, in
// factory order, each under a URI made from the factory's URL and the
// class id, so it stays what saved sessions name as long as the id does.
#pragma once

#include <cstdint>
#include <string>

#include "lv2/core/lv2.h"

namespace tarnic {
struct Info;
struct FactoryInfo;
}  // namespace tarnic

namespace lv2bridge {

// "<factory URL>/lv2/<class id>"; "urn:tarnic:lv2:<class id>" without a URL.
std::string classURI(const tarnic::Info& info, const tarnic::FactoryInfo& factory);

// The descriptor of class `index`, or null past the last class or when no
// classes are registered. Built at the first call, kept for the module's
// life.
const LV2_Descriptor* descriptorAt(uint32_t index);
// The class index of a descriptor of ours, or -1.
int32_t classIndexOf(const LV2_Descriptor* descriptor);

}  // namespace lv2bridge
