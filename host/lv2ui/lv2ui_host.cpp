/*
 * Loads an LV2 UI library, creates a UI from one of its descriptors and plays the host towards it.
 * uiHost::Open gives the UI the static functions write, requestResize, touch and map with the
 * uiHost itself as handle, so a call coming back finds its object. Calls towards the UI go through
 * the descriptor and the interfaces extension_data returned, and have no effect once handle_ is
 * null. A uiModule opened from a path must outlive the hosts made from its descriptors, since
 * their code lives in that library.
 */
#include "host/lv2ui/lv2ui_host.h"

#include <dlfcn.h>
#include <lv2/atom/atom.h>

#include <cstring>
#include <utility>

#include "support/format.h"

namespace lv2host {

support::Error uiModule::Open(const std::string& path, std::unique_ptr<uiModule>* out) {
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call into the UI;
  // RTLD_LOCAL keeps the UI's symbols from serving libraries loaded afterwards.
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) return support::errorf("lv2ui: cannot load %q: %s", path.c_str(), dlerror());
  auto fn = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(lib, "lv2ui_descriptor"));
  if (!fn) {
    // No uiModule owns the library yet, so this path closes it by hand.
    dlclose(lib);
    return support::errorf("lv2ui: %q exports no lv2ui_descriptor", path.c_str());
  }
  std::unique_ptr<uiModule> m(new uiModule);
  m->library_ = lib;
  m->function_ = fn;
  *out = std::move(m);
  return {};
}

// library_ stays null, so the destructor closes nothing.
std::unique_ptr<uiModule> uiModule::Linked(LV2UI_DescriptorFunction function) {
  std::unique_ptr<uiModule> m(new uiModule);
  m->function_ = function;
  return m;
}

uiModule::~uiModule() {
  if (library_) dlclose(library_);
}

std::vector<std::string> uiModule::URIs() const {
  std::vector<std::string> out;
  for (uint32_t i = 0;; ++i) {
    const LV2UI_Descriptor* d = function_(i);
    if (!d) break;
    // A descriptor without a URI still gets an entry, so positions here equal descriptor indices.
    out.emplace_back(d->URI ? d->URI : "");
  }
  return out;
}

const LV2UI_Descriptor* uiModule::Find(const std::string& uri) const {
  for (uint32_t i = 0;; ++i) {
    const LV2UI_Descriptor* d = function_(i);
    if (!d) return nullptr;
    if (d->URI && uri == d->URI) return d;
  }
}

support::Error uiHost::Open(const LV2UI_Descriptor* descriptor, const std::string& pluginURI,
                            uint32_t parent, const uiOptions& options,
                            std::unique_ptr<uiHost>* out) {
  if (!descriptor || !descriptor->instantiate) return support::errorf("lv2ui: no descriptor");
  std::unique_ptr<uiHost> h(new uiHost);
  h->descriptor_ = descriptor;
  // Set before instantiate, because a UI may request a size from inside that call.
  h->onResize = options.onResize;
  // These structs are members, not locals, because the UI may use them for as long as it lives.
  // The uiHost stays at the same heap address when the unique_ptr is moved.
  h->map_ = {h.get(), map};
  h->resize_ = {h.get(), requestResize};
  h->touch_ = {h.get(), touch};

  // The data pointer carries the window id itself, not the address of a variable holding it.
  const LV2_Feature parentFeature{LV2_UI__parent,
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(parent))};
  const LV2_Feature mapFeature{LV2_URID__map, &h->map_};
  const LV2_Feature resizeFeature{LV2_UI__resize, &h->resize_};
  const LV2_Feature touchFeature{LV2_UI__touch, &h->touch_};
  const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
  if (options.scale) {
    h->scale_ = *options.scale;
    // The value is passed by address, so it points at the member scale_, which outlives this call.
    h->options_.push_back({LV2_OPTIONS_INSTANCE, 0, map(h.get(), LV2_UI__scaleFactor),
                           sizeof(float), map(h.get(), LV2_ATOM__Float), &h->scale_});
  }
  // An all-zero entry ends the options. Add options before this line: data() is taken next, and a
  // later push_back could move the array.
  h->options_.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
  const LV2_Feature optionsFeature{LV2_OPTIONS__options, h->options_.data()};

  std::vector<const LV2_Feature*> features{&parentFeature, &mapFeature, &idleFeature,
                                           &optionsFeature};
  if (options.resize) features.push_back(&resizeFeature);
  if (options.touch) features.push_back(&touchFeature);
  features.push_back(nullptr);

  h->handle_ = descriptor->instantiate(descriptor, pluginURI.c_str(), "", write, h.get(),
                                       &h->widget_, features.data());
  // handle_ is null here, so destroying h does not call cleanup.
  if (!h->handle_) return support::errorf("lv2ui: instantiate failed for %q", descriptor->URI);
  if (descriptor->extension_data) {
    h->idle_ = static_cast<const LV2UI_Idle_Interface*>(
        descriptor->extension_data(LV2_UI__idleInterface));
    h->uiResize_ = static_cast<const LV2UI_Resize*>(descriptor->extension_data(LV2_UI__resize));
    h->show_ = static_cast<const LV2UI_Show_Interface*>(
        descriptor->extension_data(LV2_UI__showInterface));
  }
  *out = std::move(h);
  return {};
}

uiHost::~uiHost() { Close(); }

// handle_ is cleared before cleanup runs, so a second Close, or an Idle made from inside cleanup,
// finds the host closed and does not reach the UI again.
void uiHost::Close() {
  LV2UI_Handle h = handle_;
  handle_ = nullptr;
  if (h) descriptor_->cleanup(h);
}

int uiHost::Idle() {
  if (!handle_ || !idle_ || !idle_->idle) return -1;
  return idle_->idle(handle_);
}

void uiHost::PortEvent(uint32_t port, float value) {
  if (handle_ && descriptor_->port_event) {
    descriptor_->port_event(handle_, port, sizeof value, 0, &value);
  }
}

int uiHost::Resize(int width, int height) {
  if (!handle_ || !uiResize_ || !uiResize_->ui_resize) return -1;
  return uiResize_->ui_resize(handle_, width, height);
}

int uiHost::Show() {
  if (!handle_ || !show_ || !show_->show) return -1;
  return show_->show(handle_);
}

int uiHost::Hide() {
  if (!handle_ || !show_ || !show_->hide) return -1;
  return show_->hide(handle_);
}

// Empties the record, so a line is handed out once; written_ is kept, and Written() still answers
// afterwards.
std::vector<std::string> uiHost::Take() { return std::exchange(calls_, {}); }

std::optional<float> uiHost::Written(uint32_t port) const {
  // Searches from the newest write: after 3=0.2, 5=1, 3=0.7, port 3 gives 0.7.
  for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
    if (it->first == port) return it->second;
  }
  return std::nullopt;
}

void uiHost::write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                   const void* buffer) {
  auto* h = static_cast<uiHost*>(controller);
  // Protocol 0 means a single plain float. Anything else is logged by its port, protocol and size,
  // but neither reaches written_ nor onWrite.
  if (protocol != 0 || size != sizeof(float) || !buffer) {
    h->calls_.push_back(support::format("write %d protocol %d size %d", port, protocol, size));
    return;
  }
  float v;
  std::memcpy(&v, buffer, sizeof v);
  h->calls_.push_back(support::format("write %d %v", port, static_cast<double>(v)));
  h->written_.emplace_back(port, v);
  // Runs after the write is recorded, so the callback already sees it through Take() and
  // Written().
  if (h->onWrite) h->onWrite(port, v);
}

int uiHost::requestResize(LV2UI_Feature_Handle handle, int width, int height) {
  auto* h = static_cast<uiHost*>(handle);
  h->calls_.push_back(support::format("resize %d %d", width, height));
  return h->onResize ? h->onResize(width, height) : 0;
}

void uiHost::touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
  auto* h = static_cast<uiHost*>(handle);
  h->calls_.push_back(support::format("touch %d %s", port, grabbed ? "on" : "off"));
}

// Ids are positions in uris_ plus one, because 0 is not a valid URID. The first URI gets 1, the
// second 2, and asking for the first again gives 1. Entries are not removed, so an id stays valid
// for the life of this uiHost.
LV2_URID uiHost::map(LV2_URID_Map_Handle handle, const char* uri) {
  auto* h = static_cast<uiHost*>(handle);
  for (size_t i = 0; i < h->uris_.size(); ++i) {
    if (h->uris_[i] == uri) return static_cast<LV2_URID>(i + 1);
  }
  h->uris_.emplace_back(uri);
  return static_cast<LV2_URID>(h->uris_.size());
}

}  // namespace lv2host
