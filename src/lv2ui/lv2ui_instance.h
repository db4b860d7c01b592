// One LV2 UI instance: a controller-side core instance of its own (LV2 keeps
// the UI apart from the DSP and we use neither instance-access nor
// data-access), and the class's editor behind a view bridge whose host side
// is the LV2 host:
//  - values in: port_event (plain control values) set the instance's
//    parameters without echoing them back;
//  - edits out: the instance's edit sink writes the plain value to the
//    control port (write_function, format 0) and tells ui:touch of grab and
//    ungrab;
//  - timers: ticked from ui:idleInterface, every running timer once per
//    idle call (the host's idle rate is the UI's clock);
//  - resizes: ui:resize both ways (the editor's requests, the host's sizes);
//  - scale: the host's ui:scaleFactor option, else the desktop's, which the
//    editor takes at attach.
//
// Lifecycle: create (instantiate) -> open (attach) ... close (cleanup). The
// host's handle owns one reference; every entry holds another for its call,
// so a host that cleans up from inside one of our calls out (write,
// touch, resize) frees nothing still running: close removes the editor at
// once and the rest goes when the last call returns.
//
// Threads: the host's UI thread only; no locks.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lv2ui/lv2ui_ports.h"
#include "support/error.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/edit_sink.h"

namespace tarnic {
class editorViewBridge;
}

namespace lv2ui {

// What the host offered at instantiate.
struct hostFeatures {
  uintptr_t parent = 0;  // ui:parent, 0 when missing
  const LV2UI_Resize* resize = nullptr;
  const LV2UI_Touch* touch = nullptr;
  // ui:scaleFactor from the options (needs urid:map to be read).
  std::optional<float> scale;
};

hostFeatures readFeatures(const LV2_Feature* const* features);

class uiInstance final : public std::enable_shared_from_this<uiInstance>, tarnic::EditSink {
 public:
  // A new core instance of `classIndex` with its editor, not yet attached;
  // null when the class has no editor or the instance cannot be made.
  static std::shared_ptr<uiInstance> create(int32_t classIndex, LV2UI_Write_Function write,
                                            LV2UI_Controller controller,
                                            const hostFeatures& features);
  ~uiInstance();
  uiInstance(const uiInstance&) = delete;
  uiInstance& operator=(const uiInstance&) = delete;

  // Scales the editor when the host gave a scale, attaches it to the parent
  // and tells the host its size. False when the editor will not attach.
  bool open();
  // Removes the editor and stops its timers; nothing reaches the host
  // afterwards. Safe to call twice.
  void close();

  void portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer);
  // 0 while the editor runs; 1 once it is closed (its window is gone).
  int idle();
  // The host gave the UI a new size: 0 when the editor took it.
  int hostResized(int width, int height);

  // The editor's own window while attached (the X11UI widget), or 0.
  uintptr_t widget() const;
  // ui:showInterface: maps or unmaps the embedded window; 0 on success.
  int setVisible(bool visible);

 private:
  class viewHost;
  friend class viewHost;

  uiInstance() = default;
  // The view host's side.
  support::Error requestResize(tarnic::EditorSize size);
  void startTimer(tarnic::Handle tick) { timers_.push_back(tick); }
  void stopTimer(tarnic::Handle tick);

  // EditSink: the editor's gestures, toward the host.
  void BeginEdit(uint32_t id) override { touch(id, true); }
  void PerformEdit(uint32_t id, double normalized) override;
  void EndEdit(uint32_t id) override { touch(id, false); }
  void touch(uint32_t id, bool grabbed);

  tarnic::Handle core_ = 0;
  LV2UI_Write_Function write_ = nullptr;
  LV2UI_Controller controller_ = nullptr;
  hostFeatures features_;
  portMap ports_;
  std::shared_ptr<tarnic::editorViewBridge> bridge_;
  tarnic::EditorSize size_;
  std::vector<tarnic::Handle> timers_;  // tick handles, in start order
  bool attached_ = false;
  bool closed_ = false;
  bool muted_ = false;  // after close: nothing more to the host
  bool gone_ = false;   // the editor closed itself
  bool resizeAsked_ = false;
};

}  // namespace lv2ui
