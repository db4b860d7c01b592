// The subcommands of corvel-host. Each command file registers itself with
// one static object:
//
//   static const host::CommandRegistration reg{{"info", "info BUNDLE", runInfo}};
//
// run receives argv with argv[0] the command name. Exit status: 0 on
// success, 2 for a usage error or a failure already reported as one
// "corvel-host: ..." line on stderr.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace host {

struct Command {
  const char* name;
  const char* usage;  // the line shown in the usage text, without "corvel-host "
  int (*run)(int argc, char** argv);
};

struct CommandRegistration {
  explicit CommandRegistration(const Command& command);
};

// In registration order (static initialisation order of the files).
std::span<const Command> commands();

// Writes "corvel-host: <message>" and a newline to stderr; returns 2.
int fail(std::string_view message);
// The same for an error of the host library (its "host: " prefix dropped,
// the line already names the program).
int fail(const support::Error& err);

// The run of a command that parses its words (those after the command name)
// into Options and then acts on them; either error is reported with fail().
template <class Options>
int runParsed(int argc, char** argv,
              support::Error (*parse)(const std::vector<std::string>&, Options&),
              support::Error (*act)(const Options&)) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options opt;
  if (auto err = parse(args, opt)) return fail(err);
  if (auto err = act(opt)) return fail(err);
  return 0;
}

}  // namespace host
