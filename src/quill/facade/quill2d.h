// The public drawing engine: owns one engine Quill2D and forwards to it,
// remembering the arguments of the last Attach.
//
// Lifecycle and threads as the engine (engine.h): SetHighPrecisionPlainBlend
// before Attach, then draw; one thread at a time, no locks. Nothing here
// allocates after construction except Attach.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "quill/facade/color.h"
#include "quill/facade/constants.h"
#include "quill/facade/engine.h"

namespace quill {

class Quill2D {
 public:
  Quill2D() : impl_(std::make_unique<quill2d::Quill2D>()) {}

  void Attach(std::span<std::uint8_t> buf, int width, int height, int stride);
  void SetHighPrecisionPlainBlend(bool on) { impl_->SetHighPrecisionPlainBlend(on); }
  void ClipBox(double x1, double y1, double x2, double y2) { impl_->ClipBox(x1, y1, x2, y2); }

  // Unblended fill of every pixel; also empties the path.
  void ClearAll(Color c) {
    impl_->ClearAll(c);
    impl_->ResetPath();
  }

  void FillColor(Color c) { impl_->FillColor(c); }
  void LineColor(Color c) { impl_->LineColor(c); }
  void LineWidth(double w) { impl_->LineWidth(w); }

  void ResetPath() { impl_->ResetPath(); }
  void MoveTo(double x, double y) { impl_->MoveTo(x, y); }
  void LineTo(double x, double y) { impl_->LineTo(x, y); }
  void ClosePolygon() { impl_->ClosePolygon(); }
  void AddEllipse(double cx, double cy, double rx, double ry, Direction dir) {
    impl_->AddEllipse(cx, cy, rx, ry, dir);
  }
  void DrawPath(int flag) { impl_->DrawPath(flag); }

  void FillRectangle(double x, double y, double w, double h) { impl_->FillRectangle(x, y, w, h); }
  void FillCircle(double cx, double cy, double r) { impl_->FillCircle(cx, cy, r); }
  void FillRoundedRectangle(double x, double y, double w, double h, double r) {
    impl_->FillRoundedRectangle(x, y, w, h, r);
  }

  const quill2d::Quill2D& Engine() const { return *impl_; }

  std::span<std::uint8_t> AttachedBuffer() const { return attachedBuffer_; }
  int AttachedWidth() const { return attachedWidth_; }
  int AttachedHeight() const { return attachedHeight_; }
  int AttachedStride() const { return attachedStride_; }

 private:
  std::unique_ptr<quill2d::Quill2D> impl_;
  std::span<std::uint8_t> attachedBuffer_;
  int attachedWidth_ = 0;
  int attachedHeight_ = 0;
  int attachedStride_ = 0;
};

}  // namespace quill
