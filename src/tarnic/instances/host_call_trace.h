// Reporting host calls to a processor that observes them (a test or
// diagnostics processor). The observer is looked up once at instance
// creation and kept in the wrapper; without one, tracing costs a null check.
//
// traceHostCall builds a fresh record (main and UI thread entries).
// traceAudioHostCall reuses the wrapper's scratch record and never
// allocates; only the audio thread's entries (process) may use it.
#pragma once

#include <cstdint>
#include <string_view>

#include "tarnic/instances/component_wrapper.h"

namespace tarnic {

// Longest traced method name, with room to spare; the scratch record is
// reserved to this size.
inline constexpr size_t maxTracedMethod = 64;

// Finds the observer and prepares the scratch record; called once when the
// wrapper is built.
void attachHostCallObserver(componentWrapper& wrapper, Processor* processor);

void traceHostCall(componentWrapper& wrapper, std::string_view method, int64_t a = 0, int64_t b = 0,
                   int64_t c = 0, double f = 0);

void traceAudioHostCall(componentWrapper& wrapper, std::string_view method, int64_t a = 0,
                        int64_t b = 0, int64_t c = 0, double f = 0);

}  // namespace tarnic
