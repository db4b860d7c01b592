// Plain <-> normalised for the layer's parameter events, shared by flush
// and process.
#pragma once

#include <cstdint>

#include "clap/events.h"

namespace param {
class Parameter;
}

namespace clapbridge {

// The PARAM_VALUE event behind `header`, or null for any other event (of
// another space, another type, or too short to hold one).
const clap::event_param_value* paramValueEvent(const clap::event_header* header);

// The largest plain value (Min + StepCount for a stepped parameter).
double plainMax(const param::Parameter& p);

}  // namespace clapbridge
