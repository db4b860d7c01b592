/*
 * Flattens a cubic curve by recursive halving, with a flatness test chosen by which control points
 * lie off the chord. Init stores the start through Begin, which also sets the tolerance, lets the
 * recursion add points in curve order, and stores the end through Finish. A piece that passes its
 * test adds one or two points, or none when it already matches its chord; otherwise both halves
 * are tried in turn.
 */
#include "quill/geometry/curve4_div.h"

#include <cmath>

#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/round_steps.h"

namespace quill {
namespace {

// Left squared so that results compare directly with distanceToleranceSquare_.
double SquaredDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return dx * dx + dy * dy;
}

// Turning angle folded into [0, π].
double Turn(double a) {
  // The argument is a difference of two atan2 results and so lies within ±2π: -3π/2 becomes 3π/2
  // and then π/2.
  a = std::fabs(a);
  return a >= Pi ? 2 * Pi - a : a;
}

}  // namespace

void Curve4Div::Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4) {
  Begin(x1, y1);
  // With a NaN or infinite coordinate the recursion is skipped, leaving just the start and end
  // points.
  if (AllFinite({x1, y1, x2, y2, x3, y3, x4, y4})) {
    RecursiveBezier(x1, y1, x2, y2, x3, y3, x4, y4, 0);
  }
  Finish(x4, y4);
}

void Curve4Div::RecursiveBezier(double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4, unsigned level) {
  if (BudgetSpent(level)) return;

  // De Casteljau's construction at the midpoint: (x1234, y1234) lies on the curve and is the end
  // of one half and the start of the other.
  const double x12 = (x1 + x2) / 2;
  const double y12 = (y1 + y2) / 2;
  const double x23 = (x2 + x3) / 2;
  const double y23 = (y2 + y3) / 2;
  const double x34 = (x3 + x4) / 2;
  const double y34 = (y3 + y4) / 2;
  const double x123 = (x12 + x23) / 2;
  const double y123 = (y12 + y23) / 2;
  const double x234 = (x23 + x34) / 2;
  const double y234 = (y23 + y34) / 2;
  const double x1234 = (x123 + x234) / 2;
  const double y1234 = (y123 + y234) / 2;

  const double dx = x4 - x1;
  const double dy = y4 - y1;
  // d2 and d3 are the distances of p2 and p3 from the chord, each multiplied by the chord length.
  double d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
  double d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
  const double chord2 = dx * dx + dy * dy;

  // Case 1 is "only p3 off the chord" and case 2 "only p2 off it", so d2
  // carries the weight two; each case then measures the point that is off.
  const int selector =
      (d2 > CurveCollinearityEpsilon ? 2 : 0) + (d3 > CurveCollinearityEpsilon ? 1 : 0);
  switch (selector) {
    case 0: {
      const double k = chord2;
      // A chord of zero length has no direction to project on, so each control point is measured
      // from its nearest end in order.
      if (k == 0) {
        d2 = SquaredDistance(x1, y1, x2, y2);
        d3 = SquaredDistance(x4, y4, x3, y3);
      } else {
        // u2 and u3 are positions along the chord, 0 at p1 and 1 at p4. With p1 (0, 0), p4 (10, 0)
        // and p2 (15, 0), u2 is 1.5, so p2 is measured from p4.
        const double u2 = ((x2 - x1) * dx + (y2 - y1) * dy) / k;
        const double u3 = ((x3 - x1) * dx + (y3 - y1) * dy) / k;
        if (u2 > 0 && u2 < 1 && u3 > 0 && u3 < 1) return;  // both inside the chord
        if (u2 <= 0) {
          d2 = SquaredDistance(x2, y2, x1, y1);
        } else if (u2 >= 1) {
          d2 = SquaredDistance(x2, y2, x4, y4);
        } else {
          d2 = SquaredDistance(x2, y2, x1 + u2 * dx, y1 + u2 * dy);
        }
        if (u3 <= 0) {
          d3 = SquaredDistance(x3, y3, x1, y1);
        } else if (u3 >= 1) {
          d3 = SquaredDistance(x3, y3, x4, y4);
        } else {
          d3 = SquaredDistance(x3, y3, x1 + u3 * dx, y1 + u3 * dy);
        }
      }
      // The farther control point decides: if even that one is within tolerance, it alone is
      // added.
      if (d2 > d3) {
        if (d2 < distanceToleranceSquare_) {
          Add(x2, y2);
          return;
        }
      } else if (d3 < distanceToleranceSquare_) {
        Add(x3, y3);
        return;
      }
      break;
    }
    case 1:
      if (d3 * d3 <= distanceToleranceSquare_ * chord2) {
        // An angle tolerance below the epsilon turns the angle test off, and flatness alone ends
        // the piece with the midpoint of p2 and p3.
        if (angleTolerance_ < CurveAngleToleranceEpsilon) {
          Add(x23, y23);
          return;
        }
        const double a = Turn(std::atan2(y4 - y3, x4 - x3) - std::atan2(y3 - y2, x3 - x2));
        if (a < angleTolerance_) {
          Add(x2, y2);
          Add(x3, y3);
          return;
        }
        // A turn sharper than the limit counts as a cusp: p3 is kept as its tip, and splitting
        // stops although the angle test failed.
        if (cuspLimit_ != 0 && a > cuspLimit_) {
          Add(x3, y3);
          return;
        }
      }
      break;
    case 2:
      if (d2 * d2 <= distanceToleranceSquare_ * chord2) {
        if (angleTolerance_ < CurveAngleToleranceEpsilon) {
          Add(x23, y23);
          return;
        }
        // The mirror of case 1: the turn is taken at p2, and a cusp keeps p2.
        const double a = Turn(std::atan2(y3 - y2, x3 - x2) - std::atan2(y2 - y1, x2 - x1));
        if (a < angleTolerance_) {
          Add(x2, y2);
          Add(x3, y3);
          return;
        }
        if (cuspLimit_ != 0 && a > cuspLimit_) {
          Add(x2, y2);
          return;
        }
      }
      break;
    case 3:
      // The two distances are summed, which is stricter than testing each. With a chord of 10 and
      // both points 0.3 off, d2 and d3 are 3; at scale 1, 36 exceeds 25 and the piece is split,
      // though 9 alone would pass.
      if ((d2 + d3) * (d2 + d3) <= distanceToleranceSquare_ * chord2) {
        if (angleTolerance_ < CurveAngleToleranceEpsilon) {
          Add(x23, y23);
          return;
        }
        const double k = std::atan2(y3 - y2, x3 - x2);
        const double a1 = Turn(k - std::atan2(y2 - y1, x2 - x1));
        const double a2 = Turn(std::atan2(y4 - y3, x4 - x3) - k);
        if (a1 + a2 < angleTolerance_) {
          Add(x23, y23);
          return;
        }
        if (cuspLimit_ != 0) {
          // Each turn is checked against the limit on its own, p2 first, so the point kept is the
          // one where the cusp sits.
          if (a1 > cuspLimit_) {
            Add(x2, y2);
            return;
          }
          if (a2 > cuspLimit_) {
            Add(x3, y3);
            return;
          }
        }
      }
      break;
  }

  RecursiveBezier(x1, y1, x12, y12, x123, y123, x1234, y1234, level + 1);
  RecursiveBezier(x1234, y1234, x234, y234, x34, y34, x4, y4, level + 1);
}

}  // namespace quill
