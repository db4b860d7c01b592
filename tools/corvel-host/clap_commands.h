// corvel-host's info and render through a .clap file: the commands hand a
// path that names one to these, and keep their VST3 paths for the rest.
#pragma once

#include <string>
#include <string_view>

#include "support/error.h"
#include "tools/corvel-host/cli_options.h"

namespace host {

// A path ending in ".clap".
bool isClapPath(std::string_view path);

// What `info` prints for a .clap file: the factory's descriptors, each
// plug-in's audio ports and parameters. Exit status as a command's.
int clapInfo(const std::string& path);

// `render` through a .clap file, with the options' VST3 meanings.
support::Error clapRender(const RenderOptions& opt);

}  // namespace host
