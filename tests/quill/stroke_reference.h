// Test helper: the stroker as it was first written, one cap or join at a
// time through a state machine, with every segment offset computed at each
// join. The fast generator must hand out the same commands and the same
// coordinate bits; keep this copy as plain as it is.
#pragma once

#include <cmath>

#include "quill/geometry/path_commands.h"
#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/point.h"
#include "quill/geometry/round_steps.h"
#include "quill/stroke/line_intersection.h"
#include "quill/stroke/math_stroke.h"
#include "quill/stroke/shorten_path.h"
#include "quill/stroke/vertex_dist.h"

namespace quilltest {

// Cap and join maths over a MathStroke's settings.
class ReferenceMath {
 public:
  // The settings are held by reference, so the MathStroke must outlive this object, and a setting
  // changed between calls shows in the next cap or join.
  explicit ReferenceMath(const quill::MathStroke& s) : s_(s) {}

  using Points = quill::PodBVector<quill::PointD>;
  using VD = quill::VertexDist;

  // Replaces vc with the cap at v0 of the segment towards v1. (dx1, -dy1) is the segment's normal
  // scaled to the half width: for (0,0) to (10,0) and half width 1, a cap that is neither round
  // nor square gives (0,1), then (0,-1). len is a divisor and must not be zero.
  void Cap(Points& vc, const VD& v0, const VD& v1, double len) const {
    vc.RemoveAll();
    const double w = s_.HalfWidth();
    const double dx1 = w * (v1.Y - v0.Y) / len;
    const double dy1 = w * (v1.X - v0.X) / len;
    if (s_.GetLineCap() != quill::RoundCap) {
      double dx2 = 0;
      double dy2 = 0;
      if (s_.GetLineCap() == quill::SquareCap) {
        // Multiplying by the sign keeps the push away from v1 when the half width is negative. In
        // the example above the square corners become (-1,1) and (-1,-1).
        dx2 = dy1 * s_.WidthSign();
        dy2 = dx1 * s_.WidthSign();
      }
      add(vc, v0.X - dx1 - dx2, v0.Y + dy1 - dy2);
      add(vc, v0.X + dx1 - dx2, v0.Y - dy1 - dy2);
      return;
    }
    // n counts only the points between the two corners, so the half turn is split into n + 1 equal
    // parts: three points give steps of 45 degrees.
    const unsigned n = quill::TruncSteps(quill::Pi / step());
    const double st = quill::Pi / (n + 1);
    add(vc, v0.X - dx1, v0.Y + dy1);
    if (s_.WidthSign() > 0) {
      double a = std::atan2(dy1, -dx1) + st;
      // The angle is a running sum. Computing it as start + i * st would round differently and
      // change the coordinate bits.
      for (unsigned i = 0; i < n; ++i) {
        add(vc, v0.X + std::cos(a) * w, v0.Y + std::sin(a) * w);
        a += st;
      }
    } else {
      // The angle is that of the opposite direction, because multiplying by the negative w below
      // turns each point back to the right side.
      double a = std::atan2(-dy1, dx1) - st;
      for (unsigned i = 0; i < n; ++i) {
        add(vc, v0.X + std::cos(a) * w, v0.Y + std::sin(a) * w);
        a -= st;
      }
    }
    add(vc, v0.X + dx1, v0.Y - dy1);
  }

  void Join(Points& vc, const VD& v0, const VD& v1, const VD& v2, double len1,
            double len2) const {
    const double w = s_.HalfWidth();
    const double dx1 = w * (v1.Y - v0.Y) / len1;
    const double dy1 = w * (v1.X - v0.X) / len1;
    const double dx2 = w * (v2.Y - v1.Y) / len2;
    const double dy2 = w * (v2.X - v1.X) / len2;
    vc.RemoveAll();
    const double cp = (v1.Y - v0.Y) * (v2.X - v1.X) - (v2.Y - v1.Y) * (v1.X - v0.X);
    // The sign of cp tells which way the path turns. For (0,0), (10,0), (10,10) it is -100, so a
    // positive width is on the outside of the turn. A cp of zero, straight on or doubling back, is
    // handled as an outer join.
    if (cp != 0 && (cp > 0) == (w > 0)) {
      innerJoin(vc, v0, v1, v2, len1, len2, dx1, dy1, dx2, dy2);
      return;
    }
    const double mx = (dx1 + dx2) / 2;
    const double my = (dy1 + dy2) / 2;
    // Distance from v1 to the middle of the bevel edge. It equals the half width on a straight run
    // and shrinks as the turn sharpens: about 0.707 for a right angle at half width 1.
    const double dbevel = std::sqrt(mx * mx + my * my);
    const quill::LineJoin join = s_.GetLineJoin();
    if (join == quill::RoundJoin || join == quill::BevelJoin) {
      // When the bevel lies this close to the full width, the turn is too slight to show, so one
      // point replaces the arc or the bevel pair.
      if (s_.ApproxScale() * (s_.WidthAbs() - dbevel) < s_.WidthEps()) {
        double x = 0;
        double y = 0;
        if (quill::CalcIntersection(v0.X + dx1, v0.Y - dy1, v1.X + dx1, v1.Y - dy1, v1.X + dx2,
                                    v1.Y - dy2, v2.X + dx2, v2.Y - dy2, &x, &y)) {
          add(vc, x, y);
        } else {
          add(vc, v1.X + dx1, v1.Y - dy1);
        }
        return;
      }
    }
    switch (join) {
      case quill::MiterJoin:
      case quill::MiterJoinRevert:
      case quill::MiterJoinRound:
        miter(vc, v0, v1, v2, dx1, dy1, dx2, dy2, join, s_.MiterLimit(), dbevel);
        break;
      case quill::RoundJoin:
        arc(vc, v1.X, v1.Y, dx1, -dy1, dx2, -dy2);
        break;
      default:
        add(vc, v1.X + dx1, v1.Y - dy1);
        add(vc, v1.X + dx2, v1.Y - dy2);
        break;
    }
  }

 private:
  static void add(Points& vc, double x, double y) { vc.Add(quill::PointD{x, y}); }

  double step() const { return quill::RoundStepAngle(s_.WidthAbs(), s_.ApproxScale()); }

  // Walks from offset (dx1, dy1) to offset (dx2, dy2) around (x, y). Both ends are added from the
  // offsets themselves, and only the points between them go through cos and sin, so the arc meets
  // its neighbours without rounding gaps.
  void arc(Points& vc, double x, double y, double dx1, double dy1, double dx2,
           double dy2) const {
    const double w = s_.HalfWidth();
    const double sign = s_.WidthSign();
    double a1 = std::atan2(dy1 * sign, dx1 * sign);
    double a2 = std::atan2(dy2 * sign, dx2 * sign);
    const double da = step();
    add(vc, x + dx1, y + dy1);
    if (s_.WidthSign() > 0) {
      // Unwraps the end angle so that the sweep runs upwards: 170 to -170 degrees becomes 170 to
      // 190, a sweep of 20 rather than -340. The negative-width branch mirrors this downwards.
      if (a1 > a2) a2 += 2 * quill::Pi;
      const unsigned n = quill::TruncSteps((a2 - a1) / da);
      const double st = (a2 - a1) / (n + 1);
      a1 += st;
      for (unsigned i = 0; i < n; ++i) {
        add(vc, x + std::cos(a1) * w, y + std::sin(a1) * w);
        a1 += st;
      }
    } else {
      if (a1 < a2) a2 -= 2 * quill::Pi;
      const unsigned n = quill::TruncSteps((a1 - a2) / da);
      const double st = (a1 - a2) / (n + 1);
      a1 -= st;
      for (unsigned i = 0; i < n; ++i) {
        add(vc, x + std::cos(a1) * w, y + std::sin(a1) * w);
        a1 -= st;
      }
    }
    add(vc, x + dx2, y + dy2);
  }

  // The sign tells on which side of the line from a to b the point p lies; zero means on the line.
  static double cross(double ax, double ay, double bx, double by, double px, double py) {
    return (by - ay) * (px - bx) - (bx - ax) * (py - by);
  }

  // Tries the point where the two offset lines cross, and uses the join's fallback only if that
  // point is farther than lim from v1 or no usable point exists.
  void miter(Points& vc, const VD& v0, const VD& v1, const VD& v2, double dx1, double dy1,
             double dx2, double dy2, quill::LineJoin join, double limit, double dbevel) const {
    double xi = v1.X;
    double yi = v1.Y;
    double di = 1;
    const double lim = s_.WidthAbs() * limit;
    bool exceeded = true;
    bool intersected = false;
    if (quill::CalcIntersection(v0.X + dx1, v0.Y - dy1, v1.X + dx1, v1.Y - dy1, v1.X + dx2,
                                v1.Y - dy2, v2.X + dx2, v2.Y - dy2, &xi, &yi)) {
      intersected = true;
      const double ex = xi - v1.X;
      const double ey = yi - v1.Y;
      di = std::sqrt(ex * ex + ey * ey);
      if (di <= lim) {
        add(vc, xi, yi);
        exceeded = false;
      }
    } else {
      const double px = v1.X + dx1;
      const double py = v1.Y - dy1;
      // Without a crossing the segments are treated as parallel. The offset point lies on the same
      // side of both if the path runs straight on, and then it is enough by itself. If the path
      // doubles back the sides differ and the fallback below applies.
      if ((cross(v0.X, v0.Y, v1.X, v1.Y, px, py) < 0) ==
          (cross(v1.X, v1.Y, v2.X, v2.Y, px, py) < 0)) {
        add(vc, px, py);
        exceeded = false;
      }
    }
    if (!exceeded) return;
    switch (join) {
      case quill::MiterJoinRevert:
        add(vc, v1.X + dx1, v1.Y - dy1);
        add(vc, v1.X + dx2, v1.Y - dy2);
        break;
      case quill::MiterJoinRound:
        arc(vc, v1.X, v1.Y, dx1, -dy1, dx2, -dy2);
        break;
      default:
        if (intersected) {
          const double x1 = v1.X + dx1;
          const double y1 = v1.Y - dy1;
          const double x2 = v1.X + dx2;
          const double y2 = v1.Y - dy2;
          // Cuts the tip off at distance lim from v1 by moving both bevel corners the same
          // fraction towards it. For a right angle at half width 1 with lim 1, dbevel is 0.707 and
          // di 1.414, so k is about 0.414 and the cut edge has its middle at distance 1.
          const double k = (lim - dbevel) / (di - dbevel);
          add(vc, x1 + (xi - x1) * k, y1 + (yi - y1) * k);
          add(vc, x2 + (xi - x2) * k, y2 + (yi - y2) * k);
        } else {
          // With no tip to aim at, both corners are pushed past the turning point along the
          // segments by limit times the half width: doubling back at (10,0) with half width 1 and
          // limit 4 gives (14,-1) and (14,1).
          const double m = limit * s_.WidthSign();
          add(vc, v1.X + dx1 + dy1 * m, v1.Y - dy1 + dx1 * m);
          add(vc, v1.X + dx2 - dy2 * m, v1.Y - dy2 - dx2 * m);
        }
        break;
    }
  }

  void innerJoin(Points& vc, const VD& v0, const VD& v1, const VD& v2, double len1, double len2,
                 double dx1, double dy1, double dx2, double dy2) const {
    // Lets the inner crossing lie as far from v1 as the shorter segment is long, but never sets
    // the limit below the configured one. Lengths 10 and 4 at half width 2 give 2, which miter
    // turns back into a distance of 4.
    double limit = (len1 < len2 ? len1 : len2) / s_.WidthAbs();
    if (limit < s_.InnerMiterLimit()) limit = s_.InnerMiterLimit();
    switch (s_.GetInnerJoin()) {
      case quill::InnerMiter:
        // The 0 stands in for dbevel, which the MiterJoinRevert path does not read.
        miter(vc, v0, v1, v2, dx1, dy1, dx2, dy2, quill::MiterJoinRevert, limit, 0);
        return;
      case quill::InnerJag:
      case quill::InnerRound: {
        // Squared distance between the two offset points. If it is under both squared lengths the
        // plain crossing is tried; otherwise the outline is led through v1 itself.
        const double c = (dx1 - dx2) * (dx1 - dx2) + (dy1 - dy2) * (dy1 - dy2);
        if (c < len1 * len1 && c < len2 * len2) {
          miter(vc, v0, v1, v2, dx1, dy1, dx2, dy2, quill::MiterJoinRevert, limit, 0);
          return;
        }
        add(vc, v1.X + dx1, v1.Y - dy1);
        add(vc, v1.X, v1.Y);
        if (s_.GetInnerJoin() == quill::InnerRound) {
          arc(vc, v1.X, v1.Y, dx2, -dy2, dx1, -dy1);
          add(vc, v1.X, v1.Y);
        }
        add(vc, v1.X + dx2, v1.Y - dy2);
        return;
      }
      default:
        add(vc, v1.X + dx1, v1.Y - dy1);
        add(vc, v1.X + dx2, v1.Y - dy2);
        return;
    }
  }

  const quill::MathStroke& s_;
};

// The generator's state machine, one cap or join per step.
class ReferenceStroke {
 public:
  quill::MathStroke& Stroker() { return stroker_; }
  void SetShorten(double s) { shorten_ = s; }

  // Clears the path only; the stroker's settings and the shortening stay for the next one.
  void RemoveAll() {
    src_.RemoveAll();
    closed_ = false;
    status_ = Initial;
  }

  // Each call returns the status to Initial, so the next Rewind or Vertex prepares the path again.
  // There is one source sequence: a move-to goes to ModifyLast and does not open a second contour.
  // A command that is neither move-to nor vertex sets closed_ from its close flag.
  void AddVertex(double x, double y, quill::PathCommand cmd) {
    status_ = Initial;
    if (quill::IsMoveTo(cmd)) {
      src_.ModifyLast(x, y);
    } else if (quill::IsVertex(cmd)) {
      src_.Add(x, y);
    } else {
      closed_ = quill::IsClose(cmd);
    }
  }

  void Rewind(unsigned) { prepare(); }

  // Runs the states until one yields a command. An open path gives one contour: first cap, joins
  // forwards, last cap, joins backwards. A closed path gives two, one per side, each with its own
  // end-poly. x and y are written only when a point is returned.
  quill::PathCommand Vertex(double* x, double* y) {
    const ReferenceMath m(stroker_);
    // Each call starts from line-to. The move-to set in Ready or CloseFirst therefore reaches only
    // the first point of a contour, which is returned within the same call.
    quill::PathCommand cmd = quill::PathCmdLineTo;
    for (;;) {
      switch (status_) {
        case Initial:
          prepare();
          [[fallthrough]];
        case Ready:
          if (src_.Size() < (closed_ ? 3 : 2)) return quill::PathCmdStop;
          status_ = closed_ ? Outline1 : Cap1;
          cmd = quill::PathCmdMoveTo;
          srcVertex_ = 0;
          outVertex_ = 0;
          break;
        case Cap1:
          m.Cap(out_, src_.At(0), src_.At(1), src_.At(0).Dist);
          srcVertex_ = 1;
          emit(Outline1);
          break;
        case Cap2: {
          const int n = src_.Size();
          // Dist belongs to the vertex where a segment starts, so the last segment's length is
          // read from n - 2.
          m.Cap(out_, src_.At(n - 1), src_.At(n - 2), src_.At(n - 2).Dist);
          emit(Outline2);
          break;
        }
        case Outline1: {
          const int n = src_.Size();
          if (closed_ ? srcVertex_ >= n : srcVertex_ >= n - 1) {
            if (closed_) {
              prevStatus_ = CloseFirst;
              status_ = EndPoly1;
            } else {
              status_ = Cap2;
            }
            break;
          }
          const int i = srcVertex_++;
          m.Join(out_, prev(i), src_.At(i), next(i), prev(i).Dist, src_.At(i).Dist);
          emit(Outline1);
          break;
        }
        case CloseFirst:
          status_ = Outline2;
          cmd = quill::PathCmdMoveTo;
          [[fallthrough]];
        case Outline2: {
          // srcVertex_ still holds the count left by the forward pass and is stepped down. With
          // four open vertices the joins are at 1, 2 and then 2, 1; the ends belong to the caps.
          if (srcVertex_ <= (closed_ ? 0 : 1)) {
            prevStatus_ = Stop;
            status_ = EndPoly2;
            break;
          }
          const int i = --srcVertex_;
          // Neighbours and lengths are swapped against the forward pass, so the same join maths
          // sees the path reversed and offsets its other side.
          m.Join(out_, next(i), src_.At(i), prev(i), src_.At(i).Dist, prev(i).Dist);
          emit(Outline2);
          break;
        }
        case OutVertices: {
          if (outVertex_ >= out_.Size()) {
            status_ = prevStatus_;
            break;
          }
          const quill::PointD& p = out_.At(outVertex_++);
          *x = p.X;
          *y = p.Y;
          return cmd;
        }
        case EndPoly1:
          status_ = prevStatus_;
          return quill::PathCmdEndPoly | quill::PathFlagsClose | quill::PathFlagsCCW;
        case EndPoly2:
          status_ = prevStatus_;
          return quill::PathCmdEndPoly | quill::PathFlagsClose | quill::PathFlagsCW;
        case Stop:
          return quill::PathCmdStop;
      }
    }
  }

 private:
  enum Status {
    Initial,
    Ready,
    Cap1,
    Cap2,
    Outline1,
    CloseFirst,
    Outline2,
    OutVertices,
    EndPoly1,
    EndPoly2,
    Stop
  };

  // Closing and shortening change src_ in place, so they run only from Initial; a later Rewind
  // just replays the result. The size test comes last to see the count they leave: a closed path
  // with two vertices is stroked as an open line.
  void prepare() {
    if (status_ == Initial) {
      src_.Close(closed_);
      if (shorten_ > 0 && src_.Size() > 1) quill::ShortenPath(src_, shorten_, closed_);
      if (src_.Size() < 3) closed_ = false;
    }
    status_ = Ready;
    srcVertex_ = 0;
    outVertex_ = 0;
  }

  // Queues the points in out_ and names the state to enter once they are handed out.
  void emit(Status next) {
    prevStatus_ = next;
    status_ = OutVertices;
    outVertex_ = 0;
  }

  const quill::VertexDist& prev(int i) const {
    const int n = src_.Size();
    if (i > 0) return src_.At(i - 1);
    return src_.At(closed_ && n > 1 ? n - 1 : 0);
  }

  const quill::VertexDist& next(int i) const {
    const int n = src_.Size();
    if (i < n - 1) return src_.At(i + 1);
    return src_.At(closed_ && n > 1 ? 0 : n - 1);
  }

  quill::MathStroke stroker_;
  quill::VertexDistSequence src_;
  quill::PodBVector<quill::PointD> out_;
  double shorten_ = 0;
  bool closed_ = false;
  Status status_ = Initial;
  Status prevStatus_ = Initial;
  int srcVertex_ = 0;
  int outVertex_ = 0;
};

}  // namespace quilltest
