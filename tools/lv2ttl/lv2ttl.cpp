// tarnic-lv2ttl BINARY [--ui]: loads the LV2 binary, asks it for its own
// description and writes manifest.ttl, <stem>.ttl and presets.ttl beside
// it (presets.ttl only for a binary with factory programs). --ui adds the UI lines for the classes
// with an editor.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "lv2/core/lv2.h"
#include "lv2bridge/lv2_description.h"

namespace {

int fail(const std::string& what) {
  std::fprintf(stderr, "tarnic-lv2ttl: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--ui") != 0)) {
    return fail("usage: tarnic-lv2ttl BINARY [--ui]");
  }
  const std::string path = argv[1];
  const uint32_t flags = argc == 3 ? lv2bridge::kDescribeUI : 0;
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string binary = slash == std::string::npos ? path : path.substr(slash + 1);
  if (binary.size() <= 3 || binary.compare(binary.size() - 3, 3, ".so") != 0) {
    return fail(path + ": not a .so file");
  }
  const std::string stem = binary.substr(0, binary.size() - 3);

  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return fail(std::string("cannot load: ") + dlerror());
  auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(module, "lv2_descriptor"));
  const LV2_Descriptor* d = entry ? entry(0) : nullptr;
  if (d == nullptr || d->extension_data == nullptr) {
    return fail(path + ": no plug-in (lv2_descriptor(0) is null)");
  }
  const auto* desc =
      static_cast<const lv2bridge::description*>(d->extension_data(lv2bridge::kDescriptionURI));
  if (desc == nullptr || desc->version < 1 || desc->write == nullptr) {
    return fail(path + ": the binary does not describe itself");
  }
  const struct {
    uint32_t file;
    std::string name;
  } files[] = {{lv2bridge::kManifestFile, "manifest.ttl"},
               {lv2bridge::kPluginsFile, stem + ".ttl"},
               {lv2bridge::kPresetsFile, "presets.ttl"}};
  for (const auto& f : files) {
    const size_t n = desc->write(f.file, binary.c_str(), stem.c_str(), flags, nullptr, 0);
    const std::string target = dir + "/" + f.name;
    if (n == 0 && f.file == lv2bridge::kPresetsFile) {
      // No programs: no presets file, and none left from an earlier build.
      std::remove(target.c_str());
      continue;
    }
    if (n == 0) return fail(path + ": no text for " + f.name);
    std::vector<char> text(n);
    if (desc->write(f.file, binary.c_str(), stem.c_str(), flags, text.data(), n) != n) {
      return fail(path + ": " + f.name + " changed between two calls");
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(n));
    out.close();
    if (!out) return fail("cannot write " + target);
  }
  // The module stays loaded: its static destructors run at exit, as in a host.
  return 0;
}
