// moduleinfo.json of a loaded module, from what its factory reports: the
// factory information and, per class, the plain and the extended record.
#pragma once

#include <string>
#include <string_view>

#include "host/module.h"

namespace moduleinfo {

// `name` is the bundle's stem. The module version is the first class's
// version (the factory has no record of its own for it).
std::string describe(const host::Module& module, std::string_view name);

}  // namespace moduleinfo
