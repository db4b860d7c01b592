/*
 * Holds the program's entry point, the command table and the error output. Static
 * CommandRegistration objects fill the table before main runs; main then looks up argv[1] by exact
 * name and returns that command's status. Both fail overloads end in one write to stderr and the
 * status 2.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/corvel-host/commands.h"

namespace host {

namespace {
// Function-local: registrations run from other files' static initialisers.
std::vector<Command>& table() {
  static std::vector<Command> commands;
  return commands;
}
}  // namespace

CommandRegistration::CommandRegistration(const Command& command) { table().push_back(command); }

// The span points into the vector's storage, so a later registration may invalidate it; take it
// once static initialisation is over.
std::span<const Command> commands() { return table(); }

int fail(std::string_view message) {
  std::string line = "corvel-host: ";
  line.append(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 2;
}

int fail(const support::Error& err) {
  std::string text = err.message();
  constexpr std::string_view prefix = "host: ";
  if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
  return fail(std::string_view(text));
}

}  // namespace host

namespace {

void usage(std::FILE* to) {
  std::fprintf(to, "usage: corvel-host COMMAND [ARGS]\n\ncommands:\n");
  for (const host::Command& c : host::commands()) std::fprintf(to, "  corvel-host %s\n", c.usage);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  std::string_view name = argv[1];
  if (name == "help" || name == "-h" || name == "--help") {
    usage(stdout);
    return 0;
  }
  for (const host::Command& c : host::commands()) {
    // Shifting by one makes the command name argv[0], as Command::run expects.
    if (name == c.name) return c.run(argc - 1, argv + 1);
  }
  return host::fail("unknown command \"" + std::string(name) + "\" (try corvel-host help)");
}
