// The delay editor's value texts: the delay length in samples and
// milliseconds (and its parser for typed lengths), and the percentages.
// They are bound to the layout's dials as Format and Parse functions.
//
// Threads: the editor's UI thread, while the audio thread may be
// processing: they read parameter definitions (fixed) and the processor's
// sample rate (atomic), and allocate only their texts.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "plugins/corvel-line/processor.h"

namespace corvelline {

// "441 samples · 10.0 ms" for normalised v, at the rate of the last
// Initialize (44100 before one).
std::string lengthText(DelayProcessor& proc, double v);

// A typed length in samples: a decimal ("." or "," as mark) with an
// optional unit: none, "smp", "sample" or "samples" (samples), "s" or "ms"
// (at the processor's rate), in any case. Not clamped: the panel clamps.
// Texts longer than 256 bytes (trimmed) are refused.
std::pair<double, bool> parseLength(DelayProcessor& proc, std::string_view text);

// "12.5 %": the plain value of parameter id to two decimals, shortest form.
std::string percentText(DelayProcessor& proc, ParamID id, double v);

}  // namespace corvelline
