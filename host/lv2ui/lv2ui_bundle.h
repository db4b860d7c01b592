// Finding a plug-in's X11 UI the way an LV2 host does: through the bundle's
// Turtle (read with lilv), from a bundle folder or from a plug-in URI on the
// LV2 search path (LV2_PATH, else the standard folders).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/error.h"

namespace lv2host {

struct controlPort {
  uint32_t index = 0;
  std::string symbol;
  std::string name;
};

struct uiTarget {
  std::string pluginURI;
  std::string pluginName;
  std::string uiURI;
  std::string binary;  // the UI's binary, a file path
  std::vector<controlPort> inputs;  // the plug-in's control inputs
};

// The plug-in `selector` names (its name, its URI or its index among the
// bundle's plug-ins in URI order; empty: the first one with an X11 UI) and
// its X11 UI. Errors name what is missing (lilv itself, in a build
// without it).
support::Error findUI(const std::string& bundleOrURI, const std::string& selector, uiTarget& out);

}  // namespace lv2host
