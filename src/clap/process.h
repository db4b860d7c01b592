// Our declarations of one processing call: the process record, the audio
// buffers of one port and the status a plug-in returns.
//
// Contract. Everything reachable from the record is valid only during the
// process call, on the audio thread. frames_count lies within activate's
// [min, max]. Entry i of audio_inputs / audio_outputs is port i of the
// audio-ports extension. Exactly one of data32 and data64 is set per buffer
// (data32 unless the port offers 64 bits). A port with an in-place pair may
// get the same memory on input and output.
#pragma once

#include "clap/clap_base.h"
#include "clap/events.h"

namespace clap {

struct audio_buffer {
  float** data32;   // channel_count pointers to frames_count samples, or null
  double** data64;  // the same for 64-bit samples, or null
  uint32_t channel_count;
  uint32_t latency;  // of the host's audio path to or from this buffer, frames
  // Bit c set: every sample of channel c equals sample 0. A hint on input;
  // on output the plug-in writes what it knows (0 unless, say, silence).
  uint64_t constant_mask;
};

struct process {
  int64_t steady_time;  // -1 when unknown
  uint32_t frames_count;
  const clap::event_transport* transport;  // null without a transport
  const clap::audio_buffer* audio_inputs;
  clap::audio_buffer* audio_outputs;
  uint32_t audio_inputs_count;
  uint32_t audio_outputs_count;
  const clap::input_events* in_events;    // sorted by time
  const clap::output_events* out_events;  // pushed in time order
};

// Return of plugin::process.
inline constexpr clap::process_status PROCESS_ERROR = 0;  // outputs discarded
inline constexpr clap::process_status PROCESS_CONTINUE = 1;
inline constexpr clap::process_status PROCESS_CONTINUE_IF_NOT_QUIET = 2;
inline constexpr clap::process_status PROCESS_TAIL = 3;   // ask the tail extension
inline constexpr clap::process_status PROCESS_SLEEP = 4;  // until events or sound arrive

}  // namespace clap
