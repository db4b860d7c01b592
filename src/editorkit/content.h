// What the editor kit hosts: a content that reports its logical size,
// paints whole frames and takes events, plus optional capabilities that the
// view looks for once, when New makes it (a content that lacks one is simply
// not asked).
//
// Order of calls: LogicalSize (at New, and at every flush, event and scale
// change), then per attachment Attached, any number of Event / Tick /
// HostKey / Paint, Detached. Attached and Detached always pair up; Paint
// may come before Attached when the host grants a resize while the view
// attaches.
//
// Threads: the host's UI thread; every call comes from the view's
// operations or its timer tick, never concurrently. A content may call its
// Kit, and may cause the view to be removed (through the host or its
// parameter edits) from inside any call: the view then makes no further
// call for that attachment, and no flush.
//
// Allocation: the view itself allocates nothing per tick once attached and
// painted; what a content does in Tick, Event and Paint is its own budget.
#pragma once

#include "editorkit/kit.h"
#include "editorkit/paint_frame.h"
#include "native/window_event.h"
#include "tarnic/api/editor_view.h"

namespace editorkit {

class Content {
 public:
  virtual ~Content() = default;
  // `event` with its coordinates in logical units. True: the event was used
  // (for a key press: not forwarded to the host).
  virtual bool Event(Kit& kit, const native::Event& event) = 0;
  virtual tarnic::EditorSize LogicalSize() = 0;
  // Paints all of frame.RGBA.
  virtual void Paint(Frame& frame) = 0;
};

class Attacher {
 public:
  virtual ~Attacher() = default;
  virtual void Attached(Kit& kit) = 0;
  virtual void Detached(Kit& kit) = 0;
};

class Ticker {
 public:
  virtual ~Ticker() = default;
  // Once per timer tick, after the window's events.
  virtual void Tick(Kit& kit) = 0;
};

class HostKeys {
 public:
  virtual ~HostKeys() = default;
  // A key the host passed to the view; true when the content used it.
  virtual bool HostKey(Kit& kit, tarnic::EditorKey key, bool down) = 0;
};

}  // namespace editorkit
