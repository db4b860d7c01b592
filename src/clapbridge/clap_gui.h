// The editor through "clap.gui", with its ticks through the host's
// "clap.timer-support" and its X connection watched through the host's
// "clap.posix-fd-support" when the host offers it.
//
// Lifecycle: gui create makes the instance's editor behind a view bridge
// whose host side is clapViewHost; set_parent attaches it (embedded into
// the host's X11 window), show and hide map and unmap it, destroy (also run
// by the plug-in's destroy) unregisters the descriptor, removes the editor,
// which stops its timers, and forgets the bridge. Only for classes whose
// processor makes an editor (probed at init); the others answer no gui.
//
// Threads: every call on the main thread (checked through the host's
// thread-check); nothing here is on the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "clap/clap_plugin.h"
#include "clap/ext/gui.h"
#include "clap/ext/posix_fd_support.h"
#include "clap/ext/timer_support.h"
#include "tarnic/view/view_host.h"

namespace tarnic {
class editorViewBridge;
}

namespace clapbridge {

struct instance;

// The bridge's way to the host: host_gui.request_resize for sizes, the
// host's timer-support for timers.
class clapViewHost final : public tarnic::editorViewHost {
 public:
  clapViewHost(instance& inst, tarnic::EditorSize initial) : inst_(&inst), size_(initial) {}

  support::Error requestResize(tarnic::EditorSize size) override;
  bool startTimer(tarnic::Handle tick, uint64_t milliseconds, uintptr_t& timer) override;
  void stopTimer(uintptr_t timer) override;

  // The tick handle the host's timer `id` runs, or 0.
  tarnic::Handle tickOf(clap::id id) const;
  tarnic::EditorSize size() const { return size_; }
  // The view takes `size` (the host agreed to it, or no host asked yet).
  bool resizeView(tarnic::EditorSize size);
  void setView(tarnic::EditorView* view) { view_ = view; }
  // The instance is going: nothing more reaches its host.
  void cutOff() { inst_ = nullptr; }

 private:
  instance* inst_;
  tarnic::EditorView* view_ = nullptr;  // owned by the bridge that owns this
  tarnic::EditorSize size_;
  std::vector<std::pair<clap::id, tarnic::Handle>> timers_;
};

struct guiState {
  const clap::host_gui* hostGui = nullptr;
  const clap::host_timer_support* hostTimers = nullptr;
  const clap::host_posix_fd_support* hostFds = nullptr;
  bool hasEditor = false;

  // While a gui is created.
  tarnic::Handle view = 0;
  std::shared_ptr<tarnic::editorViewBridge> bridge;
  clapViewHost* host = nullptr;  // the bridge's
  int fd = -1;                   // registered with the host
  // Lets a callback see that the host destroyed the instance inside it.
  std::shared_ptr<int> life = std::make_shared<int>();
};

// At init, main thread: the host's tables and whether there is an editor.
void guiInit(instance& inst);
// The gui destroy, for the plug-in's destroy.
void guiDestroy(instance& inst);

extern const clap::plugin_gui guiExtension;
extern const clap::plugin_timer_support timerSupportExtension;
extern const clap::plugin_posix_fd_support posixFdSupportExtension;

}  // namespace clapbridge
