// The core entries the bridge calls. Each installs the fatal-error guard,
// looks the instance up by handle without a lock and forwards to the core.
// Results: 0 for success and 1 for failure unless noted.
#pragma once

#include <cstdint>

#include "vst3/base.h"
#include "vst3/component.h"

namespace tarnic {

using Handle = uintptr_t;

// --- factory (Part of the module front door) ---
void CoreGetFactoryInfo(char* vendor, char* url, char* email, int32_t* flags);
int32_t CoreCountClasses();
vst3::tresult CoreGetClassInfo(int32_t index, uint8_t* cid, int32_t* cardinality, char* category,
                               char* name);
// The new component object's IComponent face with one reference, or null.
vst3::IComponent* CoreCreateInstance(const uint8_t* cid);
void CoreReleaseComponent(Handle handle);

// --- module entry ---
void tarnicModuleEntry();
void tarnicModuleExit();

}  // namespace tarnic
