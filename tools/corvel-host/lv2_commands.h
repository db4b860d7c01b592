// corvel-host's info and render through an LV2 bundle: the commands hand
// a target that names one (a directory ending in ".lv2", or a plug-in URI
// found on LV2_PATH) to these, and keep their other paths for the rest.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"
#include "tools/corvel-host/cli_options.h"

namespace host {

// A path ending in ".lv2" (or ".lv2/"), or a URI ("scheme:...", no '/'
// before the colon).
bool isLv2Target(std::string_view target);

// What `info` prints for an LV2 bundle or plug-in URI: each plug-in's
// description, ports and presets. Exit status as a command's.
int lv2Info(const std::string& target);

// `render` through an LV2 plug-in, with the options' VST3 meanings where
// they have one: --set by port symbol or name with plain values, --at
// changes at their sample (the block is cut there, as controls change
// between runs), --program a preset by index or label, the state files
// the component state's bytes.
support::Error lv2Render(const RenderOptions& opt);

}  // namespace host
