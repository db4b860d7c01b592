// Flush: repaint the whole frame when something invalidated it, and present
// it.
#include "editorkit/view_impl.h"

namespace editorkit {

void view::flush() {
  if (!dirty_ || !win_) return;
  // A hidden window keeps the repaint for when it is shown.
  if (!win_->Closed() && !win_->Visible()) return;
  dirty_ = false;
  const native::Size px = opts_.BackingResolution ? win_->BackingSize() : win_->Size();
  if (px.Width <= 0 || px.Height <= 0) return;
  frame_.RGBA.resize(px.Width, px.Height);

  const Session s = sessions_.Current();
  const auto logical = s.Call([&] { return content_->LogicalSize(); });
  if (!logical.Same) return;
  frame_.Logical = logical.Result;
  const tarnic::EditorSize l = frame_.Logical;
  frame_.ScaleX = l.Width > 0 ? static_cast<double>(px.Width) / l.Width : 0;
  frame_.ScaleY = l.Height > 0 ? static_cast<double>(px.Height) / l.Height : 0;

  painting_ = true;
  const bool same = s.Call([&] { content_->Paint(frame_); });
  painting_ = false;
  if (!same) {
    // Removed from inside Paint: the content was still writing into these.
    if (!win_) frame_.RGBA.release();
    return;
  }
  // A present that fails means the parent is going; the window's next
  // pump reports it as EventClosed.
  if (windowOpen()) (void)win_->Present(frame_.RGBA.View(), {0, 0, px.Width, px.Height});
}

}  // namespace editorkit
