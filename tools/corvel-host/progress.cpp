/*
 * Shows the progress of a long job as one terminal line that is redrawn in place. update stores
 * the latest count and redraws at intervals, finish prints that count as complete, and the
 * destructor ends a line that was left unfinished.
 */
#include "tools/corvel-host/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace host {

namespace {
constexpr int kBarWidth = 30;
}  // namespace

std::string elapsedText(double seconds) {
  char text[32];
  if (seconds < 3600) {
    // Rounded down, so 59.97 s reads "0:59.9" and not "0:60.0"; 75.38 s is 753 tenths and reads
    // "1:15.3".
    const int tenths = int(std::floor(seconds * 10));
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
  } else {
    const long s = long(seconds);
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  }
  return text;
}

std::string progressLine(const char* verb, int64_t done, int64_t total, double seconds) {
  // A total of 0 counts as complete, which also avoids dividing by it. 16000 of 48000 gives 33%,
  // and 33 * 30 / 100 fills 9 cells.
  const int64_t percent = total > 0 ? std::clamp<int64_t>(done * 100 / total, 0, 100) : 100;
  const int filled = int(percent * kBarWidth / 100);
  std::string line = verb;
  line += " [";
  line.append(size_t(filled), '#');
  line.append(size_t(kBarWidth - filled), ' ');
  char tail[48];
  std::snprintf(tail, sizeof tail, "] %3d%%  %s", int(percent), elapsedText(seconds).c_str());
  return line + tail;
}

Progress::Progress() : Progress(stderr, ::isatty(STDERR_FILENO) == 1) {}

Progress::Progress(std::FILE* to, bool enabled)
    : to_(to), enabled_(enabled), start_(Clock::now()) {}

// A render that failed leaves its bar where it stopped; the error line
// then starts on a line of its own.
Progress::~Progress() {
  if (enabled_ && shown_ && !finished_) std::fputc('\n', to_);
}

double Progress::seconds() const {
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

void Progress::update(int64_t done, int64_t total) {
  // Stored even when nothing is drawn, because finish uses it as both count and total.
  done_ = done;
  if (!enabled_ || finished_) return;
  const auto now = Clock::now();
  // Testing shown_ first lets the first call draw without waiting.
  if (shown_ && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  // The verbs have the same width, so the final line covers this one.
  std::fprintf(to_, "\r%s", progressLine("rendering", done, total, seconds()).c_str());
  std::fflush(to_);
  shown_ = true;
}

void Progress::finish() {
  if (!enabled_ || finished_) return;
  finished_ = true;
  std::fprintf(to_, "\r%s\n", progressLine("rendered ", done_, done_, seconds()).c_str());
  std::fflush(to_);
}

}  // namespace host
