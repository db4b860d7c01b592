// Compile-time pins of the constants and id texts of our CLAP declarations
// against the published values: each constant's value and width (the width
// of the field that carries it), each text's bytes and length with its NUL.
// First, so that a declaration named like one of its macros fails here.
#include <syslog.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "clap/clap_base.h"
#include "clap/clap_plugin.h"
#include "clap/entry.h"
#include "clap/events.h"
#include "clap/ext/audio_ports.h"
#include "clap/ext/gui.h"
#include "clap/ext/latency.h"
#include "clap/ext/log.h"
#include "clap/ext/params.h"
#include "clap/ext/posix_fd_support.h"
#include "clap/ext/preset_load.h"
#include "clap/ext/state.h"
#include "clap/ext/tail.h"
#include "clap/ext/thread_check.h"
#include "clap/ext/timer_support.h"
#include "clap/process.h"
#include "clap/stream.h"

namespace clap {
namespace {

// N is deduced from the array and includes the NUL, so a match covers the terminator as well as
// the letters.
template <size_t N>
constexpr bool textIs(const char (&have)[N], const char* want) {
  for (size_t i = 0; i < N; ++i) {
    // Stopping at the first difference also keeps the read inside want: "drum" against "dr" ends
    // at index 2, where 'u' meets the NUL.
    if (have[i] != want[i]) return false;
  }
  return true;
}

// A constexpr variable's decltype is const, hence const type. The type test is needed because ==
// alone promotes its operands and would accept a uint16_t constant where the field is uint32_t.
#define PIN_VALUE(name, type, value)                                             \
  static_assert(std::is_same_v<decltype(name), const type> && (name) == (value), \
                #name " value and width")
// bytes counts the NUL; textIs compares it too.
#define PIN_TEXT(name, text, bytes) \
  static_assert(sizeof(name) == (bytes) && textIs(name, text), #name " text")

// Checks the assembled record, so swapped initializers are caught even when the three separate
// constants are right.
static_assert(VERSION.major == 1 && VERSION.minor == 2 && VERSION.revision == 10, "VERSION");
// Tests both sides of the boundary: 1.0.0 is the lowest version accepted, while 0.9.9 is refused
// although its minor and revision are higher.
static_assert(versionIsCompatible({1, 0, 0}) && versionIsCompatible(VERSION) &&
                  !versionIsCompatible({0, 9, 9}),
              "version compatibility is major >= 1");
// On literals: with the sanitizers GCC cannot compare an inline variable's
// address with null at compile time.
static_assert(idIs("clap.params", "clap.params") && !idIs("clap.param", "clap.params") &&
                  !idIs("clap.paramsx", "clap.params") && !idIs(nullptr, "clap.params") &&
                  !idIs("clap.params", nullptr),
              "idIs compares whole texts");

// Status codes are consecutive numbers, not bits, and are signed 32-bit because plugin::process
// returns process_status. Zero is the error, so a zeroed result does not read as success.
PIN_VALUE(PROCESS_ERROR, process_status, 0);
PIN_VALUE(PROCESS_CONTINUE, process_status, 1);
PIN_VALUE(PROCESS_CONTINUE_IF_NOT_QUIET, process_status, 2);
PIN_VALUE(PROCESS_TAIL, process_status, 3);
PIN_VALUE(PROCESS_SLEEP, process_status, 4);
// Bits for event_header::flags, a four-byte field; both together give 3.
PIN_VALUE(EVENT_IS_LIVE, uint32_t, 1);
PIN_VALUE(EVENT_DONT_RECORD, uint32_t, 2);
// Event types count up from 0 and must not be combined. They are 16 bits wide to match
// event_header::type, which the layout checks pin at two bytes.
PIN_VALUE(EVENT_NOTE_ON, uint16_t, 0);
PIN_VALUE(EVENT_NOTE_OFF, uint16_t, 1);
PIN_VALUE(EVENT_NOTE_CHOKE, uint16_t, 2);
PIN_VALUE(EVENT_NOTE_END, uint16_t, 3);
PIN_VALUE(EVENT_NOTE_EXPRESSION, uint16_t, 4);
PIN_VALUE(EVENT_PARAM_VALUE, uint16_t, 5);
PIN_VALUE(EVENT_PARAM_MOD, uint16_t, 6);
PIN_VALUE(EVENT_PARAM_GESTURE_BEGIN, uint16_t, 7);
PIN_VALUE(EVENT_PARAM_GESTURE_END, uint16_t, 8);
PIN_VALUE(EVENT_TRANSPORT, uint16_t, 9);
PIN_VALUE(EVENT_MIDI, uint16_t, 10);
PIN_VALUE(EVENT_MIDI_SYSEX, uint16_t, 11);
PIN_VALUE(EVENT_MIDI2, uint16_t, 12);
// Bits for the transport event's own flags field, not for its header's flags. The two sets overlap
// in value: 1 is EVENT_IS_LIVE in the header and TRANSPORT_HAS_TEMPO here. Playing with a beats
// timeline is 16 | 2 = 18.
PIN_VALUE(TRANSPORT_HAS_TEMPO, uint32_t, 1);
PIN_VALUE(TRANSPORT_HAS_BEATS_TIMELINE, uint32_t, 2);
PIN_VALUE(TRANSPORT_HAS_SECONDS_TIMELINE, uint32_t, 4);
PIN_VALUE(TRANSPORT_HAS_TIME_SIGNATURE, uint32_t, 8);
PIN_VALUE(TRANSPORT_IS_PLAYING, uint32_t, 16);
PIN_VALUE(TRANSPORT_IS_RECORDING, uint32_t, 32);
PIN_VALUE(TRANSPORT_IS_LOOP_ACTIVE, uint32_t, 64);
PIN_VALUE(TRANSPORT_IS_WITHIN_PRE_ROLL, uint32_t, 128);
// One bit per property of a port, combined in audio_port_info::flags; a main port that supports
// 64-bit samples carries 1 | 2 = 3.
PIN_VALUE(AUDIO_PORT_IS_MAIN, uint32_t, 1);
PIN_VALUE(AUDIO_PORT_SUPPORTS_64BITS, uint32_t, 2);
PIN_VALUE(AUDIO_PORT_PREFERS_64BITS, uint32_t, 4);
PIN_VALUE(AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE, uint32_t, 8);
// A separate set that starts again at bit 0. These go to host_audio_ports::rescan, and since both
// sets are uint32_t the compiler does not notice one used for the other.
PIN_VALUE(AUDIO_PORTS_RESCAN_NAMES, uint32_t, 1);
PIN_VALUE(AUDIO_PORTS_RESCAN_FLAGS, uint32_t, 2);
PIN_VALUE(AUDIO_PORTS_RESCAN_CHANNEL_COUNT, uint32_t, 4);
PIN_VALUE(AUDIO_PORTS_RESCAN_PORT_TYPE, uint32_t, 8);
PIN_VALUE(AUDIO_PORTS_RESCAN_IN_PLACE_PAIR, uint32_t, 16);
PIN_VALUE(AUDIO_PORTS_RESCAN_LIST, uint32_t, 32);
// The flag types are aliases of uint32_t, so this pins the width, while the alias only tells the
// reader which field is meant. A stepped, automatable parameter has 1 | 32 = 33.
PIN_VALUE(PARAM_IS_STEPPED, param_info_flags, 1);
PIN_VALUE(PARAM_IS_PERIODIC, param_info_flags, 2);
PIN_VALUE(PARAM_IS_HIDDEN, param_info_flags, 4);
PIN_VALUE(PARAM_IS_READONLY, param_info_flags, 8);
PIN_VALUE(PARAM_IS_BYPASS, param_info_flags, 16);
// The plain flag is followed by its four narrower scopes, 64 to 512. The modulation group repeats
// this pattern five bits higher: 32 << 5 = 1024 and 64 << 5 = 2048.
PIN_VALUE(PARAM_IS_AUTOMATABLE, param_info_flags, 32);
PIN_VALUE(PARAM_IS_AUTOMATABLE_PER_NOTE_ID, param_info_flags, 64);
PIN_VALUE(PARAM_IS_AUTOMATABLE_PER_KEY, param_info_flags, 128);
PIN_VALUE(PARAM_IS_AUTOMATABLE_PER_CHANNEL, param_info_flags, 256);
PIN_VALUE(PARAM_IS_AUTOMATABLE_PER_PORT, param_info_flags, 512);
PIN_VALUE(PARAM_IS_MODULATABLE, param_info_flags, 1024);
PIN_VALUE(PARAM_IS_MODULATABLE_PER_NOTE_ID, param_info_flags, 2048);
PIN_VALUE(PARAM_IS_MODULATABLE_PER_KEY, param_info_flags, 4096);
PIN_VALUE(PARAM_IS_MODULATABLE_PER_CHANNEL, param_info_flags, 8192);
PIN_VALUE(PARAM_IS_MODULATABLE_PER_PORT, param_info_flags, 16384);
PIN_VALUE(PARAM_REQUIRES_PROCESS, param_info_flags, 32768);
// 65536 is bit 16, which no longer fits a 16-bit integer, so code that stores these flags needs
// the full 32 bits.
PIN_VALUE(PARAM_IS_ENUM, param_info_flags, 65536);
// Rescan bits reuse the low values of the info flags and are meaningful only as the argument of
// host_params::rescan.
PIN_VALUE(PARAM_RESCAN_VALUES, param_rescan_flags, 1);
PIN_VALUE(PARAM_RESCAN_TEXT, param_rescan_flags, 2);
PIN_VALUE(PARAM_RESCAN_INFO, param_rescan_flags, 4);
PIN_VALUE(PARAM_RESCAN_ALL, param_rescan_flags, 8);
// ALL is a bit of its own, not the union of the others: automations and modulations together make
// 2 | 4 = 6.
PIN_VALUE(PARAM_CLEAR_ALL, param_clear_flags, 1);
PIN_VALUE(PARAM_CLEAR_AUTOMATIONS, param_clear_flags, 2);
PIN_VALUE(PARAM_CLEAR_MODULATIONS, param_clear_flags, 4);
// Interest in reading and writing at once is 1 | 2 = 3; the same bits are used when registering a
// descriptor and when reporting on it.
PIN_VALUE(POSIX_FD_READ, posix_fd_flags, 1);
PIN_VALUE(POSIX_FD_WRITE, posix_fd_flags, 2);
PIN_VALUE(POSIX_FD_ERROR, posix_fd_flags, 4);
// Severities are ordered numbers in a signed 32-bit type. The long names matter because <syslog.h>
// defines LOG_DEBUG and LOG_INFO as macros, which would replace shorter names before the compiler
// sees them.
PIN_VALUE(LOG_SEVERITY_DEBUG, log_severity, 0);
PIN_VALUE(LOG_SEVERITY_INFO, log_severity, 1);
PIN_VALUE(LOG_SEVERITY_WARNING, log_severity, 2);
PIN_VALUE(LOG_SEVERITY_ERROR, log_severity, 3);
PIN_VALUE(LOG_SEVERITY_FATAL, log_severity, 4);
PIN_VALUE(LOG_SEVERITY_HOST_MISBEHAVING, log_severity, 5);
PIN_VALUE(LOG_SEVERITY_PLUGIN_MISBEHAVING, log_severity, 6);
// File is 0, so a zero-initialised location kind means a file.
PIN_VALUE(PRESET_DISCOVERY_LOCATION_FILE, uint32_t, 0);
PIN_VALUE(PRESET_DISCOVERY_LOCATION_PLUGIN, uint32_t, 1);
PIN_VALUE(VERSION_MAJOR, uint32_t, 1);
PIN_VALUE(VERSION_MINOR, uint32_t, 2);
PIN_VALUE(VERSION_REVISION, uint32_t, 10);
// These capacities fix record layouts: param_info has its name at 16 and its module at 16 + 256 =
// 272, so changing either value moves the fields behind it.
PIN_VALUE(NAME_SIZE, uint32_t, 256);
PIN_VALUE(PATH_SIZE, uint32_t, 1024);
// All 32 bits set. Zero therefore remains usable as a real id and must not be taken to mean
// "none".
PIN_VALUE(INVALID_ID, clap::id, 4294967295);
PIN_VALUE(CORE_EVENT_SPACE_ID, uint16_t, 0);
// 2 to the power 31 is one more than int32_t can hold, so the factor must be 64-bit. One and a
// half beats become 3221225472.
PIN_VALUE(BEATTIME_FACTOR, int64_t, 2147483648);
PIN_VALUE(SECTIME_FACTOR, int64_t, 2147483648);

// Feature texts are matched by content, so one changed letter is a different feature. The byte
// count is letters plus NUL: "instrument" has 10, giving 11.
PIN_TEXT(PLUGIN_FEATURE_INSTRUMENT, "instrument", 11);
PIN_TEXT(PLUGIN_FEATURE_AUDIO_EFFECT, "audio-effect", 13);
PIN_TEXT(PLUGIN_FEATURE_NOTE_EFFECT, "note-effect", 12);
PIN_TEXT(PLUGIN_FEATURE_NOTE_DETECTOR, "note-detector", 14);
PIN_TEXT(PLUGIN_FEATURE_ANALYZER, "analyzer", 9);
PIN_TEXT(PLUGIN_FEATURE_SYNTHESIZER, "synthesizer", 12);
PIN_TEXT(PLUGIN_FEATURE_SAMPLER, "sampler", 8);
PIN_TEXT(PLUGIN_FEATURE_DRUM, "drum", 5);
PIN_TEXT(PLUGIN_FEATURE_DRUM_MACHINE, "drum-machine", 13);
PIN_TEXT(PLUGIN_FEATURE_FILTER, "filter", 7);
PIN_TEXT(PLUGIN_FEATURE_PHASER, "phaser", 7);
PIN_TEXT(PLUGIN_FEATURE_EQUALIZER, "equalizer", 10);
// The text has a hyphen that the constant's name lacks; eight characters and the NUL make 9.
PIN_TEXT(PLUGIN_FEATURE_DEESSER, "de-esser", 9);
PIN_TEXT(PLUGIN_FEATURE_PHASE_VOCODER, "phase-vocoder", 14);
PIN_TEXT(PLUGIN_FEATURE_GRANULAR, "granular", 9);
PIN_TEXT(PLUGIN_FEATURE_FREQUENCY_SHIFTER, "frequency-shifter", 18);
PIN_TEXT(PLUGIN_FEATURE_PITCH_SHIFTER, "pitch-shifter", 14);
PIN_TEXT(PLUGIN_FEATURE_DISTORTION, "distortion", 11);
PIN_TEXT(PLUGIN_FEATURE_TRANSIENT_SHAPER, "transient-shaper", 17);
PIN_TEXT(PLUGIN_FEATURE_COMPRESSOR, "compressor", 11);
PIN_TEXT(PLUGIN_FEATURE_EXPANDER, "expander", 9);
PIN_TEXT(PLUGIN_FEATURE_GATE, "gate", 5);
PIN_TEXT(PLUGIN_FEATURE_LIMITER, "limiter", 8);
PIN_TEXT(PLUGIN_FEATURE_FLANGER, "flanger", 8);
PIN_TEXT(PLUGIN_FEATURE_CHORUS, "chorus", 7);
PIN_TEXT(PLUGIN_FEATURE_DELAY, "delay", 6);
PIN_TEXT(PLUGIN_FEATURE_REVERB, "reverb", 7);
PIN_TEXT(PLUGIN_FEATURE_TREMOLO, "tremolo", 8);
PIN_TEXT(PLUGIN_FEATURE_GLITCH, "glitch", 7);
PIN_TEXT(PLUGIN_FEATURE_UTILITY, "utility", 8);
PIN_TEXT(PLUGIN_FEATURE_PITCH_CORRECTION, "pitch-correction", 17);
PIN_TEXT(PLUGIN_FEATURE_RESTORATION, "restoration", 12);
PIN_TEXT(PLUGIN_FEATURE_MULTI_EFFECTS, "multi-effects", 14);
PIN_TEXT(PLUGIN_FEATURE_MIXING, "mixing", 7);
PIN_TEXT(PLUGIN_FEATURE_MASTERING, "mastering", 10);
PIN_TEXT(PLUGIN_FEATURE_MONO, "mono", 5);
PIN_TEXT(PLUGIN_FEATURE_STEREO, "stereo", 7);
PIN_TEXT(PLUGIN_FEATURE_SURROUND, "surround", 9);
PIN_TEXT(PLUGIN_FEATURE_AMBISONIC, "ambisonic", 10);
// Extension ids are compared whole by idIs, prefix included: 5 characters of "clap." plus 11 of
// "audio-ports" plus the NUL make 17.
PIN_TEXT(EXT_AUDIO_PORTS, "clap.audio-ports", 17);
PIN_TEXT(EXT_PARAMS, "clap.params", 12);
PIN_TEXT(EXT_STATE, "clap.state", 11);
PIN_TEXT(EXT_GUI, "clap.gui", 9);
PIN_TEXT(EXT_LATENCY, "clap.latency", 13);
PIN_TEXT(EXT_TAIL, "clap.tail", 10);
PIN_TEXT(EXT_TIMER_SUPPORT, "clap.timer-support", 19);
PIN_TEXT(EXT_POSIX_FD_SUPPORT, "clap.posix-fd-support", 22);
PIN_TEXT(EXT_THREAD_CHECK, "clap.thread-check", 18);
PIN_TEXT(EXT_LOG, "clap.log", 9);
// The suffix after the slash is part of the id, so "clap.preset-load" alone does not match. The
// COMPAT text is a separate id that needs its own comparison.
PIN_TEXT(EXT_PRESET_LOAD, "clap.preset-load/2", 19);
PIN_TEXT(EXT_PRESET_LOAD_COMPAT, "clap.preset-load.draft/2", 25);
// Same text as PLUGIN_FEATURE_MONO but a different role: this one is a port type, so the two are
// pinned independently.
PIN_TEXT(PORT_MONO, "mono", 5);
PIN_TEXT(PORT_STEREO, "stereo", 7);
// These texts select the window system, and in a window record they tell which member of the union
// is valid.
PIN_TEXT(WINDOW_API_X11, "x11", 4);
PIN_TEXT(WINDOW_API_WAYLAND, "wayland", 8);
PIN_TEXT(WINDOW_API_WIN32, "win32", 6);
PIN_TEXT(WINDOW_API_COCOA, "cocoa", 6);
PIN_TEXT(WINDOW_API_UIKIT, "uikit", 6);
PIN_TEXT(PLUGIN_FACTORY_ID, "clap.plugin-factory", 20);
// The two discovery ids differ only after the slash, "2" against "draft-2", which is enough for
// idIs to keep them apart.
PIN_TEXT(PRESET_DISCOVERY_FACTORY_ID, "clap.preset-discovery-factory/2", 32);
PIN_TEXT(PRESET_DISCOVERY_FACTORY_ID_COMPAT, "clap.preset-discovery-factory/draft-2", 38);

}  // namespace
}  // namespace clap
