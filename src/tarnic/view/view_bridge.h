// editorViewBridge: one per plug view. It owns the editor, keeps the size
// last agreed with the host, runs the attach/remove state machine and the
// editor's host timers, and carries the editor's resize requests to the
// ABI layer's view.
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
#include <memory>
#include <utility>
#include <vector>

#include "support/error.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/format_layer/core_entries.h"
#include "vst3/view_interfaces.h"

namespace vst3 {
struct ITimerHandler;
}

namespace tarnic {

class componentImpl;

enum editorAttachment : uint8_t {
  editorDetached = 0,
  editorAttaching = 1,
  editorAttached = 2,
  editorRemoving = 3,
};

// One running timer: the host's timer object and the tick handle it ticks.
struct editorTimer {
  Handle tick = 0;
  vst3::ITimerHandler* host = nullptr;
  // Stops it at the host, then forgets the tick handle.
  void stop() const;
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
  // The view's final release.
  void destroy();

  support::Error requestResize(EditorSize size);
  std::pair<EditorTimerStop, support::Error> startTimer(std::chrono::nanoseconds interval,
                                                        EditorTick tick);
  void stopTimers();

  // Reports a host call to the instance's observer while the view lives.
  void trace(const char* method) const;

  std::shared_ptr<EditorView> view;
  componentImpl* component;           // null once destroyed
  vst3::IPlugView* native = nullptr;  // null once destroyed
  vst3::ViewRect rect{};
  editorAttachment attachment = editorDetached;
  std::vector<editorTimer> timers;

 private:
  void stopTimer(Handle tick);
  void endDestroy();

  Handle instance_;
  bool destroyed_ = false;
};

// Whole milliseconds, rounded up (1 ns gives 1 ms).
uint64_t timerMilliseconds(std::chrono::nanoseconds interval);

}  // namespace tarnic
