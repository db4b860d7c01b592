/*
 * Flattens a quadratic curve into points by halving it until each piece is flat enough or a bound
 * is reached. Begin stores the start and derives the tolerance the recursion reads, and Finish
 * stores the end, so Init must call them around it. The first half is visited before the second,
 * which keeps the points in curve order.
 */
#include "quill/geometry/curve3_div.h"

#include <cmath>

#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/round_steps.h"

namespace quill {

void Curve3Div::Init(double x1, double y1, double x2, double y2, double x3, double y3) {
  Begin(x1, y1);
  if (AllFinite({x1, y1, x2, y2, x3, y3})) RecursiveBezier(x1, y1, x2, y2, x3, y3, 0);
  Finish(x3, y3);
}

void Curve3Div::RecursiveBezier(double x1, double y1, double x2, double y2, double x3, double y3,
                                unsigned level) {
  if (BudgetSpent(level)) return;

  const double x12 = (x1 + x2) / 2;
  const double y12 = (y1 + y2) / 2;
  const double x23 = (x2 + x3) / 2;
  const double y23 = (y2 + y3) / 2;
  const double x123 = (x12 + x23) / 2;
  const double y123 = (y12 + y23) / 2;

  const double dx = x3 - x1;
  const double dy = y3 - y1;
  // This is the distance of p2 from the chord times the chord length, so the test below squares it
  // against tolerance² × chord² and needs no root or division. For (0, 0), (5, 1), (10, 0) d is
  // 10; at scale 1, 100 exceeds 0.25 * 100 and the piece is split.
  double d = std::fabs((x2 - x3) * dy - (y2 - y3) * dx);

  if (d > CurveCollinearityEpsilon) {
    if (d * d <= distanceToleranceSquare_ * (dx * dx + dy * dy)) {
      if (angleTolerance_ < CurveAngleToleranceEpsilon) {
        Add(x123, y123);
        return;
      }
      double da = std::fabs(std::atan2(y3 - y2, x3 - x2) - std::atan2(y2 - y1, x2 - x1));
      // The two directions may lie either side of ±π, so a difference of 350° is really a turn of
      // 10°.
      if (da >= Pi) da = 2 * Pi - da;
      if (da < angleTolerance_) {
        Add(x123, y123);
        return;
      }
    }
  } else {
    const double k = dx * dx + dy * dy;
    if (k == 0) {
      d = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    } else {
      const double u = ((x2 - x1) * dx + (y2 - y1) * dy) / k;
      if (u > 0 && u < 1) return;  // p2 inside the chord: the chord is the curve
      if (u <= 0) {
        d = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
      } else if (u >= 1) {
        d = (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2);
      } else {
        const double px = x1 + u * dx - x2;
        const double py = y1 + u * dy - y2;
        d = px * px + py * py;
      }
    }
    // Here p2 lies at or beyond an end of the chord, so the curve may run past that end and turn
    // back; p2 stands for the turn only if it is within tolerance of that end.
    if (d < distanceToleranceSquare_) {
      Add(x2, y2);
      return;
    }
  }

  RecursiveBezier(x1, y1, x12, y12, x123, y123, level + 1);
  RecursiveBezier(x123, y123, x23, y23, x3, y3, level + 1);
}

}  // namespace quill
