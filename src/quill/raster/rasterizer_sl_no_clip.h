// The clipper the rasteriser uses: no clipping at all. Every segment goes
// straight to the cell store; pixels outside the target are dropped later by
// the renderer's clip box.
#pragma once

#include "quill/raster/line_sink.h"

namespace quill {

class RasterizerSlNoClip {
 public:
  void ResetClipping() {}
  void ClipBox(int, int, int, int) {}
  void MoveTo(int x, int y) {
    x1 = x;
    y1 = y;
  }
  template <class Sink>
  void LineTo(Sink& sink, int x, int y) {
    sink.Line(x1, y1, x, y);
    x1 = x;
    y1 = y;
  }

 private:
  int x1 = 0;
  int y1 = 0;
};

}  // namespace quill
