/*
 * Each function builds its error once, on its first call, and returns that same object afterwards,
 * so errors wrapping it can be matched against it.
 */
#include "panelkit/layout_errors.h"

namespace panelkit {

const support::Error& ErrNoParameter() {
  static const support::Error e = support::newError("panelkit: no parameter");
  return e;
}
const support::Error& ErrStep() {
  static const support::Error e = support::newError("panelkit: step does not divide the range");
  return e;
}
const support::Error& ErrPlaceAt() {
  static const support::Error e = support::newError("panelkit: dial needs both Place and At");
  return e;
}

}  // namespace panelkit
