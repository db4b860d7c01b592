// Pipeline stage that applies a TransAffine to every vertex (commands 1..7)
// of its source; every other command, with its coordinates, passes through.
//
// Holds pointers to its source and its transform, which must outlive it; the
// transform is read at every vertex, so changing it between rewinds is fine.
// Allocates nothing.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/path_commands.h"
#include "quill/geometry/trans_affine.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

template <VertexSourceLike Source>
class ConvTransform final : public VertexSource {
 public:
  ConvTransform(Source* source, const TransAffine* transformer)
      : source_(source), transformer_(transformer) {}

  void Attach(Source* source) { source_ = source; }
  void SetTransformer(const TransAffine* transformer) { transformer_ = transformer; }

  void Rewind(unsigned pathID) override { source_->Rewind(pathID); }

  PathCommand Vertex(double* x, double* y) override {
    const PathCommand cmd = source_->Vertex(x, y);
    if (IsVertex(cmd)) transformer_->Transform(x, y);
    return cmd;
  }

 private:
  Source* source_;
  const TransAffine* transformer_;
};

}  // namespace quill
