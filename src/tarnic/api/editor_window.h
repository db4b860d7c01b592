// An editor capability for formats whose host wants the editor's own window
// once it is embedded (an LV2 X11 UI hands it back as its widget).
#pragma once

#include <cstdint>

namespace tarnic {

class NativeWindowEditor {
 public:
  virtual ~NativeWindowEditor() = default;
  // The platform id of the editor's window (an X11 window id) while
  // attached, else 0.
  virtual uintptr_t WindowID() = 0;
};

}  // namespace tarnic
