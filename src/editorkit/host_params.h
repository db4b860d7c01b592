// Params over the wrapper's host-side parameters: begin, perform and end
// edit go to the host's component handler, values come from the instance's
// parameter registry. The instance is named by handle, so an editor that
// outlives it only sees unknown ids.
//
// Threads: the editor's (host UI) thread, as Params.
#pragma once

#include <memory>

#include "editorkit/editor_params.h"
#include "tarnic/api/editor_parameters.h"

namespace editorkit {

class HostParams final : public Params {
 public:
  explicit HostParams(tarnic::EditorParameters params) : params_(params) {}

  support::Error BeginEdit(uint32_t id) override { return params_.BeginEdit(id); }
  support::Error EndEdit(uint32_t id) override { return params_.EndEdit(id); }
  std::pair<double, bool> Normalized(uint32_t id) override { return params_.Normalized(id); }
  support::Error PerformEdit(uint32_t id, double value) override {
    return params_.PerformEdit(id, value);
  }

 private:
  tarnic::EditorParameters params_;
};

inline std::shared_ptr<Params> NewHostParams(tarnic::EditorParameters params) {
  return std::make_shared<HostParams>(params);
}

}  // namespace editorkit
