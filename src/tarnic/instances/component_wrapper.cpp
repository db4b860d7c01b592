/*
 * Supplies the base-class answers for the Component operations other than Terminate, which stays
 * pure virtual, so a subclass overrides just what it supports. Operations that can fail return an
 * error and ignore their arguments; those that return a plain number or id have no way to report
 * an error and give zero.
 */
#include "tarnic/instances/component_wrapper.h"

#include "tarnic/format_layer/core_errors.h"

namespace tarnic {

support::Error Component::Initialize(void*) { return ErrNotImplemented(); }
std::array<uint8_t, 16> Component::GetControllerClassID() { return {}; }
support::Error Component::SetIOMode(int32_t) { return ErrNotImplemented(); }
int32_t Component::GetBusCount(int32_t, int32_t) { return 0; }
// Returns without writing the output record, so a caller must check the error before reading it.
// GetState and GetBusArrangement leave their outputs untouched in the same way.
support::Error Component::GetBusInfo(int32_t, int32_t, int32_t, vst3::BusInfo&) {
  return ErrNotImplemented();
}
support::Error Component::ActivateBus(int32_t, int32_t, int32_t, bool) {
  return ErrNotImplemented();
}
support::Error Component::SetActive(bool) { return ErrNotImplemented(); }
support::Error Component::SetState(std::span<const uint8_t>) { return ErrNotImplemented(); }
support::Error Component::GetState(std::vector<uint8_t>&) { return ErrNotImplemented(); }
support::Error Component::SetBusArrangements(std::span<const uint64_t>, std::span<const uint64_t>) {
  return ErrNotImplemented();
}
support::Error Component::GetBusArrangement(int32_t, int32_t, uint64_t&) {
  return ErrNotImplemented();
}
support::Error Component::CanProcessSampleSize(int32_t) { return ErrNotImplemented(); }
int32_t Component::GetLatencySamples() { return 0; }
int32_t Component::GetTailSamples() { return 0; }
support::Error Component::SetupProcessing(const processSetup*) { return ErrNotImplemented(); }
support::Error Component::SetProcessing(bool) { return ErrNotImplemented(); }
support::Error Component::Process(vst3::ProcessData*) { return ErrNotImplemented(); }
support::Error Component::SetStateFromStream(vst3::IBStream*) { return ErrNotImplemented(); }
support::Error Component::WriteStateToStream(vst3::IBStream*) { return ErrNotImplemented(); }

}  // namespace tarnic
