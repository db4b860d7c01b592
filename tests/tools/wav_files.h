// Test helpers: audio fixtures written and read with libsndfile directly,
// and running the corvel-host executable with its output captured.
#pragma once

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

std::string fileContents(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
// A fresh empty directory for one test.
std::string scratchDir(const std::string& name);
std::vector<std::string> listDir(const std::string& dir);

}  // namespace tooltest
