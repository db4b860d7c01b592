// tarnic-moduleinfo BUNDLE OUT.json: loads a just-built bundle and writes
// the moduleinfo.json its factory describes. The build runs it after linking
// each plug-in, so the file can never say other than the factory. A factory
// without classes fails the build: its registration failed or is missing
// (the module's own "tarnic: ..." line above says which).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/module.h"
#include "host/replacing_file.h"
#include "tools/moduleinfo/module_description.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "tarnic-moduleinfo: %s\n", message.c_str());
  return 2;
}

int writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) return -1;
    p += n;
    left -= size_t(n);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: tarnic-moduleinfo BUNDLE OUT.json");
  const std::string bundle = argv[1];
  std::unique_ptr<host::Module> module;
  if (support::Error err = host::Module::Load(bundle, &module)) return fail(err.message());
  if (module->classes().empty()) {
    return fail(bundle + ": the factory offers no classes");
  }
  std::string stem = std::filesystem::path(bundle).lexically_normal().stem().string();
  if (stem.empty()) stem = std::filesystem::path(bundle).parent_path().stem().string();
  const std::string text = moduleinfo::describe(*module, stem);

  host::ReplacingFile out;
  if (support::Error err = out.open(argv[2])) return fail(err.message());
  if (writeAll(out.fd(), text) != 0) return fail(std::string("cannot write ") + argv[2]);
  if (support::Error err = out.commit()) return fail(err.message());
  return 0;
}
