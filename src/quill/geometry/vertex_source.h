// The vertex-source protocol every pipeline stage speaks.
//
// A consumer calls Rewind(0) once, then Vertex until it returns PathCmdStop.
// Vertex writes the coordinates into x and y and returns the command; for a
// command that is not a vertex the coordinates carry no meaning and may be
// left alone. Stages are concrete classes with these two members; consumers
// (the rasteriser, the stroker) take them as template parameters so the
// pipeline inlines. VertexSource is the same protocol behind a virtual call,
// for places where the concrete type is not known at compile time.
#pragma once

#include <concepts>

#include "quill/geometry/path_commands.h"

namespace quill {

template <class S>
concept VertexSourceLike = requires(S& s, double* x, double* y, unsigned id) {
  s.Rewind(id);
  { s.Vertex(x, y) } -> std::convertible_to<PathCommand>;
};

class VertexSource {
 public:
  virtual ~VertexSource() = default;
  virtual void Rewind(unsigned pathID) = 0;
  virtual PathCommand Vertex(double* x, double* y) = 0;
};

}  // namespace quill
