// Picks the class a command runs from a loaded module: by index, by name,
// or (with an empty selector) the first "Audio Module Class". Main thread.
#pragma once

#include <string_view>

#include "host/module.h"
#include "support/error.h"

namespace host {

support::Error selectClass(const Module& module, std::string_view selector, const ClassInfo*& out);

}  // namespace host
