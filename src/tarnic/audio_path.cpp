// The processing path: setupProcessing builds and publishes a fresh process
// state, setProcessing flips the flag, process maps the host's data onto the
// published state and runs the processor on sub-blocks split at the
// parameter-change offsets.
//
// process never allocates, locks or logs: every list is sized at setup, the
// parameter lookups use the registry's lock-free table and the errors it
// returns are made before the first call.
#include <algorithm>
#include <bit>
#include <cmath>

#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "support/format.h"
#include "tarnic/audio_state.h"
#include "tarnic/bridge_services.h"
#include "tarnic/component.h"
#include "tarnic/errors.h"
#include "tarnic/host_call_trace.h"
#include "tarnic/programs.h"
#include "vst3/events.h"
#include "vst3/processor.h"

namespace tarnic {

namespace {

// Runs host blocks against a prepared state that setup can replace at the same time.
// SetupProcessing builds and publishes the state; Process announces the one it uses in hazard_,
// which keeps publishState from freeing it. A short-lived audioRun then clears the context, reads
// transport, buffers, events and changes, and calls the processor for the whole block or for each
// sub-block, sending output notes after each call. Until SetProcessing(true), Process succeeds
// without doing anything; with the flag set but no state published, it returns an error.
const support::Error& errNilProcessData() {
  static const support::Error e = support::newError("process: nil process data");
  return e;
}
const support::Error& errNotSetUp() {
  static const support::Error e = support::newError("process: processing not set up");
  return e;
}
const support::Error& errSampleSize() {
  static const support::Error e =
      support::newError("process: host requested an unsupported sample size");
  return e;
}

constexpr int32_t kOutputNoteCapacity = 128;

size_t eventCapacityFor(int32_t blockSize) {
  // A block size of 64 gives room for 512 events, 1024 gives 1024, and 100000 is held to 16384.
  return static_cast<size_t>(std::clamp(blockSize, 512, 16384));
}

// v * 127 rounded half away from zero, clamped to 0..127; NaN gives 0.
uint8_t velocityToMIDI(float v) {
  // std::clamp passes NaN through and converting NaN to an integer is undefined, so it has to be
  // caught first.
  if (std::isnan(v)) return 0;
  // For example, 0.5 gives 63.5 and becomes 64, while 1.2 gives 152 and is clamped to 127.
  double r = std::round(static_cast<double>(v) * 127.0);
  return static_cast<uint8_t>(std::clamp(r, 0.0, 127.0));
}

}  // namespace

void prepareAudioErrors() {
  // Function-local statics are built on the first call, so calling each accessor once here leaves
  // process with nothing but a reference to return.
  errNilProcessData();
  errNotSetUp();
  errSampleSize();
}

// --- states and their publication ---

std::unique_ptr<processState> componentImpl::buildState(int32_t blockSize,
                                                        bus::Configuration* config) {
  auto s = std::make_unique<processState>();
  s->ctx = process::NewContext(blockSize, registry());
  // One capacity serves both the block's event list and the context's input list, since
  // publishEvents may copy every collected event into the latter.
  s->eventCapacity = eventCapacityFor(blockSize);
  s->blockEvents.reserve(s->eventCapacity);
  s->ctx->Events().Input().Reserve(s->eventCapacity);
  s->outputEvents.reserve(kOutputNoteCapacity);
  // The cast is made once per state, so applyGroup only has to test a pointer; it is null when the
  // processor lacks the interface.
  s->automation = dynamic_cast<AutomationParameterProcessor*>(processor.get());
  if (config == nullptr) return s;

  process::MultiBusContext& mb = process::NewMultiBusContext(*s->ctx, config);
  size_t inChannels = 0, outChannels = 0;
  for (const bus::Info& info : config->AudioBuses()) {
    process::BusBuffers view;
    view.BusInfo = info;
    size_t n = static_cast<size_t>(std::max(info.ChannelCount, 0));
    if (info.Direction == bus::Direction::Input) {
      mb.InputBuses.push_back(std::move(view));
      inChannels += n;
    } else if (info.Direction == bus::Direction::Output) {
      mb.OutputBuses.push_back(std::move(view));
      outChannels += n;
    }
  }
  // The flat lists get one slot per channel over all buses of a direction, so a stereo and a mono
  // input give three. Bus views hold spans into this storage, so the lists must not be resized
  // once the state is in use.
  s->input.assign(inChannels, nullptr);
  s->chunkInput.assign(inChannels, nullptr);
  s->output.assign(outChannels, nullptr);
  s->chunkOutput.assign(outChannels, nullptr);
  // The chunk views start as copies so that they have the same length and bus data as the full
  // views; cutWindows indexes both with one counter.
  s->chunkInputBuses = mb.InputBuses;
  s->chunkOutputBuses = mb.OutputBuses;

  // Only the first output event bus counts. Its address is kept so that run can ask whether it is
  // active at each block.
  for (const bus::Info& info : config->EventBuses()) {
    if (info.Direction == bus::Direction::Output) {
      s->noteOutputBus = &info;
      break;
    }
  }
  if (s->noteOutputBus != nullptr) {
    int32_t capacity = kOutputNoteCapacity;
    if (auto* p = dynamic_cast<OutputEventCapacityProvider*>(processor.get())) {
      // The processor can raise the capacity but not lower it: an answer of 64 leaves 128, an
      // answer of 500 gives 500.
      capacity = std::max(capacity, p->OutputEventCapacity(blockSize));
      s->ctx->ReserveOutputEvents(capacity);
    }
    s->outputEvents.reserve(static_cast<size_t>(capacity));
  }
  return s;
}

void componentImpl::publishState(std::unique_ptr<processState> next) {
  // states_ owns every state and processCtx is only a raw pointer to the newest. The state enters
  // the list before it is published, so a failed insertion leaves the previous one in place.
  // SetupProcessing calls this with mu held, which keeps two publications from running at once.
  processState* current = next.get();
  states_.push_back(std::move(next));
  // This store and the hazard_ load after it mirror the store and load in acquireState. Sequential
  // consistency ensures that at least one side sees the other's write; with weaker ordering both
  // could miss it and a state in use would be freed.
  processCtx.store(current, std::memory_order_seq_cst);
  // A state the audio thread announced before our store may still be in use;
  // it stays until a later publication finds it released.
  processState* held = hazard_.load(std::memory_order_seq_cst);
  // At most two states survive: the new one and the one the audio thread has announced.
  std::erase_if(states_, [&](const std::unique_ptr<processState>& st) {
    return st.get() != current && st.get() != held;
  });
}

processState* componentImpl::acquireState() {
  // Announces a state, then checks that it is still the published one. If setup replaces A with B
  // between the two loads, the second load returns B, so B is announced and checked in turn. There
  // is a single hazard slot, so calls to Process must not overlap. A null result means nothing has
  // been published.
  processState* s = processCtx.load(std::memory_order_seq_cst);
  for (;;) {
    hazard_.store(s, std::memory_order_seq_cst);
    processState* again = processCtx.load(std::memory_order_seq_cst);
    if (again == s) return s;
    s = again;
  }
}

// Release ordering places all use of the state before the slot is seen empty, so publishState can
// then destroy it.
void componentImpl::releaseState() { hazard_.store(nullptr, std::memory_order_release); }

// --- setup and the processing flag ---

support::Error componentImpl::SetupProcessing(const processSetup* setup) {
  if (setup == nullptr) return support::errorf("setup processing: nil process setup");
  std::lock_guard lock(mu);
  trace("IAudioProcessor.setupProcessing", setup->maxSamplesPerBlock, setup->processMode,
        setup->symbolicSampleSize, setup->sampleRate);
  // Accepting a size process refuses would leave the host with a setup
  // whose every block fails; refused before anything changes.
  if (setup->symbolicSampleSize != vst3::kSample32) {
    return support::errorf("setup processing: sample size %d: %w", setup->symbolicSampleSize,
                           ErrNotImplemented());
  }
  // The rate travels as its 64-bit pattern in an atomic integer; prepare turns it back into a
  // double without taking mu.
  sampleRateBits.store(std::bit_cast<uint64_t>(setup->sampleRate), std::memory_order_release);
  // A zero or negative maximum keeps the block size already in force.
  if (setup->maxSamplesPerBlock > 0) maxBlockSize = setup->maxSamplesPerBlock;
  // A failure returns before publishState, so a state published earlier remains the current one.
  if (support::Error err = processor->Initialize(setup->sampleRate, maxBlockSize)) {
    return support::errorf("setup processing: initialize processor: %w", err);
  }
  // The processor is asked for its buses only while no configuration is stored; later setups reuse
  // the stored one. buildState copes with null by leaving the channel lists empty.
  if (busConfig.load(std::memory_order_acquire) == nullptr) {
    busConfig.store(processor->GetBuses(), std::memory_order_release);
  }
  publishState(buildState(maxBlockSize, busConfig.load(std::memory_order_acquire)));
  return {};
}

support::Error componentImpl::SetProcessing(bool state) {
  trace("IAudioProcessor.setProcessing", state ? 1 : 0);
  // The processor hears of the change first, and its error leaves both the flag and the program
  // state as they were.
  if (auto* p = dynamic_cast<ProcessingStateProcessor*>(processor.get())) {
    if (support::Error err = p->SetProcessing(state)) return err;
  }
  if (state) {
    // Programs are marked running before the flag goes up and unmarked after it goes down, so the
    // raised flag is always covered by the mark.
    if (programs) programs->setRunning();
    processing.store(true, std::memory_order_release);
  } else {
    processing.store(false, std::memory_order_release);
    if (programs) programs->clearRunning();
  }
  return {};
}

// --- process ---

namespace {

// Handles one block and lives on the stack of Process. It holds only references, so it must not
// outlast the hazard guard that keeps the state alive. Buffers and lists that persist between
// blocks belong to processState.
class audioRun {
 public:
  audioRun(componentImpl& c, processState& s, vst3::ProcessData& d, int32_t& offset, double& value)
      : c_(c), s_(s), ctx_(*s.ctx), d_(d), cSampleOffset_(offset), cValue_(value) {}

  void run() {
    // A negative sample count is treated as an empty block.
    n_ = std::max<int64_t>(d_.numSamples, 0);
    // Whether output notes can reach the host is settled once per block.
    const bus::Info* noteBus = s_.noteOutputBus;
    noteList_ = noteBus != nullptr && noteBus->Active() ? d_.outputEvents : nullptr;
    // The reset has to come first, because it would discard changes and events already collected
    // for this block.
    prepare();
    updateTransport();
    mapBuffers();
    collectEvents();
    collectChanges();
    if (c_.programs) c_.programs->applyPending(ctx_.GetParameterChanges());
    if (ctx_.HasParameterChanges()) {
      // processSampleAccurate finds groups by comparing neighbours, so changes must be in offset
      // order; the host's queues are read one parameter after another and do not give that order.
      ctx_.SortParameterChanges();
      processSampleAccurate();
    } else {
      setFullLists();
      publishEvents(0, n_);
      c_.processor->ProcessAudio(ctx_);
      sendOutputNotes(0);
    }
  }

 private:
  void prepare() {
    // The context is reused from block to block, so everything the last block left in it is
    // cleared here.
    ctx_.SampleRate = std::bit_cast<double>(c_.sampleRateBits.load(std::memory_order_acquire));
    ctx_.ResetParameterChanges();
    ctx_.ClearAllEvents();
    s_.inputCount = s_.outputCount = 0;
    ctx_.Input = {};
    ctx_.Output = {};
    ctx_.SetNumSamples(n_);
    // mapDirection does not touch the views of buses it skips; without this reset they would still
    // point at the previous block's host buffers.
    if (ctx_.Buses != nullptr) {
      for (process::BusBuffers& b : ctx_.Buses->InputBuses) b.Channels = {};
      for (process::BusBuffers& b : ctx_.Buses->OutputBuses) b.Channels = {};
    }
  }

  void updateTransport() {
    process::TransportInfo& t = ctx_.Transport;
    // Starting from defaults keeps a value from an earlier block from surviving when the host no
    // longer marks it valid.
    t = process::TransportInfo{};
    const vst3::ProcessContext* pc = d_.processContext;
    if (pc == nullptr) return;
    using PC = vst3::ProcessContext;
    const uint32_t st = pc->state;
    t.IsPlaying = (st & PC::kPlaying) != 0;
    t.IsCycling = (st & PC::kCycleActive) != 0;
    t.IsRecording = (st & PC::kRecording) != 0;
    // The assignment inside the condition records the validity bit and also decides whether the
    // value is copied; the conditions below work the same way.
    if ((t.HasTempo = (st & PC::kTempoValid) != 0)) t.Tempo = pc->tempo;
    if ((t.HasTimeSignature = (st & PC::kTimeSigValid) != 0)) {
      t.TimeSigNumerator = pc->timeSigNumerator;
      t.TimeSigDenominator = pc->timeSigDenominator;
    }
    if ((t.HasMusicalTime = (st & PC::kProjectTimeMusicValid) != 0)) {
      t.ProjectTimeMusic = pc->projectTimeMusic;
    }
    if ((t.HasBarPosition = (st & PC::kBarPositionValid) != 0)) {
      t.BarPositionMusic = pc->barPositionMusic;
    }
    if ((t.HasCycle = (st & PC::kCycleValid) != 0)) {
      t.CycleStartMusic = pc->cycleStartMusic;
      t.CycleEndMusic = pc->cycleEndMusic;
    }
    // The sample position has no validity bit in the host's state word, so it is copied
    // unconditionally.
    t.ProjectTimeSamples = pc->projectTimeSamples;
    if ((t.HasContinuousTime = (st & PC::kContTimeValid) != 0)) {
      t.ContinuousTimeSamples = pc->continousTimeSamples;
    }
    if ((st & PC::kClockValid) != 0) t.SamplesToNextClock = pc->samplesToNextClock;
  }

  // Walks host buses and views together; a bus is used only when its view's
  // bus is active and the channel counts agree, and only whole.
  static void mapDirection(int32_t numHost, vst3::AudioBusBuffers* host,
                           std::vector<process::BusBuffers>& views, std::vector<float*>& flat,
                           size_t& count, int64_t n) {
    if (numHost <= 0 || host == nullptr) return;
    // Host buses beyond the known views are ignored, and views beyond the host's buses keep their
    // empty channel lists.
    size_t buses = std::min(static_cast<size_t>(numHost), views.size());
    for (size_t i = 0; i < buses; ++i) {
      process::BusBuffers& view = views[i];
      vst3::AudioBusBuffers& hb = host[i];
      if (!view.BusInfo.Active() || hb.numChannels != view.BusInfo.ChannelCount) continue;
      float** ptrs = getChannelBuffers32(&hb);
      size_t start = count;
      size_t channels = static_cast<size_t>(std::max(hb.numChannels, 0));
      if (ptrs != nullptr) {
        for (size_t ch = 0; ch < channels && count < flat.size(); ++ch) {
          if (ptrs[ch] != nullptr) flat[count++] = ptrs[ch];
        }
      }
      // If a stereo bus starting at 0 has a null second pointer, count reaches 1 instead of 2. It
      // goes back to 0, and the next bus reuses the slot.
      if (count - start == channels) {
        view.Channels = {std::span<float* const>(flat.data() + start, channels), n};
      } else {
        count = start;  // take back a partly present bus
      }
    }
  }

  void mapBuffers() {
    if (ctx_.Buses == nullptr) return;
    mapDirection(d_.numInputs, d_.inputs, ctx_.Buses->InputBuses, s_.input, s_.inputCount, n_);
    mapDirection(d_.numOutputs, d_.outputs, ctx_.Buses->OutputBuses, s_.output, s_.outputCount, n_);
  }

  void setFullLists() {
    // The flat lists hold the mapped buses end to end. A skipped bus leaves no gap, so a channel's
    // position here depends on which buses were mapped.
    ctx_.Input = {std::span<float* const>(s_.input.data(), s_.inputCount), n_};
    ctx_.Output = {std::span<float* const>(s_.output.data(), s_.outputCount), n_};
  }

  void collectEvents() {
    s_.blockEvents.clear();
    vst3::IEventList* list = d_.inputEvents;
    if (list == nullptr) return;
    int32_t count = getEventCount(list);
    for (int32_t i = 0; i < count; ++i) {
      if (getEvent(list, i, &s_.cEvent) != vst3::kResultOk) continue;
      midi::Event e;
      // The lambda is generic because note-on and note-off events are separate types that share
      // the fields read here.
      auto note = [&e](midi::EventType t, const auto* n) {
        e.Type = t;
        e.Channel = static_cast<uint8_t>(n->channel);
        e.Data1 = static_cast<uint8_t>(n->pitch);
        e.Data2 = velocityToMIDI(n->velocity);
      };
      uint16_t type = getEventType(&s_.cEvent);
      if (type == vst3::Event::kNoteOnEvent) {
        note(midi::EventType::NoteOn, getNoteOnEvent(&s_.cEvent));
      } else if (type == vst3::Event::kNoteOffEvent) {
        note(midi::EventType::NoteOff, getNoteOffEvent(&s_.cEvent));
      } else {
        continue;
      }
      // The offset stays relative to the whole block; publishEvents shifts it for each sub-block
      // and leaves out those outside the range.
      e.Offset = s_.cEvent.sampleOffset;
      // Beyond the room prepared at setup the event is dropped: growing the
      // list here would allocate on the audio thread.
      if (s_.blockEvents.size() == s_.eventCapacity) break;
      s_.blockEvents.push_back(std::move(e));
    }
  }

  void collectChanges() {
    vst3::IParameterChanges* changes = d_.inputParameterChanges;
    if (changes == nullptr) return;
    int32_t queues = getParameterChangeCount(changes);
    for (int32_t i = 0; i < queues; ++i) {
      vst3::IParamValueQueue* q = getParameterData(changes, i);
      if (q == nullptr) continue;
      uint32_t id = getParameterId(q);
      int32_t points = getPointCount(q);
      for (int32_t j = 0; j < points; ++j) {
        // The call writes the point into the component's members through references, and a point
        // that cannot be read is skipped without ending the queue.
        if (getPoint(q, j, &cSampleOffset_, &cValue_) != vst3::kResultOk) continue;
        ctx_.AddParameterChange(id, cValue_, cSampleOffset_);
      }
    }
  }

  void processSampleAccurate() {
    // With 512 samples and changes at 0, 100, 100 and 600, the first is applied at once and 0..100
    // is processed. Both changes at 100 are then applied, 100..512 is processed, and the last
    // change is applied after it. The span must stay valid throughout, so nothing may be added to
    // the change list inside this loop.
    std::span<const process::ParameterChange> changes = ctx_.GetParameterChanges();
    int64_t last = 0;
    size_t i = 0;
    while (i < changes.size()) {
      int64_t offset = changes[i].SampleOffset;
      size_t j = i;
      while (j < changes.size() && changes[j].SampleOffset == offset) ++j;
      // Offsets past the block are cut to its end; a negative offset yields no sub-block and is
      // applied before any audio.
      int64_t cut = std::min(offset, n_);
      if (last < cut) {
        subBlock(last, cut);
        last = cut;
      }
      applyGroup(changes.subspan(i, j - i));
      i = j;
    }
    // In an empty block no sub-block runs, so the processor is not called, yet the changes have
    // been applied.
    if (last < n_) subBlock(last, n_);
    // subBlock leaves the context's flat lists on the last window, so they are set back to the
    // whole block.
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
    // Program changes go first within a group, so a parameter change at the same offset has the
    // last word over a value the program sets.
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
      // NaN would pass through the clamp, so non-finite values are withheld from the callback,
      // which otherwise receives 0 to 1.
      if (s_.automation != nullptr && std::isfinite(ch.Value)) {
        s_.automation->AutomationParameterChanged(ch.ParamID, std::clamp(ch.Value, 0.0, 1.0));
      }
    }
  }

  // Windows of one direction's views for start .. end.
  static size_t cutWindows(const std::vector<process::BusBuffers>& views,
                           std::vector<process::BusBuffers>& chunkViews, std::vector<float*>& chunk,
                           int64_t start, int64_t end) {
    // For start 100 and end 300 of a 512-sample bus, each pointer moves on by 100 samples and the
    // window length is 200. The return value is the number of pointers written, which becomes the
    // length of the flat list.
    size_t pos = 0;
    for (size_t b = 0; b < views.size(); ++b) {
      const process::ChannelList& ch = views[b].Channels;
      // The window is emptied first because the previous sub-block may have left one here.
      chunkViews[b].Channels = {};
      if (ch.empty() || ch.Length <= start) continue;
      size_t first = pos;
      for (size_t k = 0; k < ch.size() && pos < chunk.size(); ++k) chunk[pos++] = ch[k] + start;
      chunkViews[b].Channels = {std::span<float* const>(chunk.data() + first, pos - first),
                                std::min(ch.Length, end) - start};
    }
    return pos;
  }

  // Callers pass 0 <= start < end <= n_. Channels are mapped only through
  // bus views, so without them the sub-block has no channels either.
  void subBlock(int64_t start, int64_t end) {
    const int64_t length = end - start;
    ctx_.SetNumSamples(length);
    process::MultiBusContext* mb = ctx_.Buses;
    size_t ins = 0, outs = 0;
    if (mb != nullptr) {
      ins = cutWindows(mb->InputBuses, s_.chunkInputBuses, s_.chunkInput, start, end);
      outs = cutWindows(mb->OutputBuses, s_.chunkOutputBuses, s_.chunkOutput, start, end);
      // Swapping puts the windows where the processor looks for its buses while the full views
      // wait in the state. Vectors exchange their storage, so nothing is copied or allocated.
      std::swap(mb->InputBuses, s_.chunkInputBuses);
      std::swap(mb->OutputBuses, s_.chunkOutputBuses);
    }
    ctx_.Input = {std::span<float* const>(s_.chunkInput.data(), ins), length};
    ctx_.Output = {std::span<float* const>(s_.chunkOutput.data(), outs), length};
    publishEvents(start, end);

    // start counts from the beginning of the block, so each sub-block must advance the original
    // transport. Without restoring it, sub-blocks at 100 and 300 would leave the second one 400
    // samples ahead.
    const process::TransportInfo blockTransport = ctx_.Transport;
    advanceTransport(start);
    c_.processor->ProcessAudio(ctx_);
    // This must run before the context returns to the full length, since note offsets are checked
    // against the sub-block's length.
    sendOutputNotes(start);
    ctx_.Transport = blockTransport;

    if (mb != nullptr) {
      // The full views have to be back before the next cut, which reads them to form its windows.
      std::swap(mb->InputBuses, s_.chunkInputBuses);
      std::swap(mb->OutputBuses, s_.chunkOutputBuses);
    }
    ctx_.SetNumSamples(n_);
  }

  void advanceTransport(int64_t start) {
    process::TransportInfo& t = ctx_.Transport;
    // A stopped transport does not move within the block, and the first sub-block needs no shift.
    if (start <= 0 || !t.IsPlaying) return;
    t.ProjectTimeSamples += start;
    if (t.HasContinuousTime) t.ContinuousTimeSamples += start;
    // Without a sample rate (no setupProcessing yet) the musical time cannot
    // move; dividing by it would make it infinite.
    if (t.HasMusicalTime && t.HasTempo && t.Tempo > 0 && ctx_.SampleRate > 0) {
      // At 24000 samples per beat, a start of 12000 adds 0.5 to the musical time.
      t.ProjectTimeMusic += static_cast<double>(start) / t.GetSamplesPerBeat(ctx_.SampleRate);
    }
  }

  void publishEvents(int64_t start, int64_t end) {
    ctx_.ClearInputEvents();
    for (const midi::Event& e : s_.blockEvents) {
      // The end is exclusive, so an event at a cut belongs to the later sub-block alone: with a
      // cut at 100, offset 100 is left out of 0..100 and becomes 0 in the next.
      if (e.Offset < start || e.Offset >= end) continue;
      // The shift is made on a copy, because later sub-blocks still compare the stored offsets
      // with block positions.
      midi::Event shifted = e;
      shifted.Offset = static_cast<int32_t>(e.Offset - start);
      ctx_.AddInputEvent(std::move(shifted));
    }
  }

  void sendOutputNotes(int64_t start) {
    if (noteList_ == nullptr) {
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
      // The processor's offsets count from the start of its sub-block; those outside it are
      // dropped. With start 100, a note at 20 reaches the host at 120.
      if (e.Offset < 0 || e.Offset >= length) continue;
      if (e.Data1 > 127 || e.Data2 > 127 || e.Channel > 15) continue;
      if (e.Type != midi::EventType::NoteOn && e.Type != midi::EventType::NoteOff) continue;
      addOutputNote(noteList_, static_cast<int32_t>(start + e.Offset), e.Channel, e.Data1, e.Data2,
                    e.Type == midi::EventType::NoteOn ? 1 : 0);
    }
    s_.outputEvents.clear();
    ctx_.ClearOutputEvents();
  }

  componentImpl& c_;
  processState& s_;
  process::Context& ctx_;
  vst3::ProcessData& d_;
  int32_t& cSampleOffset_;
  double& cValue_;
  // This remains the whole block's length while subBlock changes the length held by the context.
  int64_t n_ = 0;
  vst3::IEventList* noteList_ = nullptr;  // null: output notes are dropped
};

}  // namespace

support::Error componentImpl::Process(vst3::ProcessData* data) {
  if (data == nullptr) return errNilProcessData();
  // While processing is off the host gets success and its buffers are left untouched.
  if (!processing.load(std::memory_order_acquire)) return {};
  processState* s = acquireState();
  // The destructor clears the hazard slot on every way out, early returns and exceptions included;
  // otherwise publishState would go on keeping the announced state.
  struct releaser {
    componentImpl* c;
    ~releaser() { c->releaseState(); }
  } guard{this};
  if (s == nullptr) return errNotSetUp();
  if (wrapper != nullptr && wrapper->observer != nullptr) {
    traceAudioHostCall(*wrapper, "IAudioProcessor.process", data->numSamples, data->numInputs,
                       data->numOutputs);
  }
  // The size is checked per block as well as at setup, because mapDirection reads the channel
  // pointers as 32-bit floats.
  if (data->symbolicSampleSize != vst3::kSample32) return errSampleSize();
  audioRun(*this, *s, *data, cSampleOffset_, cValue_).run();
  return {};
}

}  // namespace tarnic
