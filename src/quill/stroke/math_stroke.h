// Stroke geometry: the settings of a stroke and the points of its caps and
// joins.
//
// Width is stored as the signed half-width w (SetWidth takes the total
// width); a negative w flips the side every offset goes to. Defaults: w 0.5,
// miter limit 4, inner miter limit 1.01, approximation scale 1, ButtCap,
// MiterJoin, InnerMiter. CalcCap and CalcJoin empty the consumer and write
// the points of one cap or join into it; the segment lengths they get must be
// the VertexDist distances (never 0 for the stroker's own sequence).
//
// Round caps and joins step by da = 2·acos(|w| / (|w| + 0.125/scale)); the
// point counts are clamped to MaxRoundSteps (round_steps.h), so a huge or
// NaN width, a zero or negative scale or NaN input still give a bounded
// number of points. Nothing here allocates beyond the consumer's list.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include <cmath>

#include "quill/geometry/pod_bvector_consumer.h"
#include "quill/stroke/line_intersection.h"
#include "quill/stroke/line_styles.h"
#include "quill/stroke/vertex_dist.h"

namespace quill {

class MathStroke {
 public:
  void SetLineCap(LineCap cap) { lineCap_ = cap; }
  LineCap GetLineCap() const { return lineCap_; }
  void SetLineJoin(LineJoin join) { lineJoin_ = join; }
  LineJoin GetLineJoin() const { return lineJoin_; }
  void SetInnerJoin(InnerJoin join) { innerJoin_ = join; }
  InnerJoin GetInnerJoin() const { return innerJoin_; }

  // Total width; the half-width, its magnitude, sign and epsilon follow.
  void SetWidth(double total) {
    width_ = total * 0.5;
    if (width_ < 0) {
      widthAbs_ = -width_;
      widthSign_ = -1;
    } else {
      widthAbs_ = width_;
      widthSign_ = 1;
    }
    widthEps_ = width_ / 1024.0;
    shortcutsStale_ = true;
  }
  double Width() const { return width_ * 2.0; }
  double HalfWidth() const { return width_; }
  double WidthAbs() const { return widthAbs_; }
  double WidthEps() const { return widthEps_; }
  int WidthSign() const { return widthSign_; }

  void SetMiterLimit(double limit) { miterLimit_ = limit; }
  double MiterLimit() const { return miterLimit_; }
  void SetInnerMiterLimit(double limit) {
    innerMiterLimit_ = limit;
    shortcutsStale_ = true;
  }
  double InnerMiterLimit() const { return innerMiterLimit_; }
  void SetApproxScale(double scale) {
    approxScale_ = scale;
    shortcutsStale_ = true;
  }
  double ApproxScale() const { return approxScale_; }

  // The cap at v0 of the segment v0–v1 of length len.
  void CalcCap(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
               double len) const;
  // CalcCap's points appended to vc.
  void AddCap(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
              double len) const;

  // The join at v1 between v0–v1 (length len1) and v1–v2 (length len2).
  void CalcJoin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                const VertexDist& v2, double len1, double len2) const;

  // CalcJoin's points appended to vc, with the segments' offsets given:
  // dx1 = w·(v1.Y − v0.Y)/len1, dy1 = w·(v1.X − v0.X)/len1, dx2 and dy2 the
  // same for v1–v2. Offsets computed once per segment and shared by the
  // joins at both of its ends give CalcJoin's points bit for bit.
  void AddJoin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
               const VertexDist& v2, double len1, double len2, double dx1, double dy1,
               double dx2, double dy2) const;

 private:
  // Bounds on squared lengths that settle a join's tests without their
  // square roots (and the inner limit's division); NaN where none is proven.
  struct Shortcuts {
    // mx² + my² at least this: the outer join is nearly collinear.
    double CollinearFrom;
    // The inner miter point at most this far squared from the vertex lies
    // within the limit, whatever the segment lengths (unless NaN).
    double InnerMiterUpTo;
  };
  const Shortcuts& shortcuts() const {
    if (shortcutsStale_) updateShortcuts();
    return shortcuts_;
  }
  void updateShortcuts() const;
  // CalcMiter's accepted miter point when its distance is within the bound;
  // false leaves vc alone and the full test to CalcMiter.
  bool innerMiterWithin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                        const VertexDist& v2, double len1, double len2, double dx1, double dy1,
                        double dx2, double dy2) const {
    if (std::isnan(len1) || std::isnan(len2)) return false;
    double xi = v1.X;
    double yi = v1.Y;
    if (!CalcIntersection(v0.X + dx1, v0.Y - dy1, v1.X + dx1, v1.Y - dy1, v1.X + dx2,
                          v1.Y - dy2, v2.X + dx2, v2.Y - dy2, &xi, &yi)) {
      return false;
    }
    const double ex = xi - v1.X;
    const double ey = yi - v1.Y;
    if (!(ex * ex + ey * ey <= shortcuts().InnerMiterUpTo)) return false;
    vc.Add(xi, yi);
    return true;
  }

  double RoundStep() const;
  void CalcArc(PodBVectorConsumer& vc, double x, double y, double dx1, double dy1, double dx2,
               double dy2) const;
  void CalcMiter(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                 const VertexDist& v2, double dx1, double dy1, double dx2, double dy2,
                 LineJoin join, double limit, double dbevel) const;
  void CalcInnerJoin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                     const VertexDist& v2, double len1, double len2, double dx1, double dy1,
                     double dx2, double dy2) const;

  double width_ = 0.5;
  double widthAbs_ = 0.5;
  double widthEps_ = 0.5 / 1024.0;
  int widthSign_ = 1;
  double miterLimit_ = 4;
  double innerMiterLimit_ = 1.01;
  double approxScale_ = 1;
  LineCap lineCap_ = ButtCap;
  LineJoin lineJoin_ = MiterJoin;
  InnerJoin innerJoin_ = InnerMiter;
  mutable bool shortcutsStale_ = true;
  mutable Shortcuts shortcuts_{};
};

}  // namespace quill
