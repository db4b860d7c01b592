// Builds the ProcessContext the host hands to each process() call: sample
// rate, tempo, time signature and a transport that advances block by block.
// Musical positions are derived from the sample position each time, so they
// never drift. Used on the thread that calls process(); never allocates.
#pragma once

#include <cstdint>

#include "vst3/processor_interfaces.h"

namespace host {

class Transport {
 public:
  Transport();

  void setSampleRate(double rate);
  void setTempo(double bpm);                                      // > 0
  void setTimeSignature(int32_t numerator, int32_t denominator);  // both > 0
  void setPlaying(bool playing);
  void setPosition(int64_t projectSamples);

  // The context for the next block (valid until the next change).
  vst3::ProcessContext* context() { return &ctx_; }
  // Moves on by one block: the project position only while playing, the
  // continuous time always.
  void advance(int32_t samples);

 private:
  void refresh();

  vst3::ProcessContext ctx_{};
};

}  // namespace host
