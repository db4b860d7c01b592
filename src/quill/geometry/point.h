// A point of a point list (curve subdivision, cap and join points).
#pragma once

namespace quill {

struct PointD {
  double X;
  double Y;
};

}  // namespace quill
