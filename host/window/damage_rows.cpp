/*
 * Counts for each row of the child how many full-width rectangles have covered it, and stamps the
 * time when the least covered row reaches each count. Bands may therefore arrive in any order, and
 * coveredAt() only looks up a stamp.
 */
#include "host/window/damage_rows.h"

#include <algorithm>

namespace hostwin {

void damageRows::reset() {
  std::fill(counts_.begin(), counts_.end(), 0);
  reached_ = {};
  events_ = 0;
}

void damageRows::setChild(Rect child) {
  child_ = child;
  counts_.resize(static_cast<size_t>(std::max(0, child.height)), 0);
}

void damageRows::add(Rect d, TimePoint now) {
  ++events_;
  if (counts_.empty() || d.x != child_.x || d.width != child_.width) return;
  const int32_t from = std::max(0, d.y - child_.y);
  const int32_t to = std::min(child_.height, d.y + d.height - child_.y);
  for (int32_t r = from; r < to; ++r) {
    uint8_t& c = counts_[static_cast<size_t>(r)];
    // Stops at 255, since wrapping to 0 would make the row look undrawn.
    if (c < 255) ++c;
  }
  const int least = *std::min_element(counts_.begin(), counts_.end());
  for (int t = 1; t <= std::min(least, kMaxTimes); ++t) {
    if (!reached_[static_cast<size_t>(t)]) reached_[static_cast<size_t>(t)] = now;
  }
}

std::optional<damageRows::TimePoint> damageRows::coveredAt(int times) const {
  if (times < 1 || times > kMaxTimes) return std::nullopt;
  return reached_[static_cast<size_t>(times)];
}

}  // namespace hostwin
