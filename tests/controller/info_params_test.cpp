// The parameter listing of `corvel-host info` on the built bundle.
#include "tools/corvel-host/info_params.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/module.h"
#include "tools/corvel-host/commands.h"

namespace host {
// The tool's corvel_host.cpp defines this; the listing only needs the line.
int fail(std::string_view message) {
  // A string_view need not end in a NUL, so its length is passed as the precision, which must be
  // an int.
  std::fprintf(stderr, "corvel-host: %.*s\n", int(message.size()), message.data());
  return 2;
}
}  // namespace host

namespace {

// Lets printParameters write to an anonymous temporary file and reads the bytes back, because it
// prints to a FILE*. An unknown class fails the test and yields an empty string.
std::string listing(const host::Module& module, const char* className) {
  const host::ClassInfo* cls = module.findClass(className);
  EXPECT_NE(cls, nullptr);
  if (!cls) return {};
  std::FILE* f = std::tmpfile();
  EXPECT_EQ(host::printParameters(module.factory(), *cls, f), 0);
  // After printing, the file position equals the number of bytes written, so the size must be
  // taken before rewind.
  std::string out(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(std::fread(out.data(), 1, out.size(), f), out.size());
  std::fclose(f);
  return out;
}

TEST(InfoParametersTest, ListsEveryParameterAndTheProgramList) {
  std::unique_ptr<host::Module> module;
  support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &module);
  ASSERT_FALSE(err) << err.message();

  const std::string out = listing(*module, "Corvel");
  // Each entry is searched as one unbroken run of text: lines within an entry must be adjacent,
  // but the order of the entries is not checked.
  for (const char* line : {
           "  Parameters: 6\n",
           "    [0] id 0: Delay Length\n"
           "        Short title: Length\n"
           "        Units:       Samples\n"
           "        Steps:       44100\n"
           "        Default:     0.01\n"
           "        Flags:       0x1 (automate)\n"
           "        Value:       0.01 (441)\n",
           "    [2] id 2: Invert Feedback\n",
           "        Value:       0 (Off)\n",
           "    [5] id 5: Program\n",
           "        Flags:       0x8009 (automate, list, program-change)\n"
           "        Value:       0 (Init)\n",
           "  Program lists: 1\n"
           "    [0] id 0, Corvel, 3 programs\n"
           "        0: Init\n"
           "        1: Init\n"
           "        2: Init\n",
       }) {
    EXPECT_NE(out.find(line), std::string::npos) << "missing:\n" << line << "in:\n" << out;
  }
  // The host-panel class must show a value as the bare number 0 where the first listing has 0
  // (Off).
  EXPECT_NE(listing(*module, "Corvel (Host Panel)").find("        Value:       0 (0)\n"),
            std::string::npos);
}

}  // namespace
