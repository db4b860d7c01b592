// Which rows of the embedded window the server has drawn, from the DAMAGE
// extension's rectangles on the host window (drawing into a child damages
// its ancestors too). Only rectangles spanning the child's whole width
// count: that is how a plug-in presents a frame (full-width PutImage
// bands), while the exposed strip of a window that grew is narrower.
//
// Mapping the child paints its background over all of it once, so the
// first frame is on the server when every row has been covered twice
// since the child appeared; a later frame, once after a reset.
//
// Plain bookkeeping, no X calls; the host window's thread.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace hostwin {

struct Rect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

class damageRows {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr int kMaxTimes = 4;

  // Forgets all coverage; the child keeps its geometry.
  void reset();
  // The child's place and size within the host window. Rows that are new
  // start uncovered.
  void setChild(Rect child);
  void add(Rect damaged, TimePoint now);

  size_t events() const { return events_; }
  // When every row was covered `times` times (1 to kMaxTimes), if it was.
  std::optional<TimePoint> coveredAt(int times) const;

 private:
  Rect child_;
  std::vector<uint8_t> counts_;
  std::array<std::optional<TimePoint>, kMaxTimes + 1> reached_{};
  size_t events_ = 0;
};

}  // namespace hostwin
