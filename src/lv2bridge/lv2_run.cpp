// run: the control ports compared with what the last run saw, a changed
// value applied as a parameter change at frame 0, and the audio through the
// core's HostBlock in pieces no longer than the block length set up in
// activate. The same sub-block code as VST3 then runs. Nothing here
// allocates, locks, logs or makes a system call.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/param/parameter.h"
#include "lv2bridge/lv2_instance.h"
#include "tarnic/audio/host_block.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace lv2bridge {
namespace {

class lv2Block final : public tarnic::HostBlock {
 public:
  lv2Block(instance& inst, int64_t frames, bool withChanges)
      : inst_(inst), frames_(frames), withChanges_(withChanges) {}

  int64_t frames() const override { return frames_; }
  // LV2 brings the time through an atom port, which is not offered.
  void readTransport(process::TransportInfo& t) const override { t = process::TransportInfo{}; }

  int32_t busCount(bool input) const override {
    return (input ? inst_.layout.audioIn : inst_.layout.audioOut) > 0 ? 1 : 0;
  }
  int32_t busChannels(bool input, int32_t) const override {
    return static_cast<int32_t>(input ? inst_.layout.audioIn : inst_.layout.audioOut);
  }
  float** busPointers(bool input, int32_t) const override {
    return input ? inst_.in.data() : inst_.out.data();
  }
  void silenceOutputBus(int32_t, int64_t frames, std::span<float* const> written) override {
    for (uint32_t ch = 0; ch < inst_.layout.audioOut; ++ch) {
      float* data = inst_.out[ch];
      if (std::find(written.begin(), written.end(), data) != written.end()) continue;
      std::memset(data, 0, static_cast<size_t>(frames) * sizeof(float));
    }
  }
  void collectNotes(std::vector<midi::Event>&, size_t) override {}
  void collectChanges(process::Context& ctx) override {
    if (!withChanges_) return;
    for (const auto& [id, normalized] : inst_.changes) ctx.AddParameterChange(id, normalized, 0);
  }
  bool canSendNotes() const override { return false; }
  void sendNote(int32_t, uint8_t, uint8_t, uint8_t, bool) override {}

 private:
  instance& inst_;
  int64_t frames_;
  bool withChanges_;
};

void silenceOutputs(instance& inst, uint32_t from, uint32_t frames) {
  for (uint32_t ch = 0; ch < inst.layout.audioOut; ++ch) {
    float* data = inst.ports[inst.layout.firstAudioOut() + ch];
    if (data != nullptr) std::memset(data + from, 0, static_cast<size_t>(frames) * sizeof(float));
  }
}

// The changed control values, normalised, into inst.changes.
void collectControlChanges(instance& inst) {
  inst.changes.clear();
  const bool adopt = inst.adoptPorts.exchange(false, std::memory_order_acq_rel);
  const uint32_t first = inst.layout.firstControl();
  for (size_t i = 0; i < inst.parameters.size(); ++i) {
    const float* port = inst.ports[first + i];
    if (port == nullptr) continue;
    const float v = *port;
    // Compared bit for bit; a value that is not finite is seen but never
    // applied.
    if (std::memcmp(&v, &inst.lastSeen[i], sizeof v) == 0) continue;
    inst.lastSeen[i] = v;
    if (adopt || !std::isfinite(v)) continue;
    const param::Parameter& p = *inst.parameters[i];
    inst.changes.emplace_back(p.ID, p.Normalize(static_cast<double>(v)));
  }
}

}  // namespace

void run(LV2_Handle handle, uint32_t frames) {
  auto* inst = static_cast<instance*>(handle);
  if (inst == nullptr) return;
  if (float* latency = inst->ports[inst->layout.latencyPort()]) {
    *latency = static_cast<float>(inst->latency);
  }
  tarnic::componentImpl* c = coreOf(*inst);
  if (c == nullptr || !inst->active) {
    silenceOutputs(*inst, 0, frames);
    return;
  }
  collectControlChanges(*inst);
  const uint32_t inFirst = 0, outFirst = inst->layout.firstAudioOut();
  for (uint32_t done = 0; done < frames || (frames == 0 && done == 0);) {
    const uint32_t n = std::min<uint32_t>(frames - done, static_cast<uint32_t>(inst->maxBlock));
    for (uint32_t ch = 0; ch < inst->layout.audioIn; ++ch) {
      float* port = inst->ports[inFirst + ch];
      inst->in[ch] = port != nullptr ? port + done : inst->silence.data();
    }
    for (uint32_t ch = 0; ch < inst->layout.audioOut; ++ch) {
      float* port = inst->ports[outFirst + ch];
      inst->out[ch] = port != nullptr
                          ? port + done
                          : inst->scratch.data() + ch * static_cast<size_t>(inst->maxBlock);
    }
    const bool ran = tarnic::recoverPanic(
        "lv2 run",
        [&]() -> bool {
          lv2Block block(*inst, n, done == 0);
          return !c->ProcessBlock(block);
        },
        false);
    if (!ran) silenceOutputs(*inst, done, n);
    if (n == 0) break;
    done += n;
  }
}

}  // namespace lv2bridge
