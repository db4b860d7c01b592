// The per-instance process context the processing path fills for every host
// process call (and sub-block) and hands to the effect's ProcessAudio.
//
// Threads: the audio thread only, one process call at a time; no lock. The
// setup call builds a context (NewContext allocates everything: scratch
// arrays, the fixed change array, the event queues) and publishes it; from
// then on nothing here allocates: AddParameterChange merges or drops when
// the array is full, SortParameterChanges sorts in place through scratch
// sized at construction, ApplyParameterChange uses the registry's lock-free
// audio lookup. Adding events allocates only past the queue's capacity.
//
// The change array has room for the block's points plus one entry for each
// parameter registered when the context is built. Once the room is used up
// a further point is merged into the last entry of its parameter (taking
// its value and offset), or takes that parameter's reserved entry, so a
// parameter's last value in the block is never lost; only points of ids
// the registry does not know can be dropped.
//
// Channel lists are views: the processing path owns the pointer arrays
// (sized at setup) and points Input/Output and the bus views at them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/bus/configuration.h"
#include "framework/midi/event_queue.h"
#include "framework/param/registry.h"
#include "framework/process/float_mode.h"

namespace process {

// Channel pointers of one direction, each Length samples long.
struct ChannelList {
  std::span<float* const> Pointers;
  int64_t Length = 0;

  size_t size() const { return Pointers.size(); }
  bool empty() const { return Pointers.empty(); }
  float* operator[](size_t i) const { return Pointers[i]; }
  std::span<float> Channel(size_t i) const {
    return {Pointers[i], static_cast<size_t>(Length < 0 ? 0 : Length)};
  }
};

struct ParameterChange {
  uint32_t ParamID = 0;
  double Value = 0;  // normalised
  int64_t SampleOffset = 0;
};

struct TransportInfo {
  bool IsPlaying = false;
  bool IsRecording = false;
  bool IsCycling = false;
  double Tempo = 0;  // beats per minute
  int32_t TimeSigNumerator = 0;
  int32_t TimeSigDenominator = 0;
  double ProjectTimeMusic = 0;  // quarter notes
  double BarPositionMusic = 0;
  double CycleStartMusic = 0;
  double CycleEndMusic = 0;
  int64_t ProjectTimeSamples = 0;
  int64_t ContinuousTimeSamples = 0;
  int32_t SamplesToNextClock = 0;
  bool HasTempo = false;
  bool HasTimeSignature = false;
  bool HasMusicalTime = false;
  bool HasBarPosition = false;
  bool HasCycle = false;
  bool HasContinuousTime = false;

  // 60 / Tempo * sampleRate with a valid positive tempo, else 0.
  double GetSamplesPerBeat(double sampleRate) const;
};

struct BusBuffers {
  ChannelList Channels;
  bus::Info BusInfo;
};

class Context;

// Per-bus views. The lists are sized at setup (one entry per audio bus of
// that direction); the audio path only rewrites the entries' Channels, or
// swaps whole lists with equally sized ones (no allocation).
struct MultiBusContext {
  Context* Ctx = nullptr;
  std::vector<BusBuffers> InputBuses;
  std::vector<BusBuffers> OutputBuses;
  bus::Configuration* BusConfig = nullptr;
};

class Context {
 public:
  // m = max(maxBlockSize, 0): work and temp buffers of m zeroed samples,
  // per-sample scratch with room for 32, a change array of m clamped to
  // [128, 16384] entries plus one per parameter params holds now, two event
  // scratch lists with room for 64.
  Context(int32_t maxBlockSize, param::Registry* params);
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ChannelList Input;   // channels of all active input buses, bus after bus
  ChannelList Output;  // same order
  double SampleRate = 0;
  MultiBusContext* Buses = nullptr;  // null without per-bus views
  TransportInfo Transport;

  // The explicit length when set, else the first input channel's length
  // when there is one and it is not empty, else the first output channel's,
  // else 0.
  int64_t NumSamples() const {
    if (hasNumSamples_) return numSamples_;
    if (!Input.empty() && Input.Length > 0) return Input.Length;
    if (!Output.empty()) return Output.Length > 0 ? Output.Length : 0;
    return 0;
  }
  // Stores max(n, 0).
  void SetNumSamples(int64_t n) {
    numSamples_ = n > 0 ? n : 0;
    hasNumSamples_ = true;
  }

  // Stores the change while there is room. When full: merged into the last
  // entry with the same id (coalesced), else put in the id's reserved entry
  // when the registry knows it, else dropped.
  void AddParameterChange(uint32_t paramID, double value, int64_t sampleOffset) {
    if (changeCount_ < changeRoom_) {
      paramChanges_[static_cast<size_t>(changeCount_++)] = {paramID, value, sampleOffset};
      return;
    }
    addToFullArray(paramID, value, sampleOffset);
  }
  void ResetParameterChanges() {
    changeCount_ = 0;
    coalescedCount_ = 0;
    droppedCount_ = 0;
    fullEntry_ = kNoEntry;
  }
  std::span<const ParameterChange> GetParameterChanges() const;
  bool HasParameterChanges() const { return changeCount_ > 0; }
  // Stable by SampleOffset, ascending; in place, never allocates.
  void SortParameterChanges();
  // SetNormalized on the parameter with that id; unknown ids are ignored.
  // Returns the parameter set, or null.
  param::Parameter* ApplyParameterChange(const ParameterChange& change) const;
  // Room for the block's points, and the entries reserved beyond it.
  int64_t ChangeCapacity() const { return changeRoom_; }
  int64_t ReservedChanges() const {
    return static_cast<int64_t>(paramChanges_.size()) - changeRoom_;
  }
  int64_t ChangeCount() const { return changeCount_; }
  int64_t CoalescedCount() const { return coalescedCount_; }
  int64_t DroppedCount() const { return droppedCount_; }

  param::Registry* Params() const { return params_; }

  // Scratch sized at construction.
  std::span<float> WorkBuffer() { return workBuffer_; }
  std::span<float> TempBuffer() { return tempBuffer_; }
  std::vector<float>& SampleIn() { return sampleIn_; }
  std::vector<float>& SampleOut() { return sampleOut_; }
  std::vector<midi::Event>& EventScratch() { return eventScratch_; }
  std::vector<midi::Event>& DispatchScratch() { return dispatchScratch_; }

  // The control word of the current host call (float_mode.h).
  FloatModeCall& FloatMode() { return floatMode_; }

  midi::EventBuffer& Events() { return eventBuffer_; }
  const midi::EventBuffer& Events() const { return eventBuffer_; }
  void ClearAllEvents() { eventBuffer_.ClearAll(); }
  void ClearInputEvents() { eventBuffer_.ClearInput(); }
  void ClearOutputEvents() { eventBuffer_.ClearOutput(); }
  void AddInputEvent(midi::Event event) { eventBuffer_.AddInputEvent(std::move(event)); }
  std::vector<midi::Event>& AppendOutputEvents(std::vector<midi::Event>& dst) const {
    return eventBuffer_.AppendOutputEvents(dst);
  }
  void ReserveOutputEvents(int64_t count) { eventBuffer_.ReserveOutputEvents(count); }

 private:
  friend MultiBusContext& NewMultiBusContext(Context& ctx, bus::Configuration* busConfig);

  void addToFullArray(uint32_t paramID, double value, int64_t sampleOffset);
  static constexpr int64_t kNoEntry = -1;
  static constexpr int64_t kDropped = -2;

  int64_t numSamples_ = 0;
  bool hasNumSamples_ = false;
  std::vector<float> workBuffer_;
  std::vector<float> tempBuffer_;
  std::vector<float> sampleIn_;
  std::vector<float> sampleOut_;
  param::Registry* params_ = nullptr;
  // The parameters of small ids registered when the context was built, so
  // the common lookup is an index; a parameter never moves or leaves its
  // registry. Other ids go through the registry's audio lookup.
  static constexpr uint32_t kDirectIDs = 32;
  std::array<param::Parameter*, kDirectIDs> direct_{};
  std::vector<ParameterChange> paramChanges_;  // room, then the reserve
  std::vector<ParameterChange> sortScratch_;
  int64_t changeRoom_ = 0;
  int64_t changeCount_ = 0;
  // Where the last point that met a full array went: the points of one
  // queue share an id, so only a queue's first such point searches.
  uint32_t fullID_ = 0;
  int64_t fullEntry_ = kNoEntry;  // or kDropped
  int64_t coalescedCount_ = 0;
  int64_t droppedCount_ = 0;
  FloatModeCall floatMode_;
  midi::EventBuffer eventBuffer_;
  std::vector<midi::Event> eventScratch_;
  std::vector<midi::Event> dispatchScratch_;
  std::unique_ptr<MultiBusContext> multiBus_;
};

std::unique_ptr<Context> NewContext(int32_t maxBlockSize, param::Registry* params);

// Empty bus lists, BusConfig set; owned by ctx, and ctx.Buses points to it.
// Replaces an earlier one.
MultiBusContext& NewMultiBusContext(Context& ctx, bus::Configuration* busConfig);

}  // namespace process
