// corvel-host info BUNDLE: what the bundle's factory reports.
#include <cstdio>
#include <memory>
#include <string>

#include "host/module.h"
#include "tools/corvel-host/clap_commands.h"
#include "tools/corvel-host/lv2_commands.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/flag_names.h"
#include "tools/corvel-host/info_params.h"

namespace host {

namespace {

// Bits without a name here are left out of the text, but the caller prints the whole word in hex
// beside it.
std::string factoryFlagNames(int32_t flags) {
  return flagNames(flags,
                   {
                       {vst3::PFactoryInfo::kClassesDiscardable, "Classes Discardable"},
                       {vst3::PFactoryInfo::kLicenseCheck, "License Check"},
                       {vst3::PFactoryInfo::kComponentNonDiscardable, "Component Non Discardable"},
                       {vst3::PFactoryInfo::kUnicode, "Unicode"},
                   });
}

// The cast only fits flagNames' signed parameter; the bits stay the same.
std::string classFlagNames(uint32_t flags) {
  return flagNames(int32_t(flags), {
                                       {int32_t(vst3::kDistributable), "Distributable"},
                                       {int32_t(vst3::kSimpleModeSupported), "Simple Mode"},
                                   });
}

// The number is printed in either case, and the note is added just for the kManyInstances value.
std::string cardinalityText(int32_t cardinality) {
  std::string text = std::to_string(cardinality);
  if (cardinality == vst3::PClassInfo::kManyInstances) text += " (many instances)";
  return text;
}

int runInfo(int argc, char** argv) {
  // argv[0] is the command name, so a count of 2 means exactly one BUNDLE.
  if (argc != 2) return fail("usage: corvel-host info BUNDLE");
  // CLAP and LV2 targets go to their own listings before Module::Load is tried on the path.
  if (isClapPath(argv[1])) return clapInfo(argv[1]);
  if (isLv2Target(argv[1])) return lv2Info(argv[1]);
  std::unique_ptr<Module> module;
  if (support::Error err = Module::Load(argv[1], &module)) return fail(err);

  const FactoryInfo& f = module->factoryInfo();
  std::printf("Module:  %s\n", module->libraryPath().c_str());
  std::printf("Factory:\n");
  std::printf("  Vendor: %s\n", f.vendor.c_str());
  std::printf("  URL:    %s\n", f.url.c_str());
  std::printf("  E-mail: %s\n", f.email.c_str());
  std::printf("  Flags:  0x%X (%s)\n", unsigned(f.flags), factoryFlagNames(f.flags).c_str());
  std::printf("Classes: %zu\n", module->classes().size());
  size_t index = 0;
  for (const ClassInfo& c : module->classes()) {
    std::printf("  [%zu] %s\n", index++, c.name.c_str());
    std::printf("      Category:    %s\n", c.category.c_str());
    std::printf("      Class ID:    %s\n", cidHex(c.cid).c_str());
    std::printf("      Cardinality: %s\n", cardinalityText(c.cardinality).c_str());
    // Zero means that only the basic class record was read, so the extended fields are skipped. A
    // value of 2 prints "PClassInfo2 (IPluginFactory2)" and 3 prints "PClassInfoW
    // (IPluginFactory3)".
    if (c.extendedFrom != 0) {
      std::printf("      Record:      PClassInfo%s (IPluginFactory%d)\n",
                  c.extendedFrom == 3 ? "W" : "2", c.extendedFrom);
      std::printf("      Sub-categories: %s\n", c.subCategories.c_str());
      std::printf("      Vendor:      %s\n", c.vendor.c_str());
      std::printf("      Version:     %s\n", c.version.c_str());
      std::printf("      SDK version: %s\n", c.sdkVersion.c_str());
      std::printf("      Class flags: 0x%X (%s)\n", unsigned(c.classFlags),
                  classFlagNames(c.classFlags).c_str());
    }
    // The next call runs plug-in code and reports failures on stderr, so the lines so far are
    // pushed out first and stay ahead of any error.
    std::fflush(stdout);
    // The first class that cannot be listed ends the command with its status; classes after it are
    // not shown.
    if (int rc = printParameters(module->factory(), c, stdout)) return rc;
  }
  return 0;
}

// Constructing this object during static initialisation is what puts info in the command table.
const CommandRegistration infoCommand{{"info", "info BUNDLE", runInfo}};

}  // namespace

}  // namespace host
