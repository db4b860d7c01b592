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
  srcVertex_ = 0;
  outVertex_ = 0;
}

const VertexDist& VCGenStroke::Prev(int i) const {
  const int n = srcVertices_.Size();
  if (i > 0) return srcVertices_.At(i - 1);
  return srcVertices_.At(closed_ && n > 1 ? n - 1 : 0);
}

const VertexDist& VCGenStroke::Next(int i) const {
  const int n = srcVertices_.Size();
  if (i < n - 1) return srcVertices_.At(i + 1);
  return srcVertices_.At(closed_ && n > 1 ? 0 : n - 1);
}

void VCGenStroke::Cap1Points() {
  PodBVectorConsumer vc(&outVertices_);
  stroker_.CalcCap(vc, srcVertices_.At(0), srcVertices_.At(1), srcVertices_.At(0).Dist);
  srcVertex_ = 1;
  EmitPoints(Status::Outline1);
}

void VCGenStroke::Cap2Points() {
  const int n = srcVertices_.Size();
  PodBVectorConsumer vc(&outVertices_);
  stroker_.CalcCap(vc, srcVertices_.At(n - 1), srcVertices_.At(n - 2), srcVertices_.At(n - 2).Dist);
  EmitPoints(Status::Outline2);
}

void VCGenStroke::Outline1Points() {
  const int n = srcVertices_.Size();
  if (closed_ ? srcVertex_ >= n : srcVertex_ >= n - 1) {
    if (closed_) {
      prevStatus_ = Status::CloseFirst;
      status_ = Status::EndPoly1;
    } else {
      status_ = Status::Cap2;
    }
    return;
  }
  const int i = srcVertex_++;
  PodBVectorConsumer vc(&outVertices_);
  stroker_.CalcJoin(vc, Prev(i), srcVertices_.At(i), Next(i), Prev(i).Dist,
                    srcVertices_.At(i).Dist);
  EmitPoints(Status::Outline1);
}

void VCGenStroke::Outline2Points() {
  if (srcVertex_ <= (closed_ ? 0 : 1)) {
    prevStatus_ = Status::Stop;
    status_ = Status::EndPoly2;
    return;
  }
  const int i = --srcVertex_;
  PodBVectorConsumer vc(&outVertices_);
  stroker_.CalcJoin(vc, Next(i), srcVertices_.At(i), Prev(i), srcVertices_.At(i).Dist,
                    Prev(i).Dist);
  EmitPoints(Status::Outline2);
}

}  // namespace quill
