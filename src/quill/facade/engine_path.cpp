// Path commands and the filled shapes.
#include "quill/facade/engine.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/rounded_rect.h"

namespace quill::quill2d {

void Quill2D::ResetPath() {
  path_.RemoveAll();
  hasLastCtrl_ = false;
}

void Quill2D::MoveTo(double x, double y) {
  path_.MoveTo(x, y);
  hasLastCtrl_ = false;
}

void Quill2D::LineTo(double x, double y) {
  path_.LineTo(x, y);
  hasLastCtrl_ = false;
}

void Quill2D::ClosePolygon() {
  path_.ClosePolygon();
  hasLastCtrl_ = false;
}

// Appends the ellipse to the current path as one contour and does not reset the path first, so
// callers such as FillCircle do that themselves.
void Quill2D::AddEllipse(double cx, double cy, double rx, double ry, Direction dir) {
  Ellipse e(cx, cy, rx, ry, 0, dir == CW);
  e.Rewind(0);
  double x = 0, y = 0;
  bool first = true;
  for (PathCommand cmd; !IsStop(cmd = e.Vertex(&x, &y));) {
    // The first point opens a new contour whatever vertex command it carries; otherwise the
    // ellipse would be joined by a line to whatever the path held before.
    if (first && IsVertex(cmd)) {
      MoveTo(x, y);
      first = false;
    } else if (cmd == PathCmdLineTo) {
      LineTo(x, y);
    }
  }
  // The loop ignores the source's end-of-polygon command, so the contour is closed here.
  ClosePolygon();
}

// Replaces the current path; the rectangle stays in path_ after the fill, so a later DrawPath
// would draw it again.
void Quill2D::FillRectangle(double x, double y, double w, double h) {
  ResetPath();
  MoveTo(x, y);
  LineTo(x + w, y);
  LineTo(x + w, y + h);
  LineTo(x, y + h);
  ClosePolygon();
  DrawPath(FillOnly);
}

void Quill2D::FillCircle(double cx, double cy, double r) {
  ResetPath();
  AddEllipse(cx, cy, r, r, CCW);
  DrawPath(FillOnly);
}

void Quill2D::FillRoundedRectangle(double x, double y, double w, double h, double r) {
  ResetPath();
  // The shape takes opposite corners, not a size: x 10 with w 30 gives a right edge of 40.
  RoundedRect rr(x, y, x + w, y + h, r);
  rr.NormalizeRadius();
  rr.Rewind(0);
  double px = 0, py = 0;
  bool first = true;
  for (PathCommand cmd; !IsStop(cmd = rr.Vertex(&px, &py));) {
    if (first && IsVertex(cmd)) {
      MoveTo(px, py);
      first = false;
    } else if (cmd == PathCmdLineTo) {
      LineTo(px, py);
    } else if (IsEndPoly(cmd)) {
      ClosePolygon();
    }
  }
  DrawPath(FillOnly);
}

}  // namespace quill::quill2d
