// The panel toolkit's sentinel errors; the messages New returns wrap them
// (test with support::is) and name the layout and parameter.
#pragma once

#include "support/error.h"

namespace panelkit {

// "panelkit: %q has no parameter %d" (layout title, id)
const support::Error& ErrNoParameter();
// "panelkit: the step %g does not divide the range of %q" (step, parameter name)
const support::Error& ErrStep();
// "panelkit: the dial of %q needs both Place and At" (parameter name)
const support::Error& ErrPlaceAt();

}  // namespace panelkit
