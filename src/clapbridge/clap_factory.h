// The plug-in factory: one descriptor per class of the product, built once
// from the class registry at the first init and kept until unload.
#pragma once

#include "clap/entry.h"

namespace clapbridge {

// Builds the descriptors unless they exist; false when no class is
// registered. Under the entry's lock.
bool buildDescriptors();

extern const clap::plugin_factory pluginFactory;

}  // namespace clapbridge
