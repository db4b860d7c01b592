/*
 * Passes a content's requests to its view: a dirty flag for the next flush, pointer capture while
 * a window is open, and a duplicate-free list of borrowed drags.
 */
#include "editorkit/kit.h"

#include <algorithm>

#include "editorkit/view_impl.h"

namespace editorkit {

void Kit::Invalidate() { v_.dirty_ = true; }

bool Kit::Capture() { return v_.windowOpen() && v_.win_->Capture(); }

void Kit::ReleaseCapture() {
  if (v_.windowOpen()) v_.win_->ReleaseCapture();
}

void Kit::Track(ParamDrag& drag) {
  if (std::find(v_.tracked_.begin(), v_.tracked_.end(), &drag) == v_.tracked_.end()) {
    v_.tracked_.push_back(&drag);
  }
}

native::Window* Kit::Window() { return v_.win_.get(); }

}  // namespace editorkit
