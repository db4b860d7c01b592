// "clap.state": the component state's bytes, the same the VST3 component
// writes, so a session saved in one format loads in the other. The host's
// streams may move fewer bytes than asked: both sides loop, and a failed
// or short stream applies nothing.
#include <cstdint>
#include <vector>

#include "clap/ext/state.h"
#include "clapbridge/clap_extensions.h"
#include "clapbridge/clap_plugin_instance.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace clapbridge {
namespace {

bool stateSave(const clap::plugin* plugin, const clap::ostream* stream) {
  instance* inst = instanceOf(plugin);
  tarnic::componentImpl* c = inst ? coreOf(*inst) : nullptr;
  if (c == nullptr || stream == nullptr || stream->write == nullptr) return false;
  if (!onMainThread(*inst, "state.save called off the main thread")) return false;
  return tarnic::recoverPanic(
      "clap state.save",
      [&]() -> bool {
        std::vector<uint8_t> bytes;
        if (c->GetState(bytes)) return false;
        size_t done = 0;
        while (done < bytes.size()) {
          const int64_t n = stream->write(stream, bytes.data() + done, bytes.size() - done);
          // 0 would loop for ever; a stream that takes nothing has failed.
          if (n <= 0 || static_cast<uint64_t>(n) > bytes.size() - done) return false;
          done += static_cast<size_t>(n);
        }
        return true;
      },
      false);
}

bool stateLoad(const clap::plugin* plugin, const clap::istream* stream) {
  instance* inst = instanceOf(plugin);
  tarnic::componentImpl* c = inst ? coreOf(*inst) : nullptr;
  if (c == nullptr || stream == nullptr || stream->read == nullptr) return false;
  if (!onMainThread(*inst, "state.load called off the main thread")) return false;
  return tarnic::recoverPanic(
      "clap state.load",
      [&]() -> bool {
        std::vector<uint8_t> bytes;
        uint8_t chunk[4096];
        for (;;) {
          const int64_t n = stream->read(stream, chunk, sizeof chunk);
          if (n == 0) break;
          if (n < 0 || static_cast<uint64_t>(n) > sizeof chunk) return false;
          bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return !c->SetState(bytes);
      },
      false);
}

}  // namespace

const clap::plugin_state stateExtension = {stateSave, stateLoad};

}  // namespace clapbridge
