// A cubic Bézier curve with a choice of approximation method (see
// CurveMethodChoice). Init goes to the chosen approximator.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve4_div.h"
#include "quill/geometry/curve4_inc.h"
#include "quill/geometry/curve_method_choice.h"

namespace quill {

class Curve4 final : public CurveMethodChoice<Curve4Inc, Curve4Div> {
 public:
  void Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
            double y4) {
    InitChosen(x1, y1, x2, y2, x3, y3, x4, y4);
  }
};

}  // namespace quill
