// Pipeline stage that runs a vertex generator over each contour of its
// source: the contour's vertices are collected into the generator, then the
// generator's output is handed out, contour after contour.
//
// A contour starts at a move-to (or at the source's first vertex, or, after
// an end of contour without a move-to, at the previous contour's start) and
// runs to the next move-to, end of contour or stop; its end-of-contour
// command reaches the generator, which decides what it means. Commands that
// are neither vertices nor ends of contour are skipped. Markers get the same
// vertices (NullMarkers ignores them).
//
// Holds a pointer to its source, which must outlive it. Rewind restarts at
// the first contour. Each call reads a bounded number of source vertices per
// generator output, and stops once the source does; what allocates is up to
// the generator.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include <concepts>

#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"
#include "quill/stroke/null_markers.h"

namespace quill {

template <class G>
concept VertexGeneratorLike = requires(G& g, double v, double* p, PathCommand cmd, unsigned id) {
  g.RemoveAll();
  g.AddVertex(v, v, cmd);
  g.Rewind(id);
  { g.Vertex(p, p) } -> std::convertible_to<PathCommand>;
};

template <VertexSourceLike SourceT, VertexGeneratorLike GeneratorT,
          VertexGeneratorLike MarkersT = NullMarkers>
class ConvAdaptorVCGen : public VertexSource {
 public:
  explicit ConvAdaptorVCGen(SourceT* source) : source_(source) {}

  void Attach(SourceT* source) { source_ = source; }
  GeneratorT& Generator() { return generator_; }
  const GeneratorT& Generator() const { return generator_; }
  MarkersT& Markers() { return markers_; }

  void Rewind(unsigned pathID) override {
    source_->Rewind(pathID);
    status_ = Status::Initial;
  }

  PathCommand Vertex(double* x, double* y) override {
    for (;;) {
      switch (status_) {
        case Status::Initial:
          markers_.RemoveAll();
          lastCmd_ = source_->Vertex(&startX_, &startY_);
          status_ = Status::Accumulate;
          [[fallthrough]];
        case Status::Accumulate:
          if (IsStop(lastCmd_)) return PathCmdStop;
          Accumulate(x, y);
          generator_.Rewind(0);
          status_ = Status::Generate;
          [[fallthrough]];
        case Status::Generate: {
          const PathCommand cmd = generator_.Vertex(x, y);
          if (!IsStop(cmd)) return cmd;
          status_ = Status::Accumulate;
          break;
        }
      }
    }
  }

 private:
  enum class Status { Initial, Accumulate, Generate };

  void Accumulate(double* x, double* y) {
    generator_.RemoveAll();
    generator_.AddVertex(startX_, startY_, PathCmdMoveTo);
    markers_.AddVertex(startX_, startY_, PathCmdMoveTo);
    for (;;) {
      const PathCommand cmd = source_->Vertex(x, y);
      if (IsVertex(cmd)) {
        lastCmd_ = cmd;
        if (IsMoveTo(cmd)) {
          startX_ = *x;
          startY_ = *y;
          return;
        }
        generator_.AddVertex(*x, *y, cmd);
        markers_.AddVertex(*x, *y, PathCmdLineTo);
      } else if (IsStop(cmd)) {
        lastCmd_ = PathCmdStop;
        return;
      } else if (IsEndPoly(cmd)) {
        generator_.AddVertex(*x, *y, cmd);
        return;
      }
    }
  }

  SourceT* source_;
  GeneratorT generator_;
  MarkersT markers_;
  Status status_ = Status::Initial;
  PathCommand lastCmd_ = PathCmdStop;
  // Sources may leave the coordinates of a non-vertex first command alone.
  double startX_ = 0;
  double startY_ = 0;
};

}  // namespace quill
