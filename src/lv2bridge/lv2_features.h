// The host's feature array, searched by URI: shared by the plug-in's
// instantiate and the UI's.
#pragma once

#include <cstring>

#include "lv2/core/lv2.h"

namespace lv2bridge {

// The feature the host passed under uri, or null when it passed none.
inline const LV2_Feature* findFeature(const LV2_Feature* const* features, const char* uri) {
  if (features == nullptr) return nullptr;
  for (const LV2_Feature* const* f = features; *f != nullptr; ++f) {
    if ((*f)->URI != nullptr && std::strcmp((*f)->URI, uri) == 0) return *f;
  }
  return nullptr;
}

// Its data, null too when the feature is missing.
inline const void* featureData(const LV2_Feature* const* features, const char* uri) {
  const LV2_Feature* f = findFeature(features, uri);
  return f != nullptr ? f->data : nullptr;
}

}  // namespace lv2bridge
