// ParamDrag: one edit gesture toward the host at a time. Begin sends
// begin-edit, Set a perform-edit per value, End the end-edit; a new Begin
// first ends the gesture still open, so the host never sees a begin-edit
// without its end-edit. The editor view also ends tracked gestures when it
// loses focus or is removed.
//
// Threads: the editor's (host UI) thread. The gesture counts as active
// before begin-edit is sent, so a host that removes the editor from inside
// that call (which ends the tracked gestures) still gets its end-edit.
#pragma once

#include <cstdint>
#include <memory>

#include "editorkit/editor_params.h"
#include "support/error.h"

namespace editorkit {

class ParamDrag {
 public:
  ParamDrag() = default;
  explicit ParamDrag(std::shared_ptr<Params> params) : params_(std::move(params)) {}

  // x and y (the pointer position) are kept for callers that want them;
  // nothing here uses them. An id Params does not know (or no Params):
  // ErrUnknownParameter and nothing sent. A refused begin-edit leaves the
  // gesture inactive and returns the refusal.
  support::Error Begin(uint32_t id, double x, double y);
  // Ignored unless active, and for NaN; clamped to 0..1. The host's answer
  // is not reported.
  void Set(double value);
  void End();
  bool Active() const { return active_; }
  uint32_t ID() const { return id_; }
  const std::shared_ptr<Params>& params() const { return params_; }

 private:
  std::shared_ptr<Params> params_;
  uint32_t id_ = 0;
  bool active_ = false;
};

}  // namespace editorkit
