#include "quill/stroke/vcgen_stroke.h"

#include "quill/stroke/shorten_path.h"

namespace quill {

void VCGenStroke::PrepareSrc() {
  if (status_ == Status::Initial) {
    srcVertices_.Close(closed_);
    if (shorten_ > 0 && srcVertices_.Size() > 1) ShortenPath(srcVertices_, shorten_, closed_);
    if (srcVertices_.Size() < 3) closed_ = false;
  }
  status_ = Status::Ready;
  outVertex_ = 0;
}

namespace {

// The offset of a segment walked backwards, w·(a − b)/len, given the forward
// one d = w·(b − a)/len: that is exactly −d, but for ±0 (the zero's sign
// comes from the difference, not from d) and NaN (its sign bit).
double Backwards(double d, double w, double a, double b, double len) {
  return d != 0 && d == d ? -d : w * (a - b) / len;
}

}  // namespace

void VCGenStroke::Generate() {
  const int n = srcVertices_.Size();
  const double w = stroker_.HalfWidth();
  segments_.resize(static_cast<std::size_t>(n));
  Segment* seg = segments_.data();
  for (int i = 0; i < n; ++i) seg[i].V = srcVertices_.At(i);
  // An open contour's last vertex starts no segment.
  const int segs = closed_ ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    const VertexDist& a = seg[i].V;
    const VertexDist& b = seg[i + 1 < n ? i + 1 : 0].V;
    seg[i].Dx = w * (b.Y - a.Y) / a.Dist;
    seg[i].Dy = w * (b.X - a.X) / a.Dist;
    seg[i].BackDx = Backwards(seg[i].Dx, w, a.Y, b.Y, a.Dist);
    seg[i].BackDy = Backwards(seg[i].Dy, w, a.X, b.X, a.Dist);
  }
  if (!closed_) seg[n - 1].Dx = seg[n - 1].Dy = seg[n - 1].BackDx = seg[n - 1].BackDy = 0;

  outVertices_.RemoveAll();
  PodBVectorConsumer vc(&outVertices_);
  const int first = closed_ ? 0 : 1;
  const int last = closed_ ? n - 1 : n - 2;
  if (!closed_) stroker_.AddCap(vc, seg[0].V, seg[1].V, seg[0].V.Dist);
  for (int i = first; i <= last; ++i) {
    const Segment& p = seg[i > 0 ? i - 1 : n - 1];
    const Segment& c = seg[i];
    const Segment& q = seg[i < n - 1 ? i + 1 : 0];
    stroker_.AddJoin(vc, p.V, c.V, q.V, p.V.Dist, c.V.Dist, p.Dx, p.Dy, c.Dx, c.Dy);
  }
  if (closed_) {
    side1End_ = outVertices_.Size();
  } else {
    stroker_.AddCap(vc, seg[n - 1].V, seg[n - 2].V, seg[n - 2].V.Dist);
  }
  for (int i = last; i >= first; --i) {
    const Segment& p = seg[i > 0 ? i - 1 : n - 1];
    const Segment& c = seg[i];
    const Segment& q = seg[i < n - 1 ? i + 1 : 0];
    stroker_.AddJoin(vc, q.V, c.V, p.V, c.V.Dist, p.V.Dist, c.BackDx, c.BackDy, p.BackDx,
                     p.BackDy);
  }
  if (!closed_) side1End_ = outVertices_.Size();
}

}  // namespace quill
