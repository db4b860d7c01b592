// Test helpers: WAV fixtures written and read with libsndfile directly, and
// running the corvel-host executable with its output captured.
#pragma once

#include <string>
#include <vector>

namespace tooltest {

struct Wav {
  int rate = 0;
  int channels = 0;
  int subtype = 0;             // SF_FORMAT_PCM_16, SF_FORMAT_PCM_24 or SF_FORMAT_FLOAT
  std::vector<float> samples;  // interleaved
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

std::string fileContents(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
// A fresh empty directory for one test.
std::string scratchDir(const std::string& name);
std::vector<std::string> listDir(const std::string& dir);

}  // namespace tooltest
