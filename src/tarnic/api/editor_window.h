// An editor capability for formats whose host wants the editor's own window
// once it is embedded (an LV2 X11 UI hands it back as its widget).
#pragma once

#include <cstdint>

#include "support/error.h"

namespace tarnic {

class EmbeddedEditor {
 public:
  virtual ~EmbeddedEditor() = default;
  // The platform id of the editor's window (an X11 window id) while
  // attached, else 0.
  virtual uintptr_t WindowID() = 0;
  // Maps or unmaps the window while attached (an error when detached); the
  // editor keeps running either way.
  virtual support::Error SetVisible(bool visible) = 0;
};

}  // namespace tarnic
