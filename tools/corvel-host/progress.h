// The render's progress on standard error while that is a terminal:
//
//   rendering [##########          ]  50%  0:03.2
//
// redrawn in place at most ten times a second; when done, the line stays
// with 100% and the total time. When standard error is not a terminal
// (a pipe, a file, a test), nothing is written at all. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

// "m:ss.s", or "h:mm:ss" from an hour on.
std::string elapsedText(double seconds);
// One line of the display, without the carriage return.
std::string progressLine(const char* verb, int64_t done, int64_t total, double seconds);

class Progress {
 public:
  // Enabled when stderr is a terminal.
  Progress();
  Progress(std::FILE* to, bool enabled);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void update(int64_t done, int64_t total);
  // The final line, once. Without it (a failed render) the destructor
  // only ends the line the bar is on.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  double seconds() const;

  std::FILE* to_;
  bool enabled_;
  bool shown_ = false;
  bool finished_ = false;
  int64_t done_ = 0;
  Clock::time_point start_;
  Clock::time_point last_{};
};

}  // namespace host
