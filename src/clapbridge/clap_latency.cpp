// "clap.latency": the processor's latency in frames.
#include "clap/ext/latency.h"

#include "clapbridge/clap_extensions.h"
#include "clapbridge/clap_plugin_instance.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace clapbridge {
namespace {

// A negative count from the processor is answered as 0, because the cast to unsigned would turn -1
// into 4294967295 frames. With no core behind the record, the processor is not asked at all.
uint32_t latencyGet(const clap::plugin* plugin) {
  tarnic::componentImpl* c = coreOf(plugin);
  if (c == nullptr) return 0;
  const int32_t n = tarnic::recoverPanic(
      "clap latency.get", [&] { return c->processor->GetLatencySamples(); }, 0);
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

}  // namespace

const clap::plugin_latency latencyExtension = {latencyGet};

}  // namespace clapbridge
