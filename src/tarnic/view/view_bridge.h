// editorViewBridge: one per plug view. It owns the editor, keeps the size
// last agreed with the host, runs the attach/remove state machine and the
// editor's host timers, and carries the editor's resize requests to the
// host's side of the view (editorViewHost: one per format layer).
//
// Lifecycle: created by CoreEditControllerCreateView and held by the view
// handle map; destroy() (the view's final release) cuts it off from the
// host, removes a still-attached editor and stops every timer. Entries and
// ticks hold a shared_ptr for the length of their call, so a host that
// releases the view from inside a call into it (resizeView, a tick) frees
// nothing that is still running.
//
// Threads: the host's UI thread only; no locks. Re-entrancy through the
// editor and the host is expected: state is re-read after every outgoing
// call.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "support/error.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/view/view_host.h"

namespace tarnic {

class componentImpl;

enum editorAttachment : uint8_t {
  editorDetached = 0,
  editorAttaching = 1,
  editorAttached = 2,
  editorRemoving = 3,
};

// One running timer: the host's token for it and the tick handle it ticks.
struct editorTimer {
  Handle tick = 0;
  uintptr_t host = 0;
};

class editorViewBridge : public std::enable_shared_from_this<editorViewBridge> {
 public:
  explicit editorViewBridge(componentImpl& c);
  ~editorViewBridge();
  editorViewBridge(const editorViewBridge&) = delete;
  editorViewBridge& operator=(const editorViewBridge&) = delete;

  // The context handed to CreateEditor. Its actions hold the bridge weakly:
  // once the bridge is gone they fail with ErrNotImplemented or do nothing.
  EditorContext context();

  // False when refused (not detached, platform not supported) or when the
  // editor's Attach fails; every timer is then stopped.
  bool attach(EditorPlatform platform, uintptr_t parent);
  // False unless the editor was attached.
  bool remove();
  // The view's final release: no resize or timer request reaches the host
  // after it.
  void destroy();

  support::Error requestResize(EditorSize size);
  std::pair<EditorTimerStop, support::Error> startTimer(std::chrono::nanoseconds interval,
                                                        EditorTick tick);
  void stopTimers();

  // Reports a host call to the instance's observer while the view lives.
  void trace(const char* method) const;

  // The host's side, given once the editor exists; kept after destroy for
  // stopping timers.
  void connect(std::unique_ptr<editorViewHost> h) { host_ = std::move(h); }
  editorViewHost* host() const { return host_.get(); }
  // The VST3 host's record (its rect), or null for another format's view.
  vst3ViewHost* vst3Host() const { return dynamic_cast<vst3ViewHost*>(host_.get()); }

  std::shared_ptr<EditorView> view;
  componentImpl* component;  // null once destroyed
  editorAttachment attachment = editorDetached;
  std::vector<editorTimer> timers;

 private:
  bool connected() const { return host_ && !cutOff_; }
  void stopTimer(Handle tick);
  // Stops it at the host, then forgets the tick handle.
  void stopHostTimer(const editorTimer& t);
  void endDestroy();

  std::unique_ptr<editorViewHost> host_;
  bool cutOff_ = false;

  Handle instance_;
  bool destroyed_ = false;
};

// The instance's editor behind a new bridge (not yet in the handle map),
// with the host's side that `host` makes for the editor's initial size; null
// when the instance has no editor, its initial size is below 1 x 1, or
// `host` gives none.
std::shared_ptr<editorViewBridge> newEditorViewBridge(
    componentImpl& c, const std::function<std::unique_ptr<editorViewHost>(EditorSize)>& host);

// Whether the instance makes an editor at all: one is built and let go of
// again, never attached. For a format that must say so before any view is
// asked for. Main thread.
bool hasEditor(componentImpl& c);

// Whole milliseconds, rounded up (1 ns gives 1 ms).
uint64_t timerMilliseconds(std::chrono::nanoseconds interval);

}  // namespace tarnic
