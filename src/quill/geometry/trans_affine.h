// A 2D affine transform: x' = SX·x + SHX·y + TX, y' = SHY·x + SY·y + TY.
// Default-constructed it is the identity.
#pragma once

namespace quill {

struct TransAffine {
  double SX = 1;
  double SHY = 0;
  double SHX = 0;
  double SY = 1;
  double TX = 0;
  double TY = 0;

  void Reset() { *this = TransAffine{}; }

  void Transform(double* x, double* y) const {
    const double x0 = *x;
    *x = SX * x0 + SHX * *y + TX;
    *y = SHY * x0 + SY * *y + TY;
  }
};

}  // namespace quill
