/*
 * Resolves a dial description into a widget with its defaults filled in, refusing one that has
 * only one of Place and At, since dragging maps through both.
 */
#include "panelkit/dial.h"

#include <algorithm>

#include "framework/param/parameter.h"
#include "panelkit/layout_errors.h"
#include "support/format.h"

namespace panelkit {

namespace {

double identity(double v) { return v; }

}  // namespace

dial::dial(base bb, const Dial& d)
    : b(std::move(bb)),
      x(d.X),
      y(d.Y),
      r(d.Radius == 0 ? 24 : d.Radius),
      valueY(d.ValueY == 0 ? d.Y + r + 14 : d.ValueY),
      low(d.Low),
      high(d.High),
      place(d.Place ? d.Place : identity),
      at(d.At ? d.At : identity) {}

fieldBox dial::field() const {
  const double bw = std::max(56.0, 16 + 2 * r);
  return {{x - bw / 2, valueY - 10, bw, 20}, true, true};
}

built buildDial(const Dial& d, base b) {
  if (static_cast<bool>(d.Place) != static_cast<bool>(d.At)) {
    return {nullptr,
            support::wrapWithMessage(
                support::format("panelkit: the dial of %q needs both Place and At", b.param->Name),
                {ErrPlaceAt()})};
  }
  return {std::make_unique<dial>(std::move(b), d), {}};
}

}  // namespace panelkit
