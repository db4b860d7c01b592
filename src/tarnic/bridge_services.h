// The bridge services the core calls: making ABI objects for core instances
// and calling host interfaces. Defined by the bridge library.
#pragma once

#include <cstdint>

#include "vst3/base.h"
#include "vst3/component.h"

namespace tarnic {

using Handle = uintptr_t;

// Makes the component object for a registered handle (one reference, owned
// by the caller), or null.
vst3::IComponent* createComponent(Handle handle);

}  // namespace tarnic
