// Command-line options of `corvel-host render`, `bench`, `edit` and
// `screenshot`.
// Parsing only: no file is opened and no plug-in is loaded here. Errors
// carry a message fit for one "corvel-host: ..." line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/strict_number.h"
#include "support/error.h"
#include "tools/corvel-host/audio_file.h"

namespace host {

// A moment in the render: "0.5s", "250ms" or a whole number of samples.
struct TimePoint {
  enum class Unit { Samples, Seconds } unit = Unit::Samples;
  double value = 0;  // samples (whole) or seconds

  // The sample index at `rate`, rounded to the nearest sample.
  int64_t toSamples(double rate) const;
};

// "Name=Value" or "Id=Value" as given on the command line.
struct Assignment {
  std::string target;
  std::string value;
};

struct Automation {
  TimePoint at;
  Assignment change;
  std::string text;  // the option as given, for messages
};

struct RenderOptions {
  std::string bundle;
  std::string input;
  std::string output;
  std::string classSelector;  // name or index; empty: the first audio effect class
  int32_t rate = 0;           // 0: the input file's rate
  int32_t block = 512;
  bool normalized = false;
  std::vector<Assignment> sets;
  std::vector<Automation> automation;
  std::string program;  // index or name; empty: none
  std::string loadState;
  std::string saveState;
  double tailCapSeconds = 60;
  bool noTail = false;
  std::optional<SampleFormat> format;
};

struct BenchOptions {
  std::string bundle;
  std::string classSelector;
  int32_t rate = 48000;
  std::vector<int32_t> blocks{32, 512, 4096};
  double seconds = 1;
  int32_t runs = 5;
};

struct EditOptions {
  std::string bundle;
  std::string classSelector;
  float scale = 1;
};

struct ScreenshotOptions {
  std::string bundle;
  std::string output;
  std::string classSelector;
  float scale = 1;
  bool normalized = false;
  std::vector<Assignment> sets;
};

support::Error parseTimePoint(std::string_view text, TimePoint& out);
support::Error parseAssignment(std::string_view text, Assignment& out);

// `args` are the words after the subcommand name.
support::Error parseRenderOptions(const std::vector<std::string>& args, RenderOptions& out);
support::Error parseBenchOptions(const std::vector<std::string>& args, BenchOptions& out);
support::Error parseEditOptions(const std::vector<std::string>& args, EditOptions& out);
support::Error parseScreenshotOptions(const std::vector<std::string>& args, ScreenshotOptions& out);

}  // namespace host
