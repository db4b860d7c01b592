// Pipeline stage that turns the contours of its source (line segments only:
// put a ConvCurve in front of curves) into the outline polygons of their
// stroke, to be filled with the non-zero rule.
//
// Settings go to the stroker (Stroker(), or the forwarding setters) before a
// Rewind; the drawing engine overwrites them before every stroke. Rewind,
// then Vertex until PathCmdStop. Holds a pointer to its source, which must
// outlive it. The generator's lists keep their memory, so in the steady
// state nothing allocates. Output bounds: vcgen_stroke.h and math_stroke.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/stroke/conv_adaptor_vcgen.h"
#include "quill/stroke/math_stroke.h"
#include "quill/stroke/null_markers.h"
#include "quill/stroke/vcgen_stroke.h"

namespace quill {

template <VertexSourceLike SourceT>
class ConvStroke final : public ConvAdaptorVCGen<SourceT, VCGenStroke, NullMarkers> {
 public:
  explicit ConvStroke(SourceT* source)
      : ConvAdaptorVCGen<SourceT, VCGenStroke, NullMarkers>(source) {}

  VCGenStroke& StrokeGen() { return this->Generator(); }
  MathStroke& Stroker() { return this->Generator().Stroker(); }
  const MathStroke& Stroker() const { return this->Generator().Stroker(); }

  void SetLineCap(LineCap cap) { Stroker().SetLineCap(cap); }
  void SetLineJoin(LineJoin join) { Stroker().SetLineJoin(join); }
  void SetInnerJoin(InnerJoin join) { Stroker().SetInnerJoin(join); }
  void SetWidth(double total) { Stroker().SetWidth(total); }
  double Width() const { return Stroker().Width(); }
  void SetMiterLimit(double limit) { Stroker().SetMiterLimit(limit); }
  void SetInnerMiterLimit(double limit) { Stroker().SetInnerMiterLimit(limit); }
  void SetApproxScale(double scale) { Stroker().SetApproxScale(scale); }
  void SetShorten(double s) { StrokeGen().SetShorten(s); }
};

}  // namespace quill
