// The parameter and program-list listing of `corvel-host info`: creates one
// instance of a class, reads every parameter through IEditController and the
// program lists through IUnitInfo, and releases the instance. Main thread.
#pragma once

#include <cstdio>

#include "host/factory_info.h"
#include "vst3/factory_interfaces.h"

namespace host {

// Prints to `out`. 0 on success; 2 after one "corvel-host: ..." line on
// stderr when the instance cannot be made or offers no controller.
int printParameters(vst3::IPluginFactory* factory, const ClassInfo& cls, std::FILE* out);

}  // namespace host
