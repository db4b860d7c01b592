// EditorParameters: the parameter access an editor uses to run edit
// gestures toward the host (begin, perform, end edit through the host's
// component handler). It names its instance by handle, so a copy kept by an
// editor that outlives the instance only sees unknown ids.
//
// Threads: the editor's (host UI) thread. Normalized is lock-free apart from
// the registry's read lock; the edits take the handler's read lock briefly
// and call the host outside it. Errors allocate; nothing here is for the
// audio thread.
#pragma once

#include <cstdint>
#include <utility>

#include "support/error.h"
#include "tarnic/format_layer/core_entries.h"

namespace tarnic {

class componentImpl;

class EditorParameters {
 public:
  EditorParameters() = default;
  explicit EditorParameters(Handle instance) : instance_(instance) {}

  Handle instance() const { return instance_; }

  // Unknown id (or instance gone): ErrInvalidArgument; else beginEdit.
  support::Error BeginEdit(uint32_t id) const;
  // Unknown id: ErrInvalidArgument; else endEdit.
  support::Error EndEdit(uint32_t id) const;
  // (current normalised value, true); (0, false) for an unknown id.
  std::pair<double, bool> Normalized(uint32_t id) const;
  // Unknown id, NaN or infinity: ErrInvalidArgument and nothing sent. Else
  // the value is clamped to 0..1, set like the host's setParamNormalized
  // (whose error is returned, nothing sent), then performEdit.
  support::Error PerformEdit(uint32_t id, double normalized) const;

 private:
  Handle instance_ = 0;
};

// The controller's setParamNormalized on an instance: the program selector
// goes to program selection; unknown ids, NaN and infinities are
// ErrInvalidArgument and change nothing; other values are clamped and
// stored, and a ControllerParameterProcessor hears of them. The host is not
// notified.
support::Error controllerSetParamNormalized(componentImpl& c, uint32_t id, double value);

}  // namespace tarnic
