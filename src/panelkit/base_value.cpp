/*
 * Supplies a widget's label, enabled state, value text and value steps, with the hooks in common
 * taking precedence over the parameter.
 */
#include <algorithm>
#include <cmath>

#include "framework/param/param_text.h"
#include "framework/param/parameter.h"
#include "framework/param/param_text.h"
#include "panelkit/number_and_unit.h"
#include "panelkit/widget.h"

namespace panelkit {

std::string base::label() const { return common.Label.empty() ? param->Name : common.Label; }

bool base::enabled() const {
  if (param->Flags & param::kIsReadOnly) return false;
  return common.Enabled ? common.Enabled() : true;
}

double base::snap(double v) const {
  v = std::clamp(v, 0.0, 1.0);
  // With 4 steps, 0.3 becomes round(1.2) / 4 = 0.25.
  if (steps > 0) v = std::round(v * steps) / steps;
  return v;
}

// Here n counts steps, or hundredths of the range without steps. With 4 steps, 0.3 moved by 1
// gives 0.25 + 0.25 = 0.5.
double base::moved(double v, double n) const {
  return snap(snap(v) + n / (steps > 0 ? steps : 100));
}

// Edit takes precedence over Local; false means that neither took the value.
bool base::keep(double v) const {
  if (common.Edit) {
    common.Edit(v);
    return true;
  }
  if (common.Local) {
    common.Local->SetNormalized(v);
    return true;
  }
  return false;
}

std::string base::shown(double v) const {
  if (common.Format) return common.Format(v);
  const std::string formatted = param->FormatValue(v);
  std::string text(param::trimSpace(formatted));
  if (!param->Unit.empty() && !text.ends_with(param->Unit)) text += " " + param->Unit;
  return text;
}

std::string base::editable(double v) const {
  const std::string text = shown(v);
  const numberText parts = split(text);
  return std::string(parts.number.empty() ? std::string_view(text) : parts.number);
}

}  // namespace panelkit
