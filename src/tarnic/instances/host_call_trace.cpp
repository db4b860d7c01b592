/*
 * Hands each traced host call to the processor's observer as a HostCall record.
 * attachHostCallObserver has to run first, since both trace functions return at once while the
 * observer is null.
 */
#include "tarnic/instances/host_call_trace.h"

namespace tarnic {

void attachHostCallObserver(componentWrapper& wrapper, Processor* processor) {
  wrapper.observer = dynamic_cast<HostCallObserver*>(processor);
  if (wrapper.observer) wrapper.audioCall.Method.reserve(maxTracedMethod);
}

void traceHostCall(componentWrapper& wrapper, std::string_view method, int64_t a, int64_t b,
                   int64_t c, double f) {
  if (!wrapper.observer) return;
  HostCall call;
  call.Method.assign(method);
  call.Int = {a, b, c};
  call.Float = f;
  wrapper.observer->ObserveHostCall(call);
}

void traceAudioHostCall(componentWrapper& wrapper, std::string_view method, int64_t a, int64_t b,
                        int64_t c, double f) {
  if (!wrapper.observer) return;
  // Each call overwrites this one record, so an observer that wants to keep the values must copy
  // them.
  HostCall& call = wrapper.audioCall;
  // Within the reserved capacity assign never reallocates.
  call.Method.assign(method.substr(0, maxTracedMethod));
  call.Int = {a, b, c};
  call.Float = f;
  wrapper.observer->ObserveHostCall(call);
}

}  // namespace tarnic
