// Our declarations of events and event lists: the header every event starts
// with, the core event types, the parameter and transport records, and the
// host's input and output lists.
//
// Contract. An event is one flat block of header.size bytes; lists copy it
// byte for byte. Input lists come sorted by time (a frame offset inside the
// current block); the plug-in pushes to an output list in time order. Events
// of another space_id, and core types a plug-in does not handle (notes,
// MIDI), are skipped by header.size. Lists and the events they hold are
// valid only during the process or flush call they come with; used on the
// audio thread, nothing here allocates.
#pragma once

#include "clap/clap_base.h"

namespace clap {

struct event_header {
  uint32_t size;  // the whole event, header included
  uint32_t time;  // frame inside the block
  uint16_t space_id;
  uint16_t type;
  uint32_t flags;
};

// event_header.flags
inline constexpr uint32_t EVENT_IS_LIVE = 1;      // a live user action
inline constexpr uint32_t EVENT_DONT_RECORD = 2;  // not to be recorded as automation

// event_header.type in CORE_EVENT_SPACE_ID.
inline constexpr uint16_t EVENT_NOTE_ON = 0;
inline constexpr uint16_t EVENT_NOTE_OFF = 1;
inline constexpr uint16_t EVENT_NOTE_CHOKE = 2;
inline constexpr uint16_t EVENT_NOTE_END = 3;
inline constexpr uint16_t EVENT_NOTE_EXPRESSION = 4;
inline constexpr uint16_t EVENT_PARAM_VALUE = 5;
inline constexpr uint16_t EVENT_PARAM_MOD = 6;
inline constexpr uint16_t EVENT_PARAM_GESTURE_BEGIN = 7;
inline constexpr uint16_t EVENT_PARAM_GESTURE_END = 8;
inline constexpr uint16_t EVENT_TRANSPORT = 9;
inline constexpr uint16_t EVENT_MIDI = 10;
inline constexpr uint16_t EVENT_MIDI_SYSEX = 11;
inline constexpr uint16_t EVENT_MIDI2 = 12;

// PARAM_VALUE: a plain value (not normalised) within the parameter's
// [min_value, max_value]. A plain, not polyphonic, change has note_id,
// port_index, channel and key all -1. cookie is what param_info gave, or
// null: look the parameter up by param_id then.
struct event_param_value {
  clap::event_header header;
  clap::id param_id;
  void* cookie;
  int32_t note_id;
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double value;
};

// PARAM_GESTURE_BEGIN and PARAM_GESTURE_END, plug-in to host, around the
// values of one user drag in the plug-in's editor.
struct event_param_gesture {
  clap::event_header header;
  clap::id param_id;
};

// event_transport.flags: which fields are valid, and the transport state.
inline constexpr uint32_t TRANSPORT_HAS_TEMPO = 1;
inline constexpr uint32_t TRANSPORT_HAS_BEATS_TIMELINE = 2;
inline constexpr uint32_t TRANSPORT_HAS_SECONDS_TIMELINE = 4;
inline constexpr uint32_t TRANSPORT_HAS_TIME_SIGNATURE = 8;
inline constexpr uint32_t TRANSPORT_IS_PLAYING = 16;
inline constexpr uint32_t TRANSPORT_IS_RECORDING = 32;
inline constexpr uint32_t TRANSPORT_IS_LOOP_ACTIVE = 64;
inline constexpr uint32_t TRANSPORT_IS_WITHIN_PRE_ROLL = 128;

// TRANSPORT events, and the record behind process.transport (the state at
// frame 0 of the block).
struct event_transport {
  clap::event_header header;
  uint32_t flags;
  clap::beattime song_pos_beats;
  clap::sectime song_pos_seconds;
  double tempo;      // beats per minute
  double tempo_inc;  // per frame, until the next transport event
  clap::beattime loop_start_beats;
  clap::beattime loop_end_beats;
  clap::sectime loop_start_seconds;
  clap::sectime loop_end_seconds;
  clap::beattime bar_start;
  int32_t bar_number;
  uint16_t tsig_num;
  uint16_t tsig_denom;
};

// Host-owned, read-only; get(i) for 0 <= i < size(). ctx is the host's.
struct input_events {
  void* ctx;
  uint32_t (*size)(const clap::input_events* list);
  const clap::event_header* (*get)(const clap::input_events* list, uint32_t index);
};

// Host-owned; try_push copies header->size bytes and answers false when it
// could not queue the event.
struct output_events {
  void* ctx;
  bool (*try_push)(const clap::output_events* list, const clap::event_header* event);
};

}  // namespace clap
