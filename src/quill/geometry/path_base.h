// A path: one contour list in a VertexStlStorage and an iterator over it.
//
// Lifecycle: RemoveAll, then MoveTo / LineTo / EndPoly / ClosePolygon to
// build; Rewind(0), then NextVertex until PathCmdStop to read. Reading does
// not consume the path; rewinding to 0 restarts it. The path holds a single
// path id, 0 (Rewind sets the iterator to the id). RemoveAll keeps the
// storage's capacity. Used by one thread at a time; no locks.
#pragma once

#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_stl_storage.h"

namespace quill {

class PathBase {
 public:
  VertexStlStorage& Vertices() { return vertices_; }
  const VertexStlStorage& Vertices() const { return vertices_; }
  unsigned TotalVertices() const { return vertices_.TotalVertices(); }

  void RemoveAll() {
    vertices_.RemoveAll();
    iterator_ = 0;
  }
  void FreeAll() {
    vertices_.FreeAll();
    iterator_ = 0;
  }

  void MoveTo(double x, double y) { vertices_.AddVertex(PathCmdMoveTo, x, y); }
  void LineTo(double x, double y) { vertices_.AddVertex(PathCmdLineTo, x, y); }

  // Ends the open contour; nothing when the path is empty or already ended.
  void EndPoly(unsigned flags) {
    if (IsVertex(vertices_.LastCommand())) vertices_.AddVertex(PathCmdEndPoly | flags, 0, 0);
  }
  void ClosePolygon() { EndPoly(PathFlagsClose); }

  void Rewind(unsigned pathID) { iterator_ = pathID; }

  PathCommand NextVertex(double* x, double* y) {
    if (iterator_ >= vertices_.TotalVertices()) {
      *x = 0;
      *y = 0;
      return PathCmdStop;
    }
    return vertices_.Vertex(iterator_++, x, y);
  }

 private:
  VertexStlStorage vertices_;
  unsigned iterator_ = 0;
};

}  // namespace quill
