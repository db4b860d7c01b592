// Audio files in and out for the render command, through libsndfile: it
// reads every file libsndfile reads (WAV of any PCM width, 32- and 64-bit
// float, FLAC, Ogg Vorbis and Opus, AIFF, CAF, W64, ...) and writes the
// container the output file's extension names. Samples are held
// interleaved as float, full scale at ±1. Main thread only.
//
// writeAudioReplacing never leaves a half-written file under the final
// name: it writes a temporary file in the same directory and renames it over
// the target only once the file is complete; on failure the temporary is
// removed and an existing target stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace host {

// The sample encodings --format names.
enum class SampleFormat { Pcm8, Pcm16, Pcm24, Pcm32, Float, Double, Vorbis, Opus };

// "pcm8", "pcm16", "pcm24", "pcm32", "float", "double", "vorbis", "opus";
// false for anything else.
bool parseSampleFormat(std::string_view text, SampleFormat& out);
inline constexpr const char* kSampleFormatNames =
    "pcm8, pcm16, pcm24, pcm32, float, double, vorbis or opus";

struct Audio {
  int32_t rate = 0;
  int32_t channels = 0;
  int subtype = 0;             // libsndfile's subtype of the file read; 0 unknown
  std::vector<float> samples;  // frames * channels, interleaved

  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

support::Error readAudio(const std::string& path, Audio& out);

// The libsndfile format (container | subtype) an output path gets: the
// container from the extension; the subtype `chosen` when given, else the
// input's when the container holds it, else the container's default (24-bit
// PCM; Vorbis for .ogg, Opus for .opus). Errors name the path and why.
support::Error outputFormat(const std::string& path, std::optional<SampleFormat> chosen,
                            int inputSubtype, int32_t channels, int32_t rate, int& format);

// True for PCM formats, whose samples stop at full scale.
bool clipsAtFullScale(int format);

// "FLAC, 24-bit PCM" and the like.
std::string formatName(int format);

// Writes `audio` with `format` (from outputFormat); PCM is clipped, never
// wrapped around.
support::Error writeAudioReplacing(const std::string& path, const Audio& audio, int format);

// The largest magnitude of the samples, and it in dBFS ("-inf" for
// silence), two decimals.
float peakOf(const std::vector<float>& samples);
std::string dbfsText(float peak);

}  // namespace host
