/*
 * Loads a CLAP library into a ClapModule that stays private to Load until every check has passed;
 * only then is it moved to the caller. Each step records what it reached in a member, and an early
 * return destroys the half-built object, so the destructor undoes just the steps that were taken.
 * Descriptors go through readDescriptor, which checks the version first and then copies each text
 * through readText. One bad descriptor fails the whole load.
 */
#include "host/clap/clap_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "host/module.h"
#include "support/format.h"

namespace host {

// Built on first use and then the same object for each call; the messages below wrap it with %w,
// which keeps it apart from their varying text.
const support::Error& ErrIncompatibleVersion() {
  static const support::Error e = support::newError("incompatible CLAP version");
  return e;
}
const support::Error& ErrEntryInitFailed() {
  static const support::Error e = support::newError("clap_entry init failed");
  return e;
}
const support::Error& ErrBadDescriptor() {
  static const support::Error e = support::newError("bad plug-in descriptor");
  return e;
}

namespace {

// Descriptor texts are short; a longer one is taken for a missing NUL.
constexpr size_t maxText = 4096;
// Features end with a null pointer; a list this long has lost it.
constexpr size_t maxFeatures = 256;

// stat follows symbolic links, so a link to a regular file passes, while a directory or a dangling
// link does not.
bool isRegularFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Null gives "" (an error when required); so does a text without its NUL
// within maxText bytes.
support::Error readText(const char* text, const char* field, bool required, std::string* out) {
  out->clear();
  if (text == nullptr) {
    return required ? support::errorf("%w: %s is null", ErrBadDescriptor(), field)
                    : support::Error();
  }
  const size_t n = ::strnlen(text, maxText);
  // strnlen gives maxText when no NUL lies in the first 4096 bytes, so the longest text accepted
  // has 4095.
  if (n == maxText) {
    return support::errorf("%w: %s has no end within %d bytes", ErrBadDescriptor(), field,
                           static_cast<int>(maxText));
  }
  if (n == 0 && required) return support::errorf("%w: %s is empty", ErrBadDescriptor(), field);
  out->assign(text, n);
  return {};
}

support::Error readDescriptor(const clap::plugin_descriptor* d, ClapDescriptor* out) {
  if (d == nullptr) return support::errorf("%w: null", ErrBadDescriptor());
  out->clapVersion = d->clap_version;
  // Tested before the texts: an incompatible descriptor may be laid out differently, so its
  // pointers are not followed.
  if (!clap::versionIsCompatible(d->clap_version)) {
    return support::errorf("%w %d.%d.%d", ErrIncompatibleVersion(), d->clap_version.major,
                           d->clap_version.minor, d->clap_version.revision);
  }
  struct {
    const char* text;
    const char* field;
    bool required;
    std::string* into;
  } const texts[] = {
      {d->id, "id", true, &out->id},
      {d->name, "name", true, &out->name},
      {d->vendor, "vendor", false, &out->vendor},
      {d->url, "url", false, &out->url},
      {d->manual_url, "manual_url", false, &out->manualUrl},
      {d->support_url, "support_url", false, &out->supportUrl},
      {d->version, "version", false, &out->version},
      {d->description, "description", false, &out->description},
  };
  // Stops at the first bad text, leaving the later fields of out as they were; Load drops such a
  // descriptor.
  for (const auto& t : texts) {
    if (support::Error err = readText(t.text, t.field, t.required, t.into)) return err;
  }
  out->features.clear();
  if (d->features == nullptr) return {};  // no list: no features
  for (size_t i = 0; d->features[i] != nullptr; ++i) {
    // The loop condition has already read entry i, so 256 features with the null at index 256
    // pass, and a non-null entry there is the error.
    if (i == maxFeatures) {
      return support::errorf("%w: features not ended within %d entries", ErrBadDescriptor(),
                             static_cast<int>(maxFeatures));
    }
    std::string feature;
    // Required here means that an empty feature string fails the descriptor, unlike an empty
    // vendor or url.
    if (support::Error err = readText(d->features[i], "feature", true, &feature)) return err;
    out->features.push_back(std::move(feature));
  }
  return {};
}

}  // namespace

support::Error ClapModule::Load(std::string_view path, std::unique_ptr<ClapModule>* out) {
  out->reset();
  if (path.empty()) return support::errorf("host: empty path: %w", ErrNotBundle());
  // The constructor is private, which rules out make_unique. From here on each return without the
  // final move runs the destructor.
  std::unique_ptr<ClapModule> m(new ClapModule());
  // An absolute path: dlopen must not search the library directories, and
  // init is told where the file is.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(path), ec);
  if (ec) return support::errorf("host: %q: %w", std::string(path), ErrNotBundle());
  // Normalising works on the text alone: "/a/./b.clap" becomes "/a/b.clap", and links are not
  // resolved.
  m->path_ = p.lexically_normal().string();
  const std::string& lib = m->path_;
  if (!isRegularFile(lib)) {
    return support::errorf("host: %q: %w: no such file", std::string(path), ErrNotBundle());
  }

  // Clears an error left by an earlier dl call, so the text read below belongs to this dlopen.
  dlerror();
  m->library_ = ::dlopen(lib.c_str(), RTLD_LOCAL | RTLD_NOW);
  if (!m->library_) {
    const char* why = dlerror();
    return support::errorf("host: %q: %w: %s", lib, ErrLoadFailed(), why ? why : "unknown error");
  }
  // The symbol is the entry structure itself, so dlsym's result is its address and not a function
  // to call.
  const auto* entry = static_cast<const clap::plugin_entry*>(::dlsym(m->library_, "clap_entry"));
  if (entry == nullptr) {
    return support::errorf("host: %q: %w clap_entry", lib, ErrMissingEntryPoint());
  }
  for (auto [present, name] :
       {std::pair{entry->init != nullptr, "init"}, std::pair{entry->deinit != nullptr, "deinit"},
        std::pair{entry->get_factory != nullptr, "get_factory"}}) {
    if (!present) {
      return support::errorf("host: %q: %w clap_entry.%s", lib, ErrMissingEntryPoint(), name);
    }
  }
  // Checked before init: a pre-release library is not called at all.
  if (!clap::versionIsCompatible(entry->clap_version)) {
    return support::errorf("host: %q: %w %d.%d.%d", lib, ErrIncompatibleVersion(),
                           entry->clap_version.major, entry->clap_version.minor,
                           entry->clap_version.revision);
  }
  m->entry_ = entry;
  if (!entry->init(lib.c_str())) {
    // Not initialised: no deinit either.
    return support::errorf("host: %q: %w", lib, ErrEntryInitFailed());
  }
  // Set only after init answered true; from here a failing return also runs deinit, before the
  // library is closed.
  m->initialised_ = true;

  m->factory_ =
      static_cast<const clap::plugin_factory*>(entry->get_factory(clap::PLUGIN_FACTORY_ID));
  if (m->factory_ == nullptr) {
    return support::errorf("host: %q: %w: get_factory(%q) returned null", lib, ErrNoFactory(),
                           std::string(clap::PLUGIN_FACTORY_ID));
  }
  const clap::plugin_factory* f = m->factory_;
  if (f->get_plugin_count == nullptr || f->get_plugin_descriptor == nullptr ||
      f->create_plugin == nullptr) {
    return support::errorf("host: %q: %w: a factory function is null", lib, ErrNoFactory());
  }
  // A count of 0 is no error: the module loads with an empty descriptor list.
  const uint32_t count = f->get_plugin_count(f);
  for (uint32_t i = 0; i < count; ++i) {
    ClapDescriptor d;
    // A null descriptor from the factory is caught inside readDescriptor, and the index is added
    // to its error here.
    if (support::Error err = readDescriptor(f->get_plugin_descriptor(f, i), &d)) {
      return support::errorf("host: %q: descriptor %d: %w", lib, static_cast<int>(i), err);
    }
    // create_plugin goes by id, so two plug-ins with one id cannot both be
    // reached.
    if (m->findDescriptor(d.id) != nullptr) {
      return support::errorf("host: %q: descriptor %d: %w: id %q given twice", lib,
                             static_cast<int>(i), ErrBadDescriptor(), d.id);
    }
    // May move the earlier elements, so a pointer from findDescriptor must not be kept across it;
    // the check above only compares with null.
    m->descriptors_.push_back(std::move(d));
  }
  *out = std::move(m);
  return {};
}

// deinit is code inside the library and entry_ points into it, so dlclose has to come last. After
// a failure before dlopen both tests are false and nothing is called.
ClapModule::~ClapModule() {
  if (initialised_) entry_->deinit();
  if (library_) ::dlclose(library_);
}

const ClapDescriptor* ClapModule::findDescriptor(std::string_view id) const {
  for (const ClapDescriptor& d : descriptors_) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// dlsym on a handle also searches the libraries this one depends on, so a symbol found need not be
// defined in the file itself.
void* ClapModule::symbol(const char* name) const { return ::dlsym(library_, name); }

}  // namespace host
