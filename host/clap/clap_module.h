// A loaded .clap file: opened with dlopen, its `clap_entry` read and
// initialised, and the plug-in factory's descriptors copied out.
//
// Lifecycle: Load opens the file (RTLD_LOCAL | RTLD_NOW), checks the entry
// (all three functions present, a compatible version) before calling
// anything, calls init(path) with the file's absolute path, asks
// get_factory("clap.plugin-factory") and reads every descriptor. The
// destructor calls deinit once when init succeeded and closes the library,
// in that order; every instance made through the factory must be destroyed
// before. A failed Load leaves nothing open. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clap/entry.h"
#include "support/error.h"

namespace host {

// Sentinels of Load's errors, beside those of host/module.h (ErrNotBundle
// for a missing file, ErrLoadFailed, ErrMissingEntryPoint for no
// `clap_entry` or a null entry function, ErrNoFactory).
const support::Error& ErrIncompatibleVersion();  // a 0.x entry or descriptor
const support::Error& ErrEntryInitFailed();      // init answered false
const support::Error& ErrBadDescriptor();        // null, unterminated, missing id or name, twice

// One descriptor, copied: the plug-in's strings need not outlive anything.
// Optional texts that were null are empty.
struct ClapDescriptor {
  clap::version clapVersion{};
  std::string id, name, vendor, url, manualUrl, supportUrl, version, description;
  std::vector<std::string> features;
};

class ClapModule {
 public:
  static support::Error Load(std::string_view path, std::unique_ptr<ClapModule>* out);

  ~ClapModule();
  ClapModule(const ClapModule&) = delete;
  ClapModule& operator=(const ClapModule&) = delete;

  // The absolute path init received.
  const std::string& path() const { return path_; }
  const clap::plugin_entry& entry() const { return *entry_; }
  // Valid until the module is destroyed.
  const clap::plugin_factory* factory() const { return factory_; }
  // In factory order.
  const std::vector<ClapDescriptor>& descriptors() const { return descriptors_; }
  // The descriptor with exactly that id, or null.
  const ClapDescriptor* findDescriptor(std::string_view id) const;
  // A symbol of the loaded library, or null.
  void* symbol(const char* name) const;

 private:
  ClapModule() = default;

  std::string path_;
  void* library_ = nullptr;
  const clap::plugin_entry* entry_ = nullptr;
  bool initialised_ = false;
  const clap::plugin_factory* factory_ = nullptr;
  std::vector<ClapDescriptor> descriptors_;
};

}  // namespace host
