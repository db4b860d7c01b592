/*
 * Turns a layout into a panel by resolving each control's parameter and step count, then letting
 * the control build its own widget from them. Widgets are kept in layout order. The first failure
 * ends the work: the half-built panel is dropped and only the error comes back.
 */
#include <cmath>
#include <limits>

#include "framework/param/parameter.h"
#include "panelkit/layout_errors.h"
#include "panelkit/panel.h"
#include "support/format.h"

namespace panelkit {

namespace {

// The parameter and the steps of one control.
support::Error newBase(const Common& c, const Source& source, const std::string& title, base& b) {
  b.common = c;
  b.param = c.Local ? c.Local : source.Get(c.ID);
  if (!b.param) {
    return support::wrapWithMessage(
        support::format("panelkit: %q has no parameter %d", title, c.ID), {ErrNoParameter()});
  }
  b.steps = b.param->StepCount;
  // A zero Step keeps the parameter's own count. Otherwise the range is divided by it: 0 to 10 in
  // steps of 0.5 gives 20, while 0.3 gives 33.33 and is refused.
  if (c.Step != 0) {
    const double n = (b.param->Max - b.param->Min) / c.Step;
    const double whole = std::round(n);
    // NaN and step counts past the integer range fail here too.
    if (!(n >= 1) || !(std::fabs(n - whole) <= 1e-6) ||
        whole > std::numeric_limits<int32_t>::max()) {
      return support::wrapWithMessage(
          support::format("panelkit: the step %g does not divide the range of %q", c.Step,
                          b.param->Name),
          {ErrStep()});
    }
    b.steps = static_cast<int32_t>(whole);
  }
  return {};
}

}  // namespace

NewResult New(std::shared_ptr<editorkit::Params> params, const Source& source, Layout layout) {
  auto p = std::make_unique<Panel>();
  p->layout_ = std::move(layout);
  p->params_ = params;
  // Moves params away, so the copy into params_ has to come first.
  p->drag_ = editorkit::ParamDrag(std::move(params));
  for (const std::shared_ptr<const Control>& control : p->layout_.Controls) {
    if (!control) continue;
    base b;
    if (support::Error err = newBase(control->common(), source, p->layout_.Title, b)) {
      return {nullptr, err};
    }
    built w = control->build(std::move(b));
    if (w.err) return {nullptr, w.err};
    if (w.w) p->widgets_.push_back(std::move(w.w));
  }
  return {std::move(p), {}};
}

}  // namespace panelkit
