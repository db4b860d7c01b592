// What a panel needs from its window side (the editor adapter implements
// it). Any of these may detach the panel before returning; the panel makes
// them through its session (Panel::session) and stops when that ended.
#pragma once

#include <string_view>

namespace panelkit {

class Window {
 public:
  virtual ~Window() = default;
  virtual bool Capture() = 0;  // grab the pointer; false when it failed
  virtual void Focus() = 0;    // ask for keyboard focus
  virtual void Invalidate() = 0;
  virtual void ReleaseCapture() = 0;
  virtual void RequestClipboardText() = 0;  // the text arrives later as a paste event
  virtual void SetClipboardText(std::string_view text) = 0;
};

}  // namespace panelkit
