// The host's sizes: Resize and SetScaleFactor.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "editorkit/editorkit_errors.h"
#include "editorkit/view_impl.h"

namespace editorkit {

support::Error view::Resize(tarnic::EditorSize size) {
  if (size.Width <= 0 || size.Height <= 0) return ErrInvalidSize();
  if (!resizable() && size != target_) return ErrFixedSize();
  if (win_) {
    if (support::Error err = win_->Resize({size.Width, size.Height})) return err;
  }
  size_ = size;
  if (resizable()) target_ = size;
  dirty_ = true;
  flush();
  return {};
}

bool view::scaledSize(double f, tarnic::EditorSize& out) {
  const tarnic::EditorSize logical = content_->LogicalSize();
  const double w = std::round(logical.Width * f);
  const double h = std::round(logical.Height * f);
  // A size the host could not even be told of.
  constexpr double maxEdge = std::numeric_limits<int32_t>::max();
  if (std::fabs(w) > maxEdge || std::fabs(h) > maxEdge) return false;
  out = {static_cast<int32_t>(w), static_cast<int32_t>(h)};
  return true;
}

void view::takeDesktopScale() {
  if (!opts_.Scalable || hostScaled_) return;
  const double f = std::min(std::max(win_->DesktopScale(), opts_.MinScale), opts_.MaxScale);
  tarnic::EditorSize wanted;
  // An empty range accepts no scale at all. At the scale it has, the view
  // keeps the size the host may already have given it.
  if (!(f >= opts_.MinScale) || f == scale_ || !scaledSize(f, wanted)) return;
  target_ = wanted;
  scale_ = f;
}

support::Error view::SetScaleFactor(float factor) {
  if (!opts_.Scalable) return factor == 1 ? support::Error() : ErrScalingNotSupported();
  const double f = factor;
  if (!(f >= opts_.MinScale && f <= opts_.MaxScale)) return ErrScaleOutOfRange();

  const Session s = sessions_.Current();
  const tarnic::EditorSize oldTarget = target_;
  const double oldScale = scale_;
  tarnic::EditorSize wanted;
  if (!scaledSize(f, wanted)) return ErrScaleOutOfRange();
  target_ = wanted;
  scale_ = f;
  hostScaled_ = true;

  // Repainting waits for the host's resize call that follows.
  if (win_ && target_ != size_) {
    const auto refused = s.Call([&] { return ctx_.RequestResize(wanted); });
    if (refused.Result) {
      if (refused.Same && target_ == wanted && scale_ == f) {
        target_ = oldTarget;
        scale_ = oldScale;
      }
      return refused.Result;
    }
  }
  return {};
}

}  // namespace editorkit
