// Kit: the small handle a content gets from its view. It is valid from
// Attacher::Attached to Attacher::Detached (and inside every Event, Tick and
// HostKey call in between); the view owns it, so a content keeps a reference
// or pointer, never a copy.
//
// Threads: the host's UI thread only, like every view call.
#pragma once

#include "editorkit/param_drag.h"
#include "native/window.h"

namespace editorkit {

class view;

class Kit {
 public:
  explicit Kit(view& v) : v_(v) {}
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // The frame must be repainted at the next flush: the end of this tick
  // (window events pumped by a tick share its one flush) or of this host
  // call.
  void Invalidate();
  // Grabs the pointer for the window; false without an open window or when
  // the server refuses.
  bool Capture();
  // Nothing without an open window.
  void ReleaseCapture();
  // The view ends `drag`'s open gesture on focus loss and on removal (and
  // releases the pointer grab then). Adding it twice adds it once. `drag`
  // must live until the content is detached; the view forgets it then.
  void Track(ParamDrag& drag);
  // The native window while attached, else null.
  native::Window* Window();

 private:
  view& v_;
};

}  // namespace editorkit
