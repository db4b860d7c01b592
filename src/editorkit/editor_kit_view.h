// The editor kit's entry point: New wraps a content in the editor view that
// the wrapper hands to the host (tarnic::EditorView with EditorInput,
// ScalableEditor, EmbeddedEditor and NativeWindowEditor, and
// ResizableEditor when Options::Constrain is set).
//
// Lifecycle, as the wrapper drives it: New -> InitialSize -> Attach ...
// Remove (repeatable) -> destruction (which removes a still-attached view).
// Attach opens the native child window and starts a host timer at
// Options::Tick; each tick pumps at most 256 window events into the
// content, runs its Ticker, and repaints and presents the whole frame when
// something invalidated it. Remove (also run when the window is destroyed
// under the view, or when the timer cannot start) stops the timer, closes
// the window, ends every tracked edit gesture and detaches the content.
//
// Threads: the host's UI thread for every call, tick and window event; no
// locks. The content or the host may remove the view from inside any call
// out; the view notices by its session (session.h) and makes no further call
// for the attachment that ended.
//
// Allocation: Attach and the first paint allocate (window, frame image);
// a steady-state tick allocates nothing, and an idle one (nothing
// invalidated) touches no pixels.
#pragma once

#include <memory>

#include "editorkit/content.h"
#include "editorkit/view_options.h"
#include "tarnic/api/editor_view.h"

namespace editorkit {

// Asks `content` for its LogicalSize once, which is then the view's size and
// target. Null for a null content.
std::shared_ptr<tarnic::EditorView> New(const tarnic::EditorContext& ctx,
                                        std::shared_ptr<Content> content, Options options);

}  // namespace editorkit
