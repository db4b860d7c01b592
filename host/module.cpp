/*
 * Finds the shared object behind a path, loads and enters it, and reads its factory. Load stores
 * each resource in the Module as soon as it has it, so on an early return the destructor undoes
 * just the steps that were taken. The caller's pointer is set only after the last read has
 * succeeded.
 */
#include "host/module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/format.h"

namespace host {

// Built on first use and then kept, so callers share one object to wrap; the three sentinels below
// work the same way.
const support::Error& ErrNotBundle() {
  static const support::Error e = support::newError("not a plug-in bundle or library");
  return e;
}
const support::Error& ErrLoadFailed() {
  static const support::Error e = support::newError("cannot load library");
  return e;
}
const support::Error& ErrMissingEntryPoint() {
  static const support::Error e = support::newError("missing entry point");
  return e;
}
const support::Error& ErrNoFactory() {
  static const support::Error e = support::newError("no plug-in factory");
  return e;
}

namespace {

// stat follows symbolic links, so a link to a directory counts; a failed stat gives false.
bool isDirectory(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

support::Error resolveModulePath(std::string_view path, std::string* library) {
  std::string given(path);
  if (given.empty()) return support::errorf("host: empty path: %w", ErrNotBundle());
  // Always hand dlopen a path with a slash: a bare name would make it search
  // the system's library directories instead of the given file.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(given), ec);
  if (ec) return support::errorf("host: %q: %w", given, ErrNotBundle());
  // Resolves "." and ".." by text alone. Trailing slashes go too, because the stem of
  // "/p/Foo.vst3/" would be empty.
  std::string full = p.lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();

  if (isRegularFile(full)) {
    *library = full;
    return {};
  }
  if (!isDirectory(full)) {
    return support::errorf("host: %q: %w: no such file or directory", given, ErrNotBundle());
  }
  std::string stem = std::filesystem::path(full).stem().string();
  // "/p/Foo.vst3" gives "/p/Foo.vst3/Contents/x86_64-linux/Foo.so", so a renamed bundle folder no
  // longer matches its library.
  std::string inner = full + "/Contents/x86_64-linux/" + stem + ".so";
  if (!isRegularFile(inner)) {
    return support::errorf("host: %q: %w: no Contents/x86_64-linux/%s.so inside", given,
                           ErrNotBundle(), stem);
  }
  *library = inner;
  return {};
}

support::Error Module::Load(std::string_view path, std::unique_ptr<Module>* out) {
  // Unloads a module the caller still holds before the new one is opened, and leaves null there on
  // failure.
  out->reset();
  std::unique_ptr<Module> m(new Module());
  if (support::Error err = resolveModulePath(path, &m->libraryPath_)) return err;
  const std::string& lib = m->libraryPath_;

  // Discards an older error, so the text read below belongs to this dlopen.
  dlerror();
  m->library_ = ::dlopen(lib.c_str(), RTLD_LOCAL | RTLD_NOW);
  if (!m->library_) {
    const char* why = dlerror();
    return support::errorf("host: %q: %w: %s", lib, ErrLoadFailed(), why ? why : "unknown error");
  }

  using EntryFn = bool (*)(void*);
  using ExitFn = bool (*)();
  using FactoryFn = vst3::IPluginFactory* (*)();
  void* entry = ::dlsym(m->library_, "ModuleEntry");
  void* exit = ::dlsym(m->library_, "ModuleExit");
  void* getFactory = ::dlsym(m->library_, "GetPluginFactory");
  // The symbols are checked before ModuleEntry runs, so a library lacking one is closed without
  // having been entered.
  for (auto [sym, name] : {std::pair{getFactory, "GetPluginFactory"},
                           std::pair{entry, "ModuleEntry"}, std::pair{exit, "ModuleExit"}}) {
    if (!sym) return support::errorf("host: %q: %w %s", lib, ErrMissingEntryPoint(), name);
  }

  if (!reinterpret_cast<EntryFn>(entry)(m->library_)) {
    return support::errorf("host: %q: ModuleEntry reported failure", lib);
  }
  // Set only after ModuleEntry succeeded, so that ModuleExit runs only for a module that was
  // entered.
  m->entered_ = true;
  m->moduleExit_ = reinterpret_cast<ExitFn>(exit);

  m->factory_ = reinterpret_cast<FactoryFn>(getFactory)();
  if (!m->factory_) {
    return support::errorf("host: %q: %w: GetPluginFactory returned null", lib, ErrNoFactory());
  }
  if (support::Error err = readFactoryInfo(m->factory_, &m->info_)) {
    return support::errorf("host: %q: %w: %w", lib, ErrNoFactory(), err);
  }
  if (support::Error err = readClasses(m->factory_, &m->classes_)) {
    return support::errorf("host: %q: %w: %w", lib, ErrNoFactory(), err);
  }
  *out = std::move(m);
  return {};
}

// The factory's functions and ModuleExit are code inside the library, so dlclose has to come last.
// The checks let a partly loaded Module be destroyed.
Module::~Module() {
  if (factory_) factory_->vtbl->release(factory_);
  if (entered_ && moduleExit_) moduleExit_();
  if (library_) ::dlclose(library_);
}

void* Module::symbol(const char* name) const { return ::dlsym(library_, name); }

// The name must match exactly. The pointer leads into classes_ and is valid as long as the Module.
const ClassInfo* Module::findClass(std::string_view name) const {
  for (const ClassInfo& c : classes_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace host
