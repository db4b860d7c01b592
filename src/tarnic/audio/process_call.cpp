// process: maps the host's data onto the audio thread's process state and
// runs the processor on sub-blocks split at the parameter-change offsets.
//
// process never allocates, locks or logs: every list is sized at setup, the
// parameter lookups use the registry's lock-free table and the errors it
// returns are made before the first call. Hosts call it for blocks of 32
// frames and fewer, so what a block does not need is not done: no event
// work without events, no window cutting for a sub-block that is the whole
// block, no transport shift while stopped.
#include <algorithm>
#include <bit>
#include <cmath>

#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "hostcalls/host_calls.h"
#include "tarnic/audio/audio_state.h"
#include "tarnic/audio/host_block.h"
#include "tarnic/audio/output_silence.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/instances/host_call_trace.h"
#include "vst3/event_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace tarnic {

namespace {

const support::Error& errNilProcessData() {
  static const support::Error e = support::newError("process: nil process data");
  return e;
}
const support::Error& errNotSetUp() {
  static const support::Error e = support::newError("process: processing not set up");
  return e;
}
const support::Error& errNotProcessing() {
  static const support::Error e = support::newError("process: processing is off");
  return e;
}
const support::Error& errSampleSize() {
  static const support::Error e =
      support::newError("process: host requested an unsupported sample size");
  return e;
}

// v * 127 rounded half away from zero, clamped to 0..127; NaN gives 0.
uint8_t velocityToMIDI(float v) {
  if (std::isnan(v)) return 0;
  double r = std::round(static_cast<double>(v) * 127.0);
  return static_cast<uint8_t>(std::clamp(r, 0.0, 127.0));
}

// The host's control word comes back when the call returns or unwinds.
class floatModeCall {
 public:
  explicit floatModeCall(process::FloatModeCall& call) : call_(call) { call_.Open(); }
  ~floatModeCall() { call_.Close(); }
  floatModeCall(const floatModeCall&) = delete;
  floatModeCall& operator=(const floatModeCall&) = delete;

 private:
  process::FloatModeCall& call_;
};

// The VST3 process data behind the audio path's reader; final, so the
// audio path's VST3 instance calls it directly.
class vst3Block final : public HostBlock {
 public:
  vst3Block(vst3::ProcessData& d, vst3::Event& event, int32_t& offset, double& value)
      : d_(d), cEvent_(event), cSampleOffset_(offset), cValue_(value) {}

  int64_t frames() const override { return d_.numSamples; }

  // Every field written, a valid one from the host's record, the others 0:
  // cheaper than clearing the record first.
  void readTransport(process::TransportInfo& t) const override {
    using PC = vst3::ProcessContext;
    static constexpr PC none{};
    const PC& pc = d_.processContext != nullptr ? *d_.processContext : none;
    const uint32_t st = pc.state;
    auto valid = [st](uint32_t flag) { return (st & flag) != 0; };
    t.IsPlaying = valid(PC::kPlaying);
    t.IsCycling = valid(PC::kCycleActive);
    t.IsRecording = valid(PC::kRecording);
    t.HasTempo = valid(PC::kTempoValid);
    t.Tempo = t.HasTempo ? pc.tempo : 0;
    t.HasTimeSignature = valid(PC::kTimeSigValid);
    t.TimeSigNumerator = t.HasTimeSignature ? pc.timeSigNumerator : 0;
    t.TimeSigDenominator = t.HasTimeSignature ? pc.timeSigDenominator : 0;
    t.HasMusicalTime = valid(PC::kProjectTimeMusicValid);
    t.ProjectTimeMusic = t.HasMusicalTime ? pc.projectTimeMusic : 0;
    t.HasBarPosition = valid(PC::kBarPositionValid);
    t.BarPositionMusic = t.HasBarPosition ? pc.barPositionMusic : 0;
    t.HasCycle = valid(PC::kCycleValid);
    t.CycleStartMusic = t.HasCycle ? pc.cycleStartMusic : 0;
    t.CycleEndMusic = t.HasCycle ? pc.cycleEndMusic : 0;
    t.ProjectTimeSamples = pc.projectTimeSamples;
    t.HasContinuousTime = valid(PC::kContTimeValid);
    t.ContinuousTimeSamples = t.HasContinuousTime ? pc.continousTimeSamples : 0;
    t.SamplesToNextClock = valid(PC::kClockValid) ? pc.samplesToNextClock : 0;
  }

  int32_t busCount(bool input) const override {
    if (input) return d_.inputs != nullptr ? d_.numInputs : 0;
    return d_.outputs != nullptr ? d_.numOutputs : 0;
  }
  int32_t busChannels(bool input, int32_t index) const override {
    return (input ? d_.inputs : d_.outputs)[index].numChannels;
  }
  float** busPointers(bool input, int32_t index) const override {
    return getChannelBuffers32(&(input ? d_.inputs : d_.outputs)[index]);
  }
  void silenceOutputBus(int32_t index, int64_t frames, std::span<float* const> written) override {
    silenceBus(d_.outputs[index], frames, written);
  }

  void collectNotes(std::vector<midi::Event>& out, size_t capacity) override {
    vst3::IEventList* list = d_.inputEvents;
    if (list == nullptr) return;
    int32_t count = getEventCount(list);
    for (int32_t i = 0; i < count; ++i) {
      if (getEvent(list, i, &cEvent_) != vst3::kResultOk) continue;
      midi::Event e;
      auto note = [&e](midi::EventType t, const auto* n) {
        e.Type = t;
        e.Channel = static_cast<uint8_t>(n->channel);
        e.Data1 = static_cast<uint8_t>(n->pitch);
        e.Data2 = velocityToMIDI(n->velocity);
      };
      uint16_t type = getEventType(&cEvent_);
      if (type == vst3::Event::kNoteOnEvent) {
        note(midi::EventType::NoteOn, getNoteOnEvent(&cEvent_));
      } else if (type == vst3::Event::kNoteOffEvent) {
        note(midi::EventType::NoteOff, getNoteOffEvent(&cEvent_));
      } else {
        continue;
      }
      e.Offset = cEvent_.sampleOffset;
      // Beyond the room prepared at setup the event is dropped: growing the
      // list here would allocate on the audio thread.
      if (out.size() == capacity) break;
      out.push_back(std::move(e));
    }
  }

  void collectChanges(process::Context& ctx) override {
    vst3::IParameterChanges* changes = d_.inputParameterChanges;
    if (changes == nullptr) return;
    int32_t queues = getParameterChangeCount(changes);
    for (int32_t i = 0; i < queues; ++i) {
      vst3::IParamValueQueue* q = getParameterData(changes, i);
      if (q == nullptr) continue;
      uint32_t id = getParameterId(q);
      int32_t points = getPointCount(q);
      for (int32_t j = 0; j < points; ++j) {
        if (getPoint(q, j, &cSampleOffset_, &cValue_) != vst3::kResultOk) continue;
        ctx.AddParameterChange(id, cValue_, cSampleOffset_);
      }
    }
  }

  bool canSendNotes() const override { return d_.outputEvents != nullptr; }
  void sendNote(int32_t offset, uint8_t channel, uint8_t pitch, uint8_t velocity,
                bool on) override {
    addOutputNote(d_.outputEvents, offset, channel, pitch, velocity, on ? 1 : 0);
  }

 private:
  vst3::ProcessData& d_;
  vst3::Event& cEvent_;  // the host writes an input event here
  int32_t& cSampleOffset_;
  double& cValue_;
};

template <class Block>
class audioRun {
 public:
  audioRun(componentImpl& c, processState& s, Block& b)
      : c_(c), s_(s), ctx_(*s.ctx), b_(b) {}

  void run() {
    n_ = std::max<int64_t>(b_.frames(), 0);
    // Whether output notes can reach the host is settled once per block.
    const bus::Info* noteBus = s_.noteOutputBus;
    notesOut_ = noteBus != nullptr && noteBus->Active() && b_.canSendNotes();
    prepare();
    b_.readTransport(ctx_.Transport);
    mapBuffers();
    s_.blockEvents.clear();
    b_.collectNotes(s_.blockEvents, s_.eventCapacity);
    b_.collectChanges(ctx_);
    factoryPrograms* programs = c_.programs.get();
    if (programs != nullptr && programs->pending() >= 0) {
      programs->applyPending(ctx_.GetParameterChanges());
    }
    {
      floatModeCall floatMode(ctx_.FloatMode());
      if (ctx_.HasParameterChanges()) {
        ctx_.SortParameterChanges();
        processSampleAccurate();
      } else {
        wholeBlock();
      }
    }
    if (unmappedOutputs_) silenceUnmapped();
  }

 private:
  void prepare() {
    ctx_.SampleRate = std::bit_cast<double>(c_.sampleRateBits.load(std::memory_order_acquire));
    ctx_.ResetParameterChanges();
    ctx_.ClearAllEvents();
    s_.inputCount = s_.outputCount = 0;
    ctx_.SetNumSamples(n_);
  }

  // Walks host buses and views together; a bus is used only when its view's
  // bus is active and the channel counts agree, and only whole. Returns how
  // many of the host's buses were used.
  int32_t mapDirection(bool input, std::vector<process::BusBuffers>& views,
                       std::vector<float*>& flat, size_t& count) {
    for (process::BusBuffers& view : views) view.Channels = {};
    const int32_t numHost = b_.busCount(input);
    if (numHost <= 0) return 0;
    int32_t used = 0;
    size_t buses = std::min(static_cast<size_t>(numHost), views.size());
    for (size_t i = 0; i < buses; ++i) {
      process::BusBuffers& view = views[i];
      const int32_t index = static_cast<int32_t>(i);
      const int32_t hostChannels = b_.busChannels(input, index);
      if (!view.BusInfo.Active() || hostChannels != view.BusInfo.ChannelCount) continue;
      float** ptrs = b_.busPointers(input, index);
      size_t start = count;
      size_t channels = static_cast<size_t>(std::max(hostChannels, 0));
      if (ptrs != nullptr) {
        for (size_t ch = 0; ch < channels && count < flat.size(); ++ch) {
          if (ptrs[ch] != nullptr) flat[count++] = ptrs[ch];
        }
      }
      if (count - start == channels) {
        view.Channels = {std::span<float* const>(flat.data() + start, channels), n_};
        ++used;
      } else {
        count = start;  // take back a partly present bus
      }
    }
    return used;
  }

  void mapBuffers() {
    process::MultiBusContext* mb = ctx_.Buses;
    int32_t usedOutputs = 0;
    if (mb != nullptr) {
      mapDirection(true, mb->InputBuses, s_.input, s_.inputCount);
      usedOutputs = mapDirection(false, mb->OutputBuses, s_.output, s_.outputCount);
    }
    unmappedOutputs_ = usedOutputs < b_.busCount(false) && n_ > 0;
  }

  void setFullLists() {
    ctx_.Input = {std::span<float* const>(s_.input.data(), s_.inputCount), n_};
    ctx_.Output = {std::span<float* const>(s_.output.data(), s_.outputCount), n_};
  }

  // Host output buses the processor was not given (inactive, of another
  // channel count, with a null channel, or beyond its own buses) get
  // silence, after processing: in place, such a buffer may be an input.
  void silenceUnmapped() {
    const std::span<float* const> written(s_.output.data(), s_.outputCount);
    const process::MultiBusContext* mb = ctx_.Buses;
    const int32_t outputs = b_.busCount(false);
    for (int32_t b = 0; b < outputs; ++b) {
      const size_t i = static_cast<size_t>(b);
      if (mb != nullptr && i < mb->OutputBuses.size() && !mb->OutputBuses[i].Channels.empty()) {
        continue;
      }
      b_.silenceOutputBus(b, n_, written);
    }
  }

  void wholeBlock() {
    setFullLists();
    publishEvents(0, n_);
    c_.processor->ProcessAudio(ctx_);
    sendOutputNotes(0);
  }

  // Changes at or before frame 0 go in before the audio, those at or after
  // the end after it, so a block whose changes all land there is one call.
  void processSampleAccurate() {
    std::span<const process::ParameterChange> changes = ctx_.GetParameterChanges();
    openWindows();
    int64_t last = 0;
    size_t i = 0;
    while (i < changes.size()) {
      int64_t offset = changes[i].SampleOffset;
      size_t j = i;
      while (j < changes.size() && changes[j].SampleOffset == offset) ++j;
      int64_t cut = std::min(offset, n_);
      if (last < cut) {
        subBlock(last, cut);
        last = cut;
      }
      applyGroup(changes.subspan(i, j - i));
      i = j;
    }
    if (last < n_) subBlock(last, n_);
    closeWindows();
    setFullLists();
  }

  void applyGroup(std::span<const process::ParameterChange> group) {
    componentWrapper* w = c_.wrapper;
    if (w != nullptr && w->observer != nullptr) {
      for (const process::ParameterChange& ch : group) {
        traceAudioHostCall(*w, "IAudioProcessor.process.parameter", ch.ParamID, ch.SampleOffset, 0,
                           ch.Value);
      }
    }
    factoryPrograms* programs = c_.programs.get();
    if (programs != nullptr) {
      for (const process::ParameterChange& ch : group) {
        if (ch.ParamID != programs->parameterID()) continue;
        auto [index, ok] = programs->index(ch.Value);
        if (ok) programs->applyIndex(index);
      }
    }
    for (const process::ParameterChange& ch : group) {
      if (programs != nullptr && ch.ParamID == programs->parameterID()) continue;
      // Unknown ids are ignored and reach no automation callback.
      if (ctx_.ApplyParameterChange(ch) == nullptr) continue;
      if (s_.automation != nullptr && std::isfinite(ch.Value)) {
        s_.automation->AutomationParameterChanged(ch.ParamID, std::clamp(ch.Value, 0.0, 1.0));
      }
    }
  }

  // The sub-block views cover the same channels as the block's views, in
  // the chunk lists; a sub-block only moves the pointers and the length.
  static void shapeChunkViews(const std::vector<process::BusBuffers>& views,
                              std::vector<process::BusBuffers>& chunkViews,
                              const std::vector<float*>& flat, std::vector<float*>& chunk) {
    for (size_t b = 0; b < views.size(); ++b) {
      const process::ChannelList& ch = views[b].Channels;
      chunkViews[b].Channels = {};
      if (ch.empty()) continue;
      const size_t first = static_cast<size_t>(ch.Pointers.data() - flat.data());
      chunkViews[b].Channels = {std::span<float* const>(chunk.data() + first, ch.size()), 0};
    }
  }

  // The context shows the sub-block views from here to closeWindows.
  void openWindows() {
    process::MultiBusContext* mb = ctx_.Buses;
    if (mb == nullptr) return;
    shapeChunkViews(mb->InputBuses, s_.chunkInputBuses, s_.input, s_.chunkInput);
    shapeChunkViews(mb->OutputBuses, s_.chunkOutputBuses, s_.output, s_.chunkOutput);
    std::swap(mb->InputBuses, s_.chunkInputBuses);
    std::swap(mb->OutputBuses, s_.chunkOutputBuses);
  }

  void closeWindows() {
    process::MultiBusContext* mb = ctx_.Buses;
    if (mb == nullptr) return;
    std::swap(mb->InputBuses, s_.chunkInputBuses);
    std::swap(mb->OutputBuses, s_.chunkOutputBuses);
  }

  static void setLengths(std::vector<process::BusBuffers>& views, int64_t length) {
    for (process::BusBuffers& v : views) {
      if (!v.Channels.empty()) v.Channels.Length = length;
    }
  }

  // Callers pass 0 <= start < end <= n_, inside open windows. Channels are
  // mapped only through bus views, so without them the sub-block has no
  // channels either. Inlined into process as it always was: with a second
  // instance of this template the compiler stopped doing so, which cost
  // small blocks with changes 5 %.
  [[gnu::always_inline]] inline void subBlock(int64_t start, int64_t end) {
    const int64_t length = end - start;
    ctx_.SetNumSamples(length);
    for (size_t k = 0; k < s_.inputCount; ++k) s_.chunkInput[k] = s_.input[k] + start;
    for (size_t k = 0; k < s_.outputCount; ++k) s_.chunkOutput[k] = s_.output[k] + start;
    if (process::MultiBusContext* mb = ctx_.Buses) {
      setLengths(mb->InputBuses, length);
      setLengths(mb->OutputBuses, length);
    }
    ctx_.Input = {std::span<float* const>(s_.chunkInput.data(), s_.inputCount), length};
    ctx_.Output = {std::span<float* const>(s_.chunkOutput.data(), s_.outputCount), length};
    publishEvents(start, end);

    // The transport moves to the sub-block's start and back afterwards.
    process::TransportInfo& t = ctx_.Transport;
    const bool moves = start > 0 && t.IsPlaying;
    const int64_t samples = t.ProjectTimeSamples, continuous = t.ContinuousTimeSamples;
    const double music = t.ProjectTimeMusic;
    if (moves) advanceTransport(start);
    c_.processor->ProcessAudio(ctx_);
    sendOutputNotes(start);
    if (moves) {
      t.ProjectTimeSamples = samples;
      t.ContinuousTimeSamples = continuous;
      t.ProjectTimeMusic = music;
    }
    ctx_.SetNumSamples(n_);
  }

  void advanceTransport(int64_t start) {
    process::TransportInfo& t = ctx_.Transport;
    t.ProjectTimeSamples += start;
    if (t.HasContinuousTime) t.ContinuousTimeSamples += start;
    // Without a sample rate (no setupProcessing yet) the musical time cannot
    // move; dividing by it would make it infinite.
    if (t.HasMusicalTime && t.HasTempo && t.Tempo > 0 && ctx_.SampleRate > 0) {
      if (t.Tempo != s_.beatTempo || ctx_.SampleRate != s_.beatRate) {
        s_.beatTempo = t.Tempo;
        s_.beatRate = ctx_.SampleRate;
        s_.samplesPerBeat = t.GetSamplesPerBeat(ctx_.SampleRate);
      }
      t.ProjectTimeMusic += static_cast<double>(start) / s_.samplesPerBeat;
    }
  }

  void publishEvents(int64_t start, int64_t end) {
    if (s_.blockEvents.empty()) return;  // the input queue was cleared in prepare
    ctx_.ClearInputEvents();
    for (const midi::Event& e : s_.blockEvents) {
      if (e.Offset < start || e.Offset >= end) continue;
      midi::Event shifted = e;
      shifted.Offset = static_cast<int32_t>(e.Offset - start);
      ctx_.AddInputEvent(std::move(shifted));
    }
  }

  void sendOutputNotes(int64_t start) {
    if (ctx_.Events().Output().Empty()) return;
    if (!notesOut_) {
      // Unsent notes must not pile up over the sub-blocks: the queue would
      // grow on this thread, and a later sub-block would send them at its
      // own start.
      ctx_.ClearOutputEvents();
      return;
    }
    s_.outputEvents.clear();
    ctx_.AppendOutputEvents(s_.outputEvents);
    const int64_t length = ctx_.NumSamples();
    for (const midi::Event& e : s_.outputEvents) {
      if (e.Offset < 0 || e.Offset >= length) continue;
      if (e.Data1 > 127 || e.Data2 > 127 || e.Channel > 15) continue;
      if (e.Type != midi::EventType::NoteOn && e.Type != midi::EventType::NoteOff) continue;
      b_.sendNote(static_cast<int32_t>(start + e.Offset), e.Channel, e.Data1, e.Data2,
                  e.Type == midi::EventType::NoteOn);
    }
    s_.outputEvents.clear();
    ctx_.ClearOutputEvents();
  }

  componentImpl& c_;
  processState& s_;
  process::Context& ctx_;
  Block& b_;
  int64_t n_ = 0;
  bool notesOut_ = false;  // false: output notes are dropped
  bool unmappedOutputs_ = false;
};

}  // namespace

void prepareAudioErrors() {
  errNilProcessData();
  errNotProcessing();
  errNotSetUp();
  errSampleSize();
}

support::Error componentImpl::Process(vst3::ProcessData* data) {
  if (data == nullptr) return errNilProcessData();
  if (!processing.load(std::memory_order_acquire)) {
    silenceOutputs(data);
    return {};
  }
  processState* s = takeAudioState();
  if (s == nullptr) return errNotSetUp();
  if (wrapper != nullptr && wrapper->observer != nullptr) {
    traceAudioHostCall(*wrapper, "IAudioProcessor.process", data->numSamples, data->numInputs,
                       data->numOutputs);
  }
  if (data->symbolicSampleSize != vst3::kSample32) return errSampleSize();
  vst3Block block(*data, s->cEvent, cSampleOffset_, cValue_);
  audioRun<vst3Block>(*this, *s, block).run();
  return {};
}

support::Error componentImpl::ProcessBlock(HostBlock& block) {
  if (!processing.load(std::memory_order_acquire)) return errNotProcessing();
  processState* s = takeAudioState();
  if (s == nullptr) return errNotSetUp();
  audioRun<HostBlock>(*this, *s, block).run();
  return {};
}

bool componentImpl::Reset() {
  if (resettable_ == nullptr) return false;
  resettable_->Reset();
  return true;
}

}  // namespace tarnic
