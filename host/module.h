// A loaded plug-in module: a .vst3 bundle (or its shared object) opened with
// dlopen, entered, and its factory with what it reports.
//
// Lifecycle: Load opens the library (RTLD_LOCAL | RTLD_NOW), calls
// ModuleEntry with the library handle, asks GetPluginFactory for the factory
// and reads the factory and class information. The destructor releases the
// factory, calls ModuleExit and closes the library, in that order; every
// object made through the factory must be released before. Main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/factory_info.h"
#include "support/error.h"
#include "vst3/factory_interfaces.h"

namespace host {

// Sentinels Load's errors wrap.
const support::Error& ErrNotBundle();          // no such file, or not a bundle
const support::Error& ErrLoadFailed();         // dlopen refused the library
const support::Error& ErrMissingEntryPoint();  // a required symbol is absent
const support::Error& ErrNoFactory();          // no factory, or it answers nothing

// The shared object inside a bundle directory, or the path itself when it
// names a file; an error when neither exists.
support::Error resolveModulePath(std::string_view path, std::string* library);

class Module {
 public:
  // `path`: a bundle directory NAME.vst3 (its Contents/x86_64-linux/NAME.so)
  // or the path of a shared object.
  static support::Error Load(std::string_view path, std::unique_ptr<Module>* out);

  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::string& libraryPath() const { return libraryPath_; }
  // Borrowed; the module holds the reference.
  vst3::IPluginFactory* factory() const { return factory_; }
  const FactoryInfo& factoryInfo() const { return info_; }
  const std::vector<ClassInfo>& classes() const { return classes_; }
  // A symbol of the loaded library, or null.
  void* symbol(const char* name) const;
  // The first class with that name, or null.
  const ClassInfo* findClass(std::string_view name) const;

 private:
  Module() = default;

  std::string libraryPath_;
  void* library_ = nullptr;
  bool entered_ = false;
  bool (*moduleExit_)() = nullptr;
  vst3::IPluginFactory* factory_ = nullptr;
  FactoryInfo info_;
  std::vector<ClassInfo> classes_;
};

}  // namespace host
