#include "quill/render/renderer_scanline_aa_solid.h"

namespace quill {

void RenderScanlineAASolid(const ScanlineU8& sl, RendererBase& ren, const RGBA8& c) {
  const int y = sl.Y();
  for (const Span& s : sl.Spans()) {
    if (s.Len > 0) {
      ren.BlendSolidHspan(s.X, y, s.Len, c, s.Covers);
    } else {
      // A run of one coverage; ScanlineU8 never makes one.
      ren.BlendHline(s.X, y, s.X - s.Len - 1, c, *s.Covers);
    }
  }
}

}  // namespace quill
