// Cuts length s off the end of a vertex sequence (s ≤ 0 does nothing): whole
// segments first, then the last remaining one is pulled back. A cut at least
// as long as the contour empties it. The sequence is closed again afterwards.
#pragma once

#include "quill/stroke/vertex_dist.h"

namespace quill {

void ShortenPath(VertexDistSequence& vs, double s, bool closed);

}  // namespace quill
