// Markers that record nothing: the stroke draws no vertex markers.
#pragma once

#include "quill/geometry/path_commands.h"

namespace quill {

struct NullMarkers {
  void RemoveAll() {}
  void AddVertex(double, double, PathCommand) {}
  void Rewind(unsigned) {}
  PathCommand Vertex(double*, double*) { return PathCmdStop; }
};

}  // namespace quill
