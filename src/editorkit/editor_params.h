// Params: the parameter access an editor runs its edit gestures through.
// The wrapper's host-side parameters implement it (host_params.h); tests
// and plug-in-local editors may offer their own.
//
// Threads: the editor's (host UI) thread only. The calls may reach the host,
// which may call back into the editor or remove it before they return.
#pragma once

#include <cstdint>
#include <utility>

#include "support/error.h"

namespace editorkit {

class Params {
 public:
  virtual ~Params() = default;
  virtual support::Error BeginEdit(uint32_t id) = 0;
  virtual support::Error EndEdit(uint32_t id) = 0;
  // (current normalised value, true), or (0, false) for an unknown id.
  virtual std::pair<double, bool> Normalized(uint32_t id) = 0;
  virtual support::Error PerformEdit(uint32_t id, double value) = 0;
};

}  // namespace editorkit
