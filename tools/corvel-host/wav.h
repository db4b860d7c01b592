// WAV files in and out for the render command (16/24-bit PCM and 32-bit
// float). Samples are held interleaved as float in [-1, 1]. Main thread only.
//
// writeWavReplacing never leaves a half-written file under the final name:
// it writes a temporary file in the same directory and renames it over the
// target only once the file is complete; on failure the temporary is removed
// and an existing target stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace host {

enum class SampleFormat { Pcm16, Pcm24, Float };

struct Audio {
  int32_t rate = 0;
  int32_t channels = 0;
  SampleFormat format = SampleFormat::Float;
  std::vector<float> samples;  // frames * channels, interleaved

  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// "pcm16", "pcm24", "float"; false for anything else.
bool parseSampleFormat(std::string_view text, SampleFormat& out);

support::Error readWav(const std::string& path, Audio& out);
support::Error writeWavReplacing(const std::string& path, const Audio& audio);

}  // namespace host
