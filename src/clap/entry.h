// Our declarations of the module's front door: the exported entry record,
// the plug-in factory and the plug-in descriptor with its feature strings.
//
// Contract. The host dlopens the .clap file, reads the data object
// `clap_entry` and calls init(path of the file) before anything else, then
// get_factory(PLUGIN_FACTORY_ID). init and deinit come in pairs from any
// thread, never concurrently with any other call into the library, and may
// repeat (init, init, deinit, deinit): count them and do real work on the
// first init and the last deinit only. get_factory and the three factory
// functions are thread-safe and fast. Descriptors and the factory stay valid
// until the last deinit. create_plugin must not call the host yet.
#pragma once

#include "clap/clap_base.h"

namespace clap {

struct host;
struct plugin;

struct plugin_entry {
  clap::version clap_version;
  bool (*init)(const char* plugin_path);
  void (*deinit)();
  // Null for a factory this library does not offer.
  const void* (*get_factory)(const char* factory_id);
};

inline constexpr char PLUGIN_FACTORY_ID[] = "clap.plugin-factory";
// Hosts ask for these as well; a library without presets answers null.
inline constexpr char PRESET_DISCOVERY_FACTORY_ID[] = "clap.preset-discovery-factory/2";
inline constexpr char PRESET_DISCOVERY_FACTORY_ID_COMPAT[] =
    "clap.preset-discovery-factory/draft-2";

// Strings are owned by the plug-in. id and name are mandatory and non-empty;
// the others may be null, but empty strings are safer (hosts print them).
struct plugin_descriptor {
  clap::version clap_version;
  const char* id;  // reverse-domain, stable forever: hosts store it
  const char* name;
  const char* vendor;
  const char* url;
  const char* manual_url;
  const char* support_url;
  const char* version;
  const char* description;
  const char* const* features;  // ends with a null pointer
};

struct plugin_factory {
  uint32_t (*get_plugin_count)(const clap::plugin_factory* factory);
  // Null for an index out of range.
  const clap::plugin_descriptor* (*get_plugin_descriptor)(const clap::plugin_factory* factory,
                                                          uint32_t index);
  // Null for an unknown id (exact match). `host` stays valid until after
  // the instance's destroy.
  const clap::plugin* (*create_plugin)(const clap::plugin_factory* factory, const clap::host* host,
                                       const char* plugin_id);
};

// Main categories.
inline constexpr char PLUGIN_FEATURE_INSTRUMENT[] = "instrument";
inline constexpr char PLUGIN_FEATURE_AUDIO_EFFECT[] = "audio-effect";
inline constexpr char PLUGIN_FEATURE_NOTE_EFFECT[] = "note-effect";
inline constexpr char PLUGIN_FEATURE_NOTE_DETECTOR[] = "note-detector";
inline constexpr char PLUGIN_FEATURE_ANALYZER[] = "analyzer";
// Sub-categories.
inline constexpr char PLUGIN_FEATURE_SYNTHESIZER[] = "synthesizer";
inline constexpr char PLUGIN_FEATURE_SAMPLER[] = "sampler";
inline constexpr char PLUGIN_FEATURE_DRUM[] = "drum";
inline constexpr char PLUGIN_FEATURE_DRUM_MACHINE[] = "drum-machine";
inline constexpr char PLUGIN_FEATURE_FILTER[] = "filter";
inline constexpr char PLUGIN_FEATURE_PHASER[] = "phaser";
inline constexpr char PLUGIN_FEATURE_EQUALIZER[] = "equalizer";
inline constexpr char PLUGIN_FEATURE_DEESSER[] = "de-esser";
inline constexpr char PLUGIN_FEATURE_PHASE_VOCODER[] = "phase-vocoder";
inline constexpr char PLUGIN_FEATURE_GRANULAR[] = "granular";
inline constexpr char PLUGIN_FEATURE_FREQUENCY_SHIFTER[] = "frequency-shifter";
inline constexpr char PLUGIN_FEATURE_PITCH_SHIFTER[] = "pitch-shifter";
inline constexpr char PLUGIN_FEATURE_DISTORTION[] = "distortion";
inline constexpr char PLUGIN_FEATURE_TRANSIENT_SHAPER[] = "transient-shaper";
inline constexpr char PLUGIN_FEATURE_COMPRESSOR[] = "compressor";
inline constexpr char PLUGIN_FEATURE_EXPANDER[] = "expander";
inline constexpr char PLUGIN_FEATURE_GATE[] = "gate";
inline constexpr char PLUGIN_FEATURE_LIMITER[] = "limiter";
inline constexpr char PLUGIN_FEATURE_FLANGER[] = "flanger";
inline constexpr char PLUGIN_FEATURE_CHORUS[] = "chorus";
inline constexpr char PLUGIN_FEATURE_DELAY[] = "delay";
inline constexpr char PLUGIN_FEATURE_REVERB[] = "reverb";
inline constexpr char PLUGIN_FEATURE_TREMOLO[] = "tremolo";
inline constexpr char PLUGIN_FEATURE_GLITCH[] = "glitch";
inline constexpr char PLUGIN_FEATURE_UTILITY[] = "utility";
inline constexpr char PLUGIN_FEATURE_PITCH_CORRECTION[] = "pitch-correction";
inline constexpr char PLUGIN_FEATURE_RESTORATION[] = "restoration";
inline constexpr char PLUGIN_FEATURE_MULTI_EFFECTS[] = "multi-effects";
inline constexpr char PLUGIN_FEATURE_MIXING[] = "mixing";
inline constexpr char PLUGIN_FEATURE_MASTERING[] = "mastering";
// Audio capabilities.
inline constexpr char PLUGIN_FEATURE_MONO[] = "mono";
inline constexpr char PLUGIN_FEATURE_STEREO[] = "stereo";
inline constexpr char PLUGIN_FEATURE_SURROUND[] = "surround";
inline constexpr char PLUGIN_FEATURE_AMBISONIC[] = "ambisonic";

}  // namespace clap

// The one symbol a .clap file exports: a data object, not a function. The
// declaration carries default visibility so that the module defining it
// exports it whatever the visibility preset; the version script keeps
// everything else local.
extern "C" {
__attribute__((visibility("default"))) extern const clap::plugin_entry clap_entry;
}
