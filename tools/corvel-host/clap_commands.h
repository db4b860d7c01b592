// corvel-host's info, render, edit and screenshot through a .clap file: the
// commands hand a path that names one to these, and keep their VST3 paths
// for the rest.
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "clap/ext/params.h"
#include "host/clap/clap_instance.h"
#include "host/clap/clap_module.h"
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

// `edit` and `screenshot` through a .clap file: the editor embedded as a
// CLAP host embeds it, the same options where they apply (--normalized
// does not: CLAP values are plain).
support::Error clapEdit(const EditOptions& opt);
support::Error clapScreenshot(const ScreenshotOptions& opt);

// What the commands share.
struct ClapParam {
  clap::param_info info{};
  std::string name;
};
std::vector<ClapParam> readParams(const ClapInstance& inst);
// The parameter's text for a plain value, or "(no text)".
std::string valueText(const ClapInstance& inst, clap::id id, double value);
// A plain value for `a`: a number within the plain range, or a text the
// parameter's parser takes.
support::Error resolve(const ClapInstance& inst, const std::vector<ClapParam>& params,
                       const Assignment& a, clap::id& id, double& value);
// --class: a descriptor's id or its index; empty: the first.
support::Error selectDescriptor(const ClapModule& module, const std::string& selector,
                                const ClapDescriptor*& out);

}  // namespace host
