/*
 * Stores the rectangle and its radii, and emits the outline through a state machine that reloads
 * one Arc per corner. Rectangle and radii are read as each corner starts, so a change during a
 * walk affects only later corners until Rewind.
 */
#include "quill/geometry/rounded_rect.h"

#include <cmath>
#include <utility>

#include "quill/geometry/round_steps.h"

namespace quill {

void RoundedRect::SetRect(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // Vertex insets arc centres rightwards from x1_ and leftwards from x2_, which relies on this
  // order.
  if (x1_ > x2_) std::swap(x1_, x2_);
  if (y1_ > y2_) std::swap(y1_, y2_);
}

void RoundedRect::SetRadius(double rx, double ry) {
  rx1_ = rx2_ = rx3_ = rx4_ = rx;
  ry1_ = ry2_ = ry3_ = ry4_ = ry;
}

void RoundedRect::SetRadii(double rx1, double ry1, double rx2, double ry2, double rx3, double ry3,
                           double rx4, double ry4) {
  rx1_ = rx1;
  ry1_ = ry1;
  rx2_ = rx2;
  ry2_ = ry2;
  rx3_ = rx3;
  ry3_ = ry3;
  rx4_ = rx4;
  ry4_ = ry4;
}

// The setters and Vertex don't call this, so it must run after both rectangle and radii are set. A
// 100 by 40 rectangle with radii 30 gives k = 40/60, so each radius becomes 20.
void RoundedRect::NormalizeRadius() {
  const double w = std::fabs(x2_ - x1_);
  const double h = std::fabs(y2_ - y1_);
  double k = 1;
  // Only radii that do not fit are scaled, and only down: a negative radius
  // gives a negative quotient, which would flip and enlarge every radius. A
  // NaN quotient (0/0) loses every comparison.
  for (double t : {w / (rx1_ + rx2_), w / (rx3_ + rx4_), h / (ry1_ + ry2_), h / (ry3_ + ry4_)}) {
    if (t >= 0 && t < k) k = t;
  }
  if (k < 1) {
    rx1_ *= k;
    ry1_ *= k;
    rx2_ *= k;
    ry2_ *= k;
    rx3_ *= k;
    ry3_ *= k;
    rx4_ *= k;
    ry4_ *= k;
  }
}

PathCommand RoundedRect::Vertex(double* x, double* y) {
  constexpr double HalfPi = Pi * 0.5;
  switch (status_) {
    case Start:
      arc_.Init(x1_ + rx1_, y1_ + ry1_, rx1_, ry1_, Pi, Pi + HalfPi);
      status_ = Corner1;
      // Falling through returns the new arc's first point in the same call, so a finished corner
      // leaves no gap in the output.
      [[fallthrough]];
    case Corner1: {
      const PathCommand cmd = arc_.Vertex(x, y);
      if (!IsStop(cmd)) return cmd;
      arc_.Init(x2_ - rx2_, y1_ + ry2_, rx2_, ry2_, Pi + HalfPi, 0.0);
      status_ = Corner2;
      [[fallthrough]];
    }
    case Corner2:
      // The arc's own command is replaced by a line-to, since a move-to here would split the
      // contour.
      if (!IsStop(arc_.Vertex(x, y))) return PathCmdLineTo;
      arc_.Init(x2_ - rx3_, y2_ - ry3_, rx3_, ry3_, 0.0, HalfPi);
      status_ = Corner3;
      [[fallthrough]];
    case Corner3:
      if (!IsStop(arc_.Vertex(x, y))) return PathCmdLineTo;
      arc_.Init(x1_ + rx4_, y2_ - ry4_, rx4_, ry4_, HalfPi, Pi);
      status_ = Corner4;
      [[fallthrough]];
    case Corner4:
      if (!IsStop(arc_.Vertex(x, y))) return PathCmdLineTo;
      status_ = Done;
      return PathCmdEndPoly | PathFlagsClose | PathFlagsCCW;
    default:
      return PathCmdStop;
  }
}

}  // namespace quill
