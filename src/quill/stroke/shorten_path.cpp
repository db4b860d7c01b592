/*
 * Trims a contour by its stored segment distances, dropping whole segments first and then
 * interpolating along the last one.
 */
#include "quill/stroke/shorten_path.h"

namespace quill {

void ShortenPath(VertexDistSequence& vs, double s, bool closed) {
  if (!(s > 0) || vs.Size() < 2) return;
  while (vs.Size() > 1) {
    const double d = vs.At(vs.Size() - 2).Dist;
    if (d > s) break;
    vs.RemoveLast();
    s -= d;
  }
  if (vs.Size() < 2) {
    vs.RemoveAll();
    return;
  }
  const VertexDist prev = vs.At(vs.Size() - 2);
  const VertexDist last = vs.Last();
  // With prev.Dist 10 and 3 left to cut, k is 0.7, so the new end lies 7 from prev.
  const double k = (prev.Dist - s) / prev.Dist;
  const double x = prev.X + (last.X - prev.X) * k;
  const double y = prev.Y + (last.Y - prev.Y) * k;
  vs.RemoveLast();
  if (Distance(prev, VertexDist{x, y, 0}) > VertexDistEpsilon) vs.Add(x, y);
  vs.Close(closed);
}

}  // namespace quill
