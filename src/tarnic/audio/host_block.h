// One host process call as the audio path reads it, whatever the plug-in
// format: the block length, the transport, the host's audio buses, note
// input and output, and the parameter changes. The VST3 path reads its
// ProcessData through a final implementation the compiler sees whole; a
// second format's layer implements this and calls componentImpl::ProcessBlock.
//
// Audio thread, during one process call: nothing here may allocate, lock,
// log or make a system call.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/midi/midi_event.h"
#include "framework/process/process_context.h"

namespace tarnic {

class HostBlock {
 public:
  // Frames in the block; negative reads as 0.
  virtual int64_t frames() const = 0;
  // Every field of `t` written: valid ones from the host, the others 0.
  virtual void readTransport(process::TransportInfo& t) const = 0;
  // The host's buses in one direction (0 when it gives none), and bus i's
  // channel count and 32-bit channel pointers (null when it has none).
  virtual int32_t busCount(bool input) const = 0;
  virtual int32_t busChannels(bool input, int32_t index) const = 0;
  virtual float** busPointers(bool input, int32_t index) const = 0;
  // Silence for host output bus `index`, which the processor was not
  // given; channels in `written` are the processor's outputs (in place, a
  // bus may share them) and are left alone.
  virtual void silenceOutputBus(int32_t index, int64_t frames,
                                std::span<float* const> written) = 0;
  // Note input, converted, appended to `out` up to `capacity` events.
  virtual void collectNotes(std::vector<midi::Event>& out, size_t capacity) = 0;
  // Every parameter change of the block into the context, normalised, in
  // the host's order (ctx.AddParameterChange).
  virtual void collectChanges(process::Context& ctx) = 0;
  // Whether notes can go back to the host, and one note at a block offset.
  virtual bool canSendNotes() const = 0;
  virtual void sendNote(int32_t offset, uint8_t channel, uint8_t pitch, uint8_t velocity,
                        bool on) = 0;

  virtual ~HostBlock() = default;
};

}  // namespace tarnic
