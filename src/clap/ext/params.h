// Our declarations of "clap.params": parameter enumeration, plain values,
// text conversion and flush, and the host's rescan, clear and request_flush.
//
// Contract. Every value here is plain (the parameter's own unit), never
// normalised: min, max, default, get_value, PARAM_VALUE events and the text
// functions. get_info takes an index 0..count-1, the others take the id.
// All main-thread, except flush: [active ? audio-thread : main-thread],
// never concurrent with process, which carries the events itself while
// processing. The host saves values only through "clap.state".
#pragma once

#include "clap/clap_plugin.h"
#include "clap/events.h"

namespace clap {

inline constexpr char EXT_PARAMS[] = "clap.params";

// param_info.flags
inline constexpr clap::param_info_flags PARAM_IS_STEPPED = 1;  // hosts truncate to an integer
inline constexpr clap::param_info_flags PARAM_IS_PERIODIC = 2;
inline constexpr clap::param_info_flags PARAM_IS_HIDDEN = 4;
inline constexpr clap::param_info_flags PARAM_IS_READONLY = 8;
inline constexpr clap::param_info_flags PARAM_IS_BYPASS = 16;
inline constexpr clap::param_info_flags PARAM_IS_AUTOMATABLE = 32;
inline constexpr clap::param_info_flags PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 64;
inline constexpr clap::param_info_flags PARAM_IS_AUTOMATABLE_PER_KEY = 128;
inline constexpr clap::param_info_flags PARAM_IS_AUTOMATABLE_PER_CHANNEL = 256;
inline constexpr clap::param_info_flags PARAM_IS_AUTOMATABLE_PER_PORT = 512;
inline constexpr clap::param_info_flags PARAM_IS_MODULATABLE = 1024;
inline constexpr clap::param_info_flags PARAM_IS_MODULATABLE_PER_NOTE_ID = 2048;
inline constexpr clap::param_info_flags PARAM_IS_MODULATABLE_PER_KEY = 4096;
inline constexpr clap::param_info_flags PARAM_IS_MODULATABLE_PER_CHANNEL = 8192;
inline constexpr clap::param_info_flags PARAM_IS_MODULATABLE_PER_PORT = 16384;
inline constexpr clap::param_info_flags PARAM_REQUIRES_PROCESS = 32768;
// Needs PARAM_IS_STEPPED; every integer from min to max has non-empty text.
inline constexpr clap::param_info_flags PARAM_IS_ENUM = 65536;

struct param_info {
  clap::id id;  // stable forever; avoid INVALID_ID
  clap::param_info_flags flags;
  void* cookie;  // echoed in parameter events, or null
  char name[NAME_SIZE];
  char module[PATH_SIZE];  // '/'-separated group path, may be empty
  double min_value;        // finite
  double max_value;        // finite
  double default_value;    // within [min_value, max_value]
};

struct plugin_params {
  uint32_t (*count)(const clap::plugin* plugin);
  bool (*get_info)(const clap::plugin* plugin, uint32_t param_index, clap::param_info* param_info);
  bool (*get_value)(const clap::plugin* plugin, clap::id param_id, double* out_value);
  // NUL-terminated UTF-8 within out_buffer_capacity bytes; false for an
  // unknown id.
  bool (*value_to_text)(const clap::plugin* plugin, clap::id param_id, double value,
                        char* out_buffer, uint32_t out_buffer_capacity);
  bool (*text_to_value)(const clap::plugin* plugin, clap::id param_id, const char* param_value_text,
                        double* out_value);
  // Apply every parameter event of `in`, then push pending gestures and
  // values to `out`.
  void (*flush)(const clap::plugin* plugin, const clap::input_events* in,
                const clap::output_events* out);
};

// host_params.rescan
inline constexpr clap::param_rescan_flags PARAM_RESCAN_VALUES = 1;  // not recorded
inline constexpr clap::param_rescan_flags PARAM_RESCAN_TEXT = 2;
inline constexpr clap::param_rescan_flags PARAM_RESCAN_INFO = 4;
inline constexpr clap::param_rescan_flags PARAM_RESCAN_ALL = 8;  // only while inactive

// host_params.clear
inline constexpr clap::param_clear_flags PARAM_CLEAR_ALL = 1;
inline constexpr clap::param_clear_flags PARAM_CLEAR_AUTOMATIONS = 2;
inline constexpr clap::param_clear_flags PARAM_CLEAR_MODULATIONS = 4;

struct host_params {
  void (*rescan)(const clap::host* host, clap::param_rescan_flags flags);
  void (*clear)(const clap::host* host, clap::id param_id, clap::param_clear_flags flags);
  // [thread-safe, !audio-thread]: the host then calls process or flush.
  void (*request_flush)(const clap::host* host);
};

}  // namespace clap
