// process: the host's CLAP record read through the core's HostBlock, so
// the audio runs through the same sub-block code as VST3. PARAM_VALUE
// events become the same normalised changes a VST3 host would send; notes,
// MIDI and other spaces are skipped. Nothing here allocates, locks, logs or
// makes a system call.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "clap/process.h"
#include "clapbridge/clap_params.h"
#include "clapbridge/clap_plugin_instance.h"
#include "clapbridge/clap_plugin_object.h"
#include "clapbridge/clap_tail.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "tarnic/audio/host_block.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace clapbridge {
namespace {

// Adapter that lives for one process call: it borrows the host's record by reference and copies no
// audio. The core asks it for sizes, transport, channel pointers and parameter changes, and has it
// zero the output channels left unwritten.
class clapBlock final : public tarnic::HostBlock {
 public:
  clapBlock(const clap::process& p, param::Registry* reg, double sampleRate)
      : p_(p), reg_(reg), sampleRate_(sampleRate) {}

  int64_t frames() const override { return p_.frames_count; }

  // Fills each field of `t` on every call, with 0 where the host did not flag a value, so nothing
  // from an earlier block survives in it.
  void readTransport(process::TransportInfo& t) const override {
    static constexpr clap::event_transport none{};
    // A null transport means a free-running host in CLAP. The zeroed record has no flag set, so
    // the code below reports a stopped transport without a null test per field.
    const clap::event_transport& tr = p_.transport != nullptr ? *p_.transport : none;
    const uint32_t f = tr.flags;
    auto has = [f](uint32_t flag) { return (f & flag) != 0; };
    // CLAP beat times are fixed-point integers. Dividing as doubles keeps the fraction: a raw
    // value of one and a half times BEATTIME_FACTOR gives 1.5 beats.
    auto beats = [](clap::beattime b) {
      return static_cast<double>(b) / static_cast<double>(clap::BEATTIME_FACTOR);
    };
    t.IsPlaying = has(clap::TRANSPORT_IS_PLAYING);
    t.IsCycling = has(clap::TRANSPORT_IS_LOOP_ACTIVE);
    t.IsRecording = has(clap::TRANSPORT_IS_RECORDING);
    t.HasTempo = has(clap::TRANSPORT_HAS_TEMPO);
    t.Tempo = t.HasTempo ? tr.tempo : 0;
    t.HasTimeSignature = has(clap::TRANSPORT_HAS_TIME_SIGNATURE);
    t.TimeSigNumerator = t.HasTimeSignature ? tr.tsig_num : 0;
    t.TimeSigDenominator = t.HasTimeSignature ? tr.tsig_denom : 0;
    const bool beatsValid = has(clap::TRANSPORT_HAS_BEATS_TIMELINE);
    t.HasMusicalTime = beatsValid;
    t.ProjectTimeMusic = beatsValid ? beats(tr.song_pos_beats) : 0;
    t.HasBarPosition = beatsValid;
    t.BarPositionMusic = beatsValid ? beats(tr.bar_start) : 0;
    // The loop bounds are read in beats, so they need the beats timeline too. A host that loops
    // with only a seconds timeline gets IsCycling true but HasCycle false.
    t.HasCycle = beatsValid && t.IsCycling;
    t.CycleStartMusic = t.HasCycle ? beats(tr.loop_start_beats) : 0;
    t.CycleEndMusic = t.HasCycle ? beats(tr.loop_end_beats) : 0;
    // CLAP gives the song position in seconds; in samples at this rate.
    t.ProjectTimeSamples = 0;
    // Two seconds at 48000 Hz become sample 96000. Without this timeline the position stays 0.
    if (has(clap::TRANSPORT_HAS_SECONDS_TIMELINE)) {
      const double samples = static_cast<double>(tr.song_pos_seconds) /
                             static_cast<double>(clap::SECTIME_FACTOR) * sampleRate_;
      // The 64-bit range ends near 9.22e18. The bound keeps llround inside it, and isfinite
      // rejects a NaN or infinite product; either way the position stays 0.
      if (std::isfinite(samples) && std::fabs(samples) < 9.0e18) {
        t.ProjectTimeSamples = static_cast<int64_t>(std::llround(samples));
      }
    }
    // CLAP passes a negative steady_time when the host has no running sample counter.
    t.HasContinuousTime = p_.steady_time >= 0;
    t.ContinuousTimeSamples = t.HasContinuousTime ? p_.steady_time : 0;
    t.SamplesToNextClock = 0;
  }

  // A null buffer array counts as no buses whatever its count says. The accessors below index
  // without a check, so their callers must stay under this number.
  int32_t busCount(bool input) const override {
    const uint32_t n = input ? (p_.audio_inputs != nullptr ? p_.audio_inputs_count : 0)
                             : (p_.audio_outputs != nullptr ? p_.audio_outputs_count : 0);
    // Clamped before the cast so that a huge unsigned count cannot turn negative.
    return static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX));
  }
  int32_t busChannels(bool input, int32_t index) const override {
    const uint32_t n = buffer(input, index).channel_count;
    return static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX));
  }
  float** busPointers(bool input, int32_t index) const override {
    return buffer(input, index).data32;
  }
  // `written` holds the channel pointers that already carry audio. Matching by address, not by
  // channel number, also spares a buffer that two output channels share.
  void silenceOutputBus(int32_t index, int64_t frames, std::span<float* const> written) override {
    clap::audio_buffer& b = p_.audio_outputs[index];
    if (b.data32 == nullptr) return;
    const size_t n = static_cast<size_t>(frames);
    for (uint32_t ch = 0; ch < b.channel_count; ++ch) {
      float* data = b.data32[ch];
      if (data == nullptr || std::find(written.begin(), written.end(), data) != written.end()) {
        continue;
      }
      std::memset(data, 0, n * sizeof(float));
      // The mask has 64 bits and shifting by 64 or more is undefined, so later channels are zeroed
      // but not flagged.
      if (ch < 64) b.constant_mask |= uint64_t{1} << ch;
    }
  }

  void collectNotes(std::vector<midi::Event>&, size_t) override {}

  // Keeps the order of the host's list and each event's sample offset in the block, so several
  // changes to one parameter reach the core in sequence.
  void collectChanges(process::Context& ctx) override {
    const clap::input_events* in = p_.in_events;
    if (reg_ == nullptr || in == nullptr || in->size == nullptr || in->get == nullptr) return;
    const uint32_t n = in->size(in);
    for (uint32_t i = 0; i < n; ++i) {
      // Null for an event that is not a parameter value, which is then skipped.
      const clap::event_param_value* ev = paramValueEvent(in->get(in, i));
      if (ev == nullptr) continue;
      // Unknown ids have no range to normalise by; the VST3 path ignores
      // them too. NaN normalises to 0 in Normalize: dropped instead.
      param::Parameter* p = reg_->AudioLookup(ev->param_id);
      if (p == nullptr || !std::isfinite(ev->value)) continue;
      ctx.AddParameterChange(ev->param_id, p->Normalize(ev->value), ev->header.time);
    }
  }

  // Tells the core there is no note output, in line with the empty sendNote below.
  bool canSendNotes() const override { return false; }
  void sendNote(int32_t, uint8_t, uint8_t, uint8_t, bool) override {}

 private:
  const clap::audio_buffer& buffer(bool input, int32_t index) const {
    return input ? p_.audio_inputs[index] : p_.audio_outputs[index];
  }

  const clap::process& p_;
  // May be null; collectChanges then drops the block's parameter events and the audio still runs.
  param::Registry* reg_;
  double sampleRate_;
};

// Unlike silenceOutputBus this spares no channel. It serves the error returns, where whatever the
// buffers hold must be replaced.
void silenceAll(const clap::process& p) {
  if (p.audio_outputs == nullptr) return;
  for (uint32_t b = 0; b < p.audio_outputs_count; ++b) {
    clap::audio_buffer& buf = p.audio_outputs[b];
    if (buf.data32 == nullptr) continue;
    for (uint32_t ch = 0; ch < buf.channel_count; ++ch) {
      if (buf.data32[ch] != nullptr) std::memset(buf.data32[ch], 0, p.frames_count * sizeof(float));
    }
    // Two channels give (1 << 2) - 1 = 3, one bit for each. From 64 channels on the shift would be
    // undefined, so all bits are set directly.
    buf.constant_mask =
        buf.channel_count >= 64 ? ~uint64_t{0} : (uint64_t{1} << buf.channel_count) - 1;
  }
}

// Silent input: every channel of every input flagged constant, with 0 as
// its constant (the first sample). No inputs count as silence.
bool inputSilent(const clap::process& p) {
  if (p.audio_inputs == nullptr) return true;
  for (uint32_t b = 0; b < p.audio_inputs_count; ++b) {
    const clap::audio_buffer& buf = p.audio_inputs[b];
    for (uint32_t ch = 0; ch < buf.channel_count; ++ch) {
      // A channel past the mask's 64 bits cannot be flagged, so it counts as sounding; that errs
      // towards continued processing.
      if (ch >= 64 || (buf.constant_mask & (uint64_t{1} << ch)) == 0) return false;
      if (buf.data32 == nullptr || buf.data32[ch] == nullptr) continue;
      // The flag only says the samples are equal: a channel held at 0.5 is constant but not
      // silent. An empty block has no first sample to read.
      if (p.frames_count > 0 && buf.data32[ch][0] != 0.0f) return false;
    }
  }
  return true;
}

}  // namespace

// Runs one block in a fixed order: clear the output flags, process, send pending edits to the
// host, then choose the status from tail and input. A null instance or record returns before any
// buffer is touched.
clap::process_status processEntry(const clap::plugin* plugin, const clap::process* process) {
  instance* inst = instanceOf(plugin);
  if (inst == nullptr || process == nullptr) return clap::PROCESS_ERROR;
  tarnic::componentImpl* c = coreOf(*inst);
  // Refuses to run the core while processing is off, but still clears the outputs so the host does
  // not play stale memory.
  if (c == nullptr || !inst->processing.load(std::memory_order_acquire)) {
    silenceAll(*process);
    return clap::PROCESS_ERROR;
  }
  const clap::process& p = *process;
  // Outputs start as "not known constant"; silenced buses set their bits.
  if (p.audio_outputs != nullptr) {
    for (uint32_t b = 0; b < p.audio_outputs_count; ++b) p.audio_outputs[b].constant_mask = 0;
  }
  // True only when ProcessBlock returned without an error. The final `false` is the result when
  // the call is cut short, so both kinds of failure take the same path below.
  const bool ran = tarnic::recoverPanic(
      "clap process",
      [&]() -> bool {
        clapBlock block(p, c->registry(), inst->sampleRate);
        return !c->ProcessBlock(block);
      },
      false);
  // Comes before the failure test, so edits are sent to the host in a failed block too.
  inst->edits.emit(p.out_events);
  if (!ran) {
    // What the processor left half-written must not be played.
    silenceAll(p);
    return clap::PROCESS_ERROR;
  }
  const uint32_t tail = tailFrames(*c);
  // CLAP treats a tail of INT32_MAX or more as infinite, which covers the UINT32_MAX that
  // tailFrames gives for an endless one. Such a plug-in must not be put to sleep.
  if (tail >= static_cast<uint32_t>(INT32_MAX)) return clap::PROCESS_CONTINUE;
  if (!inputSilent(p)) {
    inst->silentFrames = 0;
    return clap::PROCESS_TAIL;
  }
  inst->silentFrames += p.frames_count;
  // Sleep needs more silent frames than the tail is long. With a tail of 1000 and blocks of 512,
  // the first silent block gives 512 and TAIL, the second 1024 and SLEEP. Sounding input restarts
  // the count.
  return inst->silentFrames > tail ? clap::PROCESS_SLEEP : clap::PROCESS_TAIL;
}

}  // namespace clapbridge
