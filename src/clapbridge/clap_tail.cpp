// "clap.tail": the processor's tail; its endless tail (-1) is UINT32_MAX,
// which the host reads as infinite.
#include "clap/ext/tail.h"

#include <cstdint>

#include "clapbridge/clap_extensions.h"
#include "clapbridge/clap_plugin_instance.h"
#include "clapbridge/clap_tail.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace clapbridge {

uint32_t tailFrames(tarnic::componentImpl& c) {
  const int32_t n = tarnic::recoverPanic(
      "clap tail.get", [&] { return c.processor->GetTailSamples(); }, 0);
  if (n < 0) return UINT32_MAX;
  return static_cast<uint32_t>(n);
}

namespace {

uint32_t tailGet(const clap::plugin* plugin) {
  tarnic::componentImpl* c = coreOf(plugin);
  return c != nullptr ? tailFrames(*c) : 0;
}

}  // namespace

const clap::plugin_tail tailExtension = {tailGet};

}  // namespace clapbridge
