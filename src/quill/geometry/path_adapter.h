// Presents a PathBase as a vertex source, the head of every pipeline chain.
// It does not own the path; the path must outlive it.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/path_base.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class PathStorageStlVertexSourceAdapter final : public VertexSource {
 public:
  explicit PathStorageStlVertexSourceAdapter(PathBase* path) : pathStorage_(path) {}

  void Attach(PathBase* path) { pathStorage_ = path; }

  void Rewind(unsigned pathID) override { pathStorage_->Rewind(pathID); }
  PathCommand Vertex(double* x, double* y) override { return pathStorage_->NextVertex(x, y); }

 private:
  PathBase* pathStorage_;
};

}  // namespace quill
