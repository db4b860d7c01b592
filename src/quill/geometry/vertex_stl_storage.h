// Vertex storage of a path: a growable array of (x, y, command) in float64.
//
// Every index out of range is ignored (edits) or answered with a zero result
// (reads give PathCmdStop and 0, 0). RemoveAll keeps the capacity, so a path
// refilled every frame stops allocating once it has seen its largest size;
// FreeAll releases it. Commands are stored in 8 bits; every command and flag
// combination of path_commands.h fits.
//
// Used by one thread at a time; no locks.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "quill/geometry/path_commands.h"

namespace quill {

struct VertexD {
  double X;
  double Y;
  uint8_t Cmd;
};

class VertexStlStorage {
 public:
  void AddVertex(PathCommand cmd, double x, double y) {
    vertices_.push_back(VertexD{x, y, static_cast<uint8_t>(cmd)});
  }

  void RemoveAll() { vertices_.clear(); }
  void FreeAll() { std::vector<VertexD>().swap(vertices_); }

  unsigned TotalVertices() const { return static_cast<unsigned>(vertices_.size()); }

  PathCommand Vertex(unsigned i, double* x, double* y) const {
    if (i >= vertices_.size()) {
      *x = 0;
      *y = 0;
      return PathCmdStop;
    }
    const VertexD& v = vertices_[i];
    *x = v.X;
    *y = v.Y;
    return v.Cmd;
  }

  PathCommand Command(unsigned i) const { return i < vertices_.size() ? vertices_[i].Cmd : 0; }

  PathCommand LastVertex(double* x, double* y) const {
    return Vertex(vertices_.empty() ? 0u : TotalVertices() - 1, x, y);
  }
  PathCommand PrevVertex(double* x, double* y) const {
    return Vertex(vertices_.size() < 2 ? TotalVertices() : TotalVertices() - 2, x, y);
  }

  PathCommand LastCommand() const { return vertices_.empty() ? 0 : vertices_.back().Cmd; }
  double LastX() const { return vertices_.empty() ? 0 : vertices_.back().X; }
  double LastY() const { return vertices_.empty() ? 0 : vertices_.back().Y; }

  void ModifyVertex(unsigned i, double x, double y) {
    if (i >= vertices_.size()) return;
    vertices_[i].X = x;
    vertices_[i].Y = y;
  }
  void ModifyCommand(unsigned i, PathCommand cmd) {
    if (i < vertices_.size()) vertices_[i].Cmd = static_cast<uint8_t>(cmd);
  }
  void ModifyVertexAndCommand(unsigned i, PathCommand cmd, double x, double y) {
    if (i < vertices_.size()) vertices_[i] = VertexD{x, y, static_cast<uint8_t>(cmd)};
  }
  void SwapVertices(unsigned i, unsigned j) {
    if (i < vertices_.size() && j < vertices_.size()) std::swap(vertices_[i], vertices_[j]);
  }

  std::size_t Capacity() const { return vertices_.capacity(); }

 private:
  std::vector<VertexD> vertices_;
};

}  // namespace quill
