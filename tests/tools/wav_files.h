// Test helpers: audio fixtures written and read with libsndfile directly,
// and running the corvel-host executable with its output captured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tooltest {

struct Wav {
  int rate = 0;
  int channels = 0;
  int subtype = 0;             // libsndfile's SF_FORMAT_PCM_16 and so on
  std::vector<float> samples;  // interleaved
  int container = 0x010000;    // SF_FORMAT_WAV; any libsndfile container
  long frames() const { return channels ? long(samples.size()) / channels : 0; }
  float at(long frame, int channel) const { return samples[size_t(frame * channels + channel)]; }
};

void writeWav(const std::string& path, const Wav& wav);
// Fails the current test when the file cannot be read.
Wav readWav(const std::string& path);

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs corvel-host with `args` (each quoted for the shell).
RunResult runHost(const std::vector<std::string>& args);
// The same with NAME=VALUE entries added to its environment.
RunResult runHost(const std::vector<std::string>& args, const std::vector<std::string>& env);
// The same with standard error on a pseudo-terminal (what a user sees;
// `err` holds everything written to it) and standard output discarded.
RunResult runHostOnTerminal(const std::vector<std::string>& args);

// Stereo float noise at 44100 Hz with an impulse at the start, from a fixed
// generator started at `seed`.
Wav stereoNoise(long frames, uint32_t seed);
// Fails the current test unless `a` and `b` hold the same samples to the bit.
void expectSameSamples(const Wav& a, const Wav& b, const std::string& what);

// `corvel-host render PLUGIN IN OUT --format float EXTRA...`.
RunResult renderFloat(const std::string& plugin, const std::string& in, const std::string& out,
                      const std::vector<std::string>& extra);
// Runs corvel-host with `args` over an `out` file holding "keep me", and
// fails the current test unless it exits 2 with one "corvel-host: " line,
// nothing on standard output, and `out` untouched.
void expectRefusedKeepingOutput(const std::vector<std::string>& args, const std::string& out,
                                const std::string& what);

std::string fileContents(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
// A fresh empty directory for one test.
std::string scratchDir(const std::string& name);
std::vector<std::string> listDir(const std::string& dir);

}  // namespace tooltest
