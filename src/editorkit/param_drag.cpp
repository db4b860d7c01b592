/*
 * Gates the edits sent to Params on active_, so Set and End do nothing outside a gesture.
 */
#include "editorkit/param_drag.h"

#include <algorithm>
#include <cmath>

#include "editorkit/editorkit_errors.h"

namespace editorkit {

support::Error ParamDrag::Begin(uint32_t id, double, double) {
  End();
  if (!params_ || !params_->Normalized(id).second) return ErrUnknownParameter();
  id_ = id;
  active_ = true;
  if (support::Error err = params_->BeginEdit(id)) {
    active_ = false;
    return err;
  }
  return {};
}

void ParamDrag::Set(double value) {
  if (!active_ || std::isnan(value)) return;
  (void)params_->PerformEdit(id_, std::clamp(value, 0.0, 1.0));
}

void ParamDrag::End() {
  if (!active_) return;
  // Cleared before the call, so an End nested inside EndEdit returns at once and sends no second
  // end-edit.
  active_ = false;
  (void)params_->EndEdit(id_);
}

}  // namespace editorkit
