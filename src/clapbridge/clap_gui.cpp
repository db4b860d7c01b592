// "clap.gui", "clap.timer-support" and "clap.posix-fd-support" over the
// core's view bridge. The editor is fixed in size: the host may scale it,
// never resize it.
#include "clapbridge/clap_gui.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "clapbridge/clap_plugin_instance.h"
#include "support/format.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/guard.h"
#include "tarnic/view/view_bridge.h"
#include "tarnic/view/view_handles.h"

namespace clapbridge {

// --- the bridge's host side ---

support::Error clapViewHost::requestResize(tarnic::EditorSize size) {
  if (inst_ == nullptr) return tarnic::ErrNotImplemented();
  // Checked before the casts: a width of -1 would ask the host for 4294967295.
  if (size.Width <= 0 || size.Height <= 0) return tarnic::ErrInvalidArgument();
  const clap::host_gui* g = inst_->gui.hostGui;
  if (g == nullptr || g->request_resize == nullptr) return tarnic::ErrNotImplemented();
  const auto w = static_cast<uint32_t>(size.Width);
  const auto h = static_cast<uint32_t>(size.Height);
  if (!g->request_resize(inst_->host, w, h)) {
    return support::errorf("host request_resize refused %u x %u", w, h);
  }
  // Accepted: the host sizes its window and calls nothing more, so the view
  // takes the size now.
  if (!resizeView(size)) return support::errorf("the editor cannot take %u x %u", w, h);
  return {};
}

// Asks the view first and records the size after it has agreed, so size() keeps telling what the
// view really has. Resize answers an error value, so a true result there means refusal.
bool clapViewHost::resizeView(tarnic::EditorSize size) {
  if (view_ == nullptr || view_->Resize(size)) return false;
  size_ = size;
  return true;
}

// Registers a timer with the host and stores the id the host picked beside the tick handle, where
// onTimer finds it through tickOf. The id goes back in timer for stopTimer; on failure timer is
// left unwritten.
bool clapViewHost::startTimer(tarnic::Handle tick, uint64_t milliseconds, uintptr_t& timer) {
  if (inst_ == nullptr) return false;
  const clap::host_timer_support* t = inst_->gui.hostTimers;
  if (t == nullptr || t->register_timer == nullptr) return false;
  // The host takes 32 bits: 5000000000 ms is held at 4294967295 instead of wrapping to 705032704.
  const uint32_t period = milliseconds > std::numeric_limits<uint32_t>::max()
                              ? std::numeric_limits<uint32_t>::max()
                              : static_cast<uint32_t>(milliseconds);
  // Preset so that a host which answers true without writing an id counts as a failure.
  clap::id id = clap::INVALID_ID;
  if (!t->register_timer(inst_->host, period, &id) || id == clap::INVALID_ID) return false;
  timers_.emplace_back(id, tick);
  timer = id;
  return true;
}

// Drops the entry before telling the host, so a late tick for this id finds no handle and does
// nothing. The entry goes even when inst_ is null; the instance is needed just for the host call.
void clapViewHost::stopTimer(uintptr_t timer) {
  const auto id = static_cast<clap::id>(timer);
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->first != id) continue;
    timers_.erase(it);
    break;
  }
  if (inst_ == nullptr) return;
  const clap::host_timer_support* t = inst_->gui.hostTimers;
  if (t != nullptr && t->unregister_timer != nullptr) t->unregister_timer(inst_->host, id);
}

// A result of 0 means the id is not one of ours, and onTimer then ignores the call.
tarnic::Handle clapViewHost::tickOf(clap::id id) const {
  for (const auto& [timer, tick] : timers_)
    if (timer == id) return tick;
  return 0;
}

namespace {

// The cast is unchecked: T must be the table type that belongs to id. Null means the host lacks
// the extension, which callers test before use.
template <class T>
const T* hostExtension(const clap::host* host, const char* id) {
  if (host == nullptr || host->get_extension == nullptr) return nullptr;
  return static_cast<const T*>(host->get_extension(host, id));
}

// The instance for a gui call: ours, initialised, on the main thread.
instance* guiInstance(const clap::plugin* plugin, const char* what) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || !inst->initialized || !inst->gui.hasEditor) return nullptr;
  if (!onMainThread(*inst, what)) return nullptr;
  return inst;
}

// The same, with a gui created.
instance* createdGui(const clap::plugin* plugin, const char* what) {
  instance* inst = guiInstance(plugin, what);
  if (inst == nullptr || inst->gui.view == 0 || !inst->gui.bridge) return nullptr;
  return inst;
}

// Null when the editor's view does not implement the interface. It reads through the bridge, so a
// gui must exist.
template <class Capability>
Capability* capability(const instance& inst) {
  return dynamic_cast<Capability*>(inst.gui.bridge->view.get());
}

bool attached(const instance& inst) {
  return inst.gui.bridge->attachment == tarnic::editorAttached;
}

// g.fd is the descriptor the host watches for us, or -1. It is cleared before the host is called,
// so a nested call returns at the first test and the host hears of the descriptor once.
void unregisterFd(instance& inst) {
  guiState& g = inst.gui;
  if (g.fd < 0) return;
  const int fd = g.fd;
  g.fd = -1;
  if (g.hostFds != nullptr && g.hostFds->unregister_fd != nullptr)
    g.hostFds->unregister_fd(inst.host, fd);
}

// Does nothing while a descriptor is registered. g.fd is set after the host has accepted, so
// unregisterFd does not hand back one the host refused.
void registerFd(instance& inst) {
  guiState& g = inst.gui;
  if (g.hostFds == nullptr || g.hostFds->register_fd == nullptr || g.fd >= 0) return;
  auto* embedded = capability<tarnic::EmbeddedEditor>(inst);
  if (embedded == nullptr) return;
  const int fd = embedded->EventDescriptor();
  if (fd >= 0 && g.hostFds->register_fd(inst.host, fd, clap::POSIX_FD_READ)) g.fd = fd;
}

// The editor may have closed its window on its own (its parent went away):
// the host stops watching a descriptor that is closed or will be reused.
void forgetClosedFd(instance& inst) {
  if (inst.gui.fd < 0 || !inst.gui.bridge) return;
  auto* embedded = capability<tarnic::EmbeddedEditor>(inst);
  // With 12 registered and the editor now reporting -1 or 15, the host is told to drop 12; the new
  // descriptor is not registered here.
  if (embedded == nullptr || embedded->EventDescriptor() != inst.gui.fd) unregisterFd(inst);
}

bool x11Embedded(const char* api, bool isFloating) {
  return api != nullptr && std::strcmp(api, clap::WINDOW_API_X11) == 0 && !isFloating;
}

// --- clap.gui ---

bool guiIsApiSupported(const clap::plugin* plugin, const char* api, bool isFloating) {
  return guiInstance(plugin, "gui.is_api_supported called off the main thread") != nullptr &&
         x11Embedded(api, isFloating);
}

bool guiGetPreferredApi(const clap::plugin* plugin, const char** api, bool* isFloating) {
  if (guiInstance(plugin, "gui.get_preferred_api called off the main thread") == nullptr ||
      api == nullptr || isFloating == nullptr) {
    return false;
  }
  *api = clap::WINDOW_API_X11;
  *isFloating = false;
  return true;
}

bool guiCreate(const clap::plugin* plugin, const char* api, bool isFloating) {
  instance* inst = guiInstance(plugin, "gui.create called off the main thread");
  // view is non-zero as long as a gui exists, so a second create without a destroy between them is
  // refused.
  if (inst == nullptr || inst->gui.view != 0 || !x11Embedded(api, isFloating)) return false;
  guiState& g = inst->gui;
  // Without the host's timers the editor gets no events and no repaints.
  if (g.hostTimers == nullptr || g.hostTimers->register_timer == nullptr ||
      g.hostTimers->unregister_timer == nullptr) {
    logMisuse(*inst, "gui.create: the host offers no clap.timer-support");
    return false;
  }
  tarnic::componentImpl* c = coreOf(*inst);
  if (c == nullptr) return false;
  return tarnic::recoverPanic(
      "clap gui.create",
      [&] {
        // A borrowed pointer: the lambda hands ownership of the object to the bridge and keeps its
        // address here for setView and g.host.
        clapViewHost* host = nullptr;
        std::shared_ptr<tarnic::editorViewBridge> bridge = tarnic::newEditorViewBridge(
            *c, [&](tarnic::EditorSize size) -> std::unique_ptr<tarnic::editorViewHost> {
              auto h = std::make_unique<clapViewHost>(*inst, size);
              host = h.get();
              return h;
            });
        if (!bridge) return false;
        // The host object is made before the view is known, and resizeView refuses until this call
        // has given it one.
        host->setView(bridge->view.get());
        // Registered while bridge still holds the pointer; the next line moves it away.
        g.view = tarnic::registerViewBridge(bridge);
        g.bridge = std::move(bridge);
        g.host = host;
        return true;
      },
      false);
}

void guiDestroyEntry(const clap::plugin* plugin) {
  instance* inst = guiInstance(plugin, "gui.destroy called off the main thread");
  if (inst != nullptr) guiDestroy(*inst);
}

bool guiSetScale(const clap::plugin* plugin, double scale) {
  instance* inst = createdGui(plugin, "gui.set_scale called off the main thread");
  // NaN and infinity fail isfinite, and the upper limit keeps the cast to float in range: 1e300 is
  // refused.
  if (inst == nullptr || !std::isfinite(scale) || scale <= 0 ||
      scale > std::numeric_limits<float>::max()) {
    return false;
  }
  return tarnic::recoverPanic(
      "clap gui.set_scale",
      [&] {
        // This copy keeps the view alive through SetScaleFactor, even if the gui is taken down
        // meanwhile.
        std::shared_ptr<tarnic::editorViewBridge> b = inst->gui.bridge;
        auto* scalable = dynamic_cast<tarnic::ScalableEditor*>(b->view.get());
        if (scalable == nullptr || scalable->SetScaleFactor(static_cast<float>(scale))) return false;
        // Attached, the editor asked the host for its new size. Before that
        // the host reads it through get_size and sizes its window to it.
        if (b->attachment == tarnic::editorDetached && inst->gui.bridge == b) {
          auto* embedded = dynamic_cast<tarnic::EmbeddedEditor*>(b->view.get());
          // With 800 x 600 recorded and a TargetSize of 1200 x 900, the view is resized and
          // guiGetSize then reports 1200 x 900. Equal sizes need no call.
          if (embedded != nullptr && embedded->TargetSize() != inst->gui.host->size())
            return inst->gui.host->resizeView(embedded->TargetSize());
        }
        return true;
      },
      false);
}

// Reports what clapViewHost holds: the size given at creation or the last one resizeView recorded.
bool guiGetSize(const clap::plugin* plugin, uint32_t* width, uint32_t* height) {
  instance* inst = createdGui(plugin, "gui.get_size called off the main thread");
  if (inst == nullptr || width == nullptr || height == nullptr) return false;
  const tarnic::EditorSize s = inst->gui.host->size();
  *width = static_cast<uint32_t>(s.Width);
  *height = static_cast<uint32_t>(s.Height);
  return true;
}

bool guiCanResize(const clap::plugin* plugin) {
  (void)createdGui(plugin, "gui.can_resize called off the main thread");
  return false;
}

bool guiGetResizeHints(const clap::plugin* plugin, clap::gui_resize_hints* hints) {
  if (createdGui(plugin, "gui.get_resize_hints called off the main thread") == nullptr ||
      hints == nullptr) {
    return false;
  }
  *hints = clap::gui_resize_hints{false, false, false, 0, 0};
  return true;
}

// The shared test behind guiAdjustSize and guiSetSize: at 800 x 600 a request for 800 x 601 fails.
bool isCurrentSize(const instance& inst, uint32_t width, uint32_t height) {
  const tarnic::EditorSize s = inst.gui.host->size();
  return width == static_cast<uint32_t>(s.Width) && height == static_cast<uint32_t>(s.Height);
}

// Leaves the host's values untouched; another size is answered with false, not with the nearest
// one that fits.
bool guiAdjustSize(const clap::plugin* plugin, uint32_t* width, uint32_t* height) {
  instance* inst = createdGui(plugin, "gui.adjust_size called off the main thread");
  return inst != nullptr && width != nullptr && height != nullptr &&
         isCurrentSize(*inst, *width, *height);
}

// The view is not called, because the one size accepted is the size it already has.
bool guiSetSize(const clap::plugin* plugin, uint32_t width, uint32_t height) {
  instance* inst = createdGui(plugin, "gui.set_size called off the main thread");
  return inst != nullptr && isCurrentSize(*inst, width, height);
}

bool guiSetParent(const clap::plugin* plugin, const clap::window* window) {
  instance* inst = createdGui(plugin, "gui.set_parent called off the main thread");
  // In X11 a window id of 0 means no window.
  if (inst == nullptr || window == nullptr || window->api == nullptr ||
      std::strcmp(window->api, clap::WINDOW_API_X11) != 0 || window->x11 == 0) {
    return false;
  }
  return tarnic::recoverPanic(
      "clap gui.set_parent",
      [&] {
        std::shared_ptr<tarnic::editorViewBridge> b = inst->gui.bridge;
        // Taken before attach, so that afterwards the instance's end can be noticed without
        // reading inst.
        const std::weak_ptr<int> life = inst->gui.life;
        if (!b->attach(tarnic::PlatformX11EmbedWindowID, static_cast<uintptr_t>(window->x11)))
          return false;
        // The host may have destroyed the gui or the instance from inside
        // (through request_resize).
        if (life.expired() || inst->gui.bridge != b) return false;
        // Done after a successful attach, so a failed one leaves nothing registered. The host's
        // refusal of the descriptor does not fail set_parent.
        registerFd(*inst);
        return true;
      },
      false);
}

bool guiSetTransient(const clap::plugin* plugin, const clap::window*) {
  (void)guiInstance(plugin, "gui.set_transient called off the main thread");
  return false;
}

void guiSuggestTitle(const clap::plugin* plugin, const char*) {
  (void)guiInstance(plugin, "gui.suggest_title called off the main thread");
}

// Both calls need an attached editor, so they answer false before guiSetParent has succeeded. Show
// and Hide return an error value, hence the negation: no error becomes true.
bool showOrHide(const clap::plugin* plugin, bool show) {
  instance* inst = createdGui(plugin, show ? "gui.show called off the main thread"
                                           : "gui.hide called off the main thread");
  if (inst == nullptr || !attached(*inst)) return false;
  return tarnic::recoverPanic(
      show ? "clap gui.show" : "clap gui.hide",
      [&] {
        std::shared_ptr<tarnic::editorViewBridge> b = inst->gui.bridge;
        auto* embedded = dynamic_cast<tarnic::EmbeddedEditor*>(b->view.get());
        return embedded != nullptr && !(show ? embedded->Show() : embedded->Hide());
      },
      false);
}

bool guiShow(const clap::plugin* plugin) { return showOrHide(plugin, true); }
bool guiHide(const clap::plugin* plugin) { return showOrHide(plugin, false); }

// --- timer-support and posix-fd-support ---

void onTimer(const clap::plugin* plugin, clap::id timerId) {
  instance* inst = createdGui(plugin, "on_timer called off the main thread");
  if (inst == nullptr) return;
  const tarnic::Handle tick = inst->gui.host->tickOf(timerId);
  if (tick == 0) return;
  // The tick may end in the instance's destruction, so life is taken first and tested before inst
  // is used again.
  const std::weak_ptr<int> life = inst->gui.life;
  tarnic::CorePlugViewTimerTick(tick);
  if (!life.expired()) forgetClosedFd(*inst);
}

void onFd(const clap::plugin* plugin, int fd, clap::posix_fd_flags) {
  instance* inst = createdGui(plugin, "on_fd called off the main thread");
  // After unregisterFd g.fd is -1, so a late call for the old descriptor stops here.
  if (inst == nullptr || fd < 0 || fd != inst->gui.fd) return;
  const std::weak_ptr<int> life = inst->gui.life;
  tarnic::recoverPanic("clap on_fd", [&] {
    // Holds the view until DrainEvents returns, even if the gui is destroyed from inside it.
    std::shared_ptr<tarnic::editorViewBridge> b = inst->gui.bridge;
    if (auto* embedded = dynamic_cast<tarnic::EmbeddedEditor*>(b->view.get()))
      embedded->DrainEvents();
  });
  if (!life.expired()) forgetClosedFd(*inst);
}

}  // namespace

// Fetches the host's tables once; a null one stays null, and its users test for it. hasEditor then
// decides whether guiInstance lets calls through and whether extensionTable offers the editor's
// ids. A panic while asking counts as no editor.
void guiInit(instance& inst) {
  guiState& g = inst.gui;
  g.hostGui = hostExtension<clap::host_gui>(inst.host, clap::EXT_GUI);
  g.hostTimers = hostExtension<clap::host_timer_support>(inst.host, clap::EXT_TIMER_SUPPORT);
  g.hostFds = hostExtension<clap::host_posix_fd_support>(inst.host, clap::EXT_POSIX_FD_SUPPORT);
  tarnic::componentImpl* c = coreOf(inst);
  g.hasEditor = c != nullptr &&
                tarnic::recoverPanic("clap init (editor)", [&] { return tarnic::hasEditor(*c); }, false);
}

// Does nothing without a gui, so a repeated call has no effect. The order of the steps below
// matters.
void guiDestroy(instance& inst) {
  guiState& g = inst.gui;
  if (g.view == 0) return;
  // Before the editor's removal closes the connection.
  unregisterFd(inst);
  // The state is emptied before the editor goes, so a call the host makes from inside the destroy
  // finds no gui through createdGui.
  const tarnic::Handle v = std::exchange(g.view, 0);
  // Keeps the bridge, and the host object it owns, alive until cutOff has run.
  std::shared_ptr<tarnic::editorViewBridge> b = std::move(g.bridge);
  clapViewHost* host = std::exchange(g.host, nullptr);
  // Removes the editor and stops its timers at the host.
  tarnic::CorePlugViewDestroy(v);
  // Must follow the destroy: stopTimer needs inst_ to unregister the editor's timers at the host.
  host->cutOff();
}

// Filled by position, so the order must follow the fields of plugin_gui. guiShow and guiHide have
// the same signature, and swapping them would still compile.
const clap::plugin_gui guiExtension = {
    guiIsApiSupported, guiGetPreferredApi, guiCreate,       guiDestroyEntry, guiSetScale,
    guiGetSize,        guiCanResize,       guiGetResizeHints, guiAdjustSize, guiSetSize,
    guiSetParent,      guiSetTransient,    guiSuggestTitle,   guiShow,       guiHide,
};

const clap::plugin_timer_support timerSupportExtension = {onTimer};
const clap::plugin_posix_fd_support posixFdSupportExtension = {onFd};

}  // namespace clapbridge
