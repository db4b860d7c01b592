// Component state: the state manager built per call over the processor's
// registry and, for a StatefulProcessor, its custom block; and the stream
// halves of the state entries.
#include "framework/state/manager.h"
#include "support/format.h"
#include "support/io.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/component/stream_wrapper.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"

namespace tarnic {

namespace {

// The error half reports a processor without a registry; the manager beside it must then not be
// used. Both callers test the error before they load or save.
std::pair<state::Manager, support::Error> managerFor(Processor* processor) {
  param::Registry* reg = processor->GetParameters();
  state::Manager m(reg);
  if (reg == nullptr) return {m, support::errorf("processor has no parameter registry")};
  // The lambdas below hold a raw pointer to the processor, so the manager must not outlive it.
  // Both callers keep the manager on their own stack.
  if (auto* sp = dynamic_cast<StatefulProcessor*>(processor)) {
    m.SetCustomSaveFunc([sp](support::Writer& w) { return sp->SaveCustomState(w); });
    m.SetCustomLoadFunc([sp](support::Reader& r) { return sp->LoadCustomState(r); });
  }
  return {std::move(m), {}};
}

}  // namespace

support::Error componentImpl::SetState(std::span<const uint8_t> data) {
  trace("IComponent.setState", static_cast<int64_t>(data.size()));
  auto [manager, err] = managerFor(processor.get());
  if (err) return support::errorf("set component state: %w", err);
  support::BytesReader r(data);
  if (support::Error loadErr = manager.Load(r)) {
    return support::errorf("set component state: %w", loadErr);
  }
  // A program picked before this load would otherwise be applied at the next process call and
  // overwrite the restored values. A failed load returns earlier and leaves the selection pending.
  if (programs) programs->clearPending();
  return {};
}

support::Error componentImpl::GetState(std::vector<uint8_t>& out) {
  trace("IComponent.getState");
  auto [manager, err] = managerFor(processor.get());
  if (err) return support::errorf("get component state: %w", err);
  support::BytesWriter w;
  if (support::Error saveErr = manager.Save(w)) {
    return support::errorf("get component state: %w", saveErr);
  }
  // Assigned only after a successful save, so on an error the caller's vector keeps its old
  // contents.
  out = std::move(w.bytes());
  return {};
}

support::Error componentImpl::SetStateFromStream(vst3::IBStream* stream) {
  BytesResult all = StreamWrapper(stream).ReadAll();  // ErrNilStream for none
  if (all.err) return all.err;
  auto* latencyProc = dynamic_cast<LatencyChangeProcessor*>(processor.get());
  // Read before the load, since the restored state may change it. A latency going from 512 to 1024
  // samples sends one notice, 512 to 512 none.
  int32_t before = latencyProc ? GetLatencySamples() : 0;
  if (support::Error err = SetState(all.bytes)) return err;
  if (latencyProc && GetLatencySamples() != before && wrapper != nullptr) {
    notifyLatencyChanged(*wrapper);
  }
  return {};
}

support::Error componentImpl::WriteStateToStream(vst3::IBStream* stream) {
  std::vector<uint8_t> bytes;
  // The state is built in memory before the stream is touched, so a failed save writes nothing to
  // the host.
  if (support::Error err = GetState(bytes)) return err;
  std::optional<StreamWrapper> sw = NewStreamWrapper(stream);
  if (!sw) return ErrNilStream();
  return StreamWriter(*sw).write(bytes).err;
}

}  // namespace tarnic
