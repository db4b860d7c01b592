// The delay editor's shapes (dials, the switch, the text-entry box, the
// background and title rule), drawn through any canvas that offers the
// panel painter's primitives:
//
//   Clear(colour)                         every pixel, unblended
//   Fill(colour, x, y, w, h)              rectangle
//   Round(colour, x, y, w, h, r)          rounded rectangle
//   Disc(colour, x, y, r)                 circle
//   Line(points, colour, width)           open polyline, round caps and joins
//
// Coordinates are logical units; the canvas multiplies by its scale. Box
// and Arc are built here from those, with the painter's arc flattening
// (n = ceil(|to − from|·r/1.5), n + 3 points). ContextCanvas draws through
// quill::Context. Shared by the golden-image tests and the benchmark; the
// painter reuses its point list, so frames after the first allocate nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "quill/facade/drawing_context.h"

namespace panelshapes {

using quill::Color;

struct Pt {
  double X;
  double Y;
};

inline constexpr Color colorBackground{29, 29, 31, 255};
inline constexpr Color colorBody{50, 50, 54, 255};
inline constexpr Color colorBorder{67, 67, 72, 255};
inline constexpr Color colorTrack{60, 60, 65, 255};
inline constexpr Color colorAccent{242, 169, 59, 255};
inline constexpr Color colorOnAccent{29, 29, 31, 255};
inline constexpr Color colorText{243, 241, 236, 255};

// Per channel a + (b − a)·t + 0.5, truncated; alpha 255.
inline Color Mix(Color a, Color b, double t) {
  const auto ch = [t](int x, int y) { return static_cast<std::uint8_t>(x + (y - x) * t + 0.5); };
  return {ch(a.R, b.R), ch(a.G, b.G), ch(a.B, b.B), 255};
}
inline Color FocusRing() { return Mix(colorAccent, colorBackground, 0.4); }

// The delay layout: 440 × 190, four dials of radius 24, one switch.
inline constexpr double kWidth = 440;
inline constexpr double kHeight = 190;
inline constexpr double kDialRadius = 24;
inline constexpr Pt kDials[4] = {{100, 93}, {220, 93}, {304, 93}, {388, 93}};
inline constexpr Pt kSwitch = {164, 150};

// A dial's value box: width max(56, 16 + 2r), 20 high, centred at
// y + r + 14.
struct Box {
  double X, Y, W, H;
};
inline Box ValueBox(Pt dial, double r) {
  const double bw = std::max(56.0, 16 + 2 * r);
  return {dial.X - bw / 2, dial.Y + r + 14 - 10, bw, 20};
}

inline constexpr double kArcStart = 2.356194490192345;  // 3π/4
inline constexpr double kArcEnd = 7.0685834705770345;   // 9π/4

template <class Canvas>
class Painter {
 public:
  explicit Painter(Canvas& c) : c_(c) {}

  void Background() {
    c_.Clear(colorBackground);
    c_.Fill(colorBorder, 14, 35, kWidth - 28, 1);
  }

  void BoxShape(Color ink, Color border, double x, double y, double w, double h, double r) {
    c_.Round(border, x, y, w, h, r);
    c_.Round(ink, x + 1, y + 1, w - 2, h - 2, r - 1);
  }

  void ArcShape(Color color, double cx, double cy, double r, double from, double to, double width) {
    const int n = static_cast<int>(std::ceil(std::fabs(to - from) * r / 1.5));
    pts_.clear();
    for (int i = 0; i <= n + 2; ++i) {
      const double a = from + i * (to - from) / (n + 2);
      pts_.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c_.Line(std::span<const Pt>(pts_), color, width);
  }

  // Value v in [0, 1] along the 270 degree arc, open at the bottom.
  void Dial(Pt at, double r, double v, bool focused) {
    const double x = at.X, y = at.Y;
    if (focused) {
      c_.Disc(FocusRing(), x, y, r + 5.5);
      c_.Disc(colorBackground, x, y, r + 4);
    }
    ArcShape(colorTrack, x, y, r, kArcStart, kArcEnd, r / 5);
    const double a = 3 * std::numbers::pi / 2 * v + 3 * std::numbers::pi / 4;
    if (v > 0) ArcShape(colorAccent, x, y, r, kArcStart, a, r / 5);
    c_.Disc(colorBody, x, y, 0.72 * r);
    pts_.clear();
    pts_.push_back({x + 0.3 * r * std::cos(a), y + 0.3 * r * std::sin(a)});
    pts_.push_back({x + 0.62 * r * std::cos(a), y + 0.62 * r * std::sin(a)});
    c_.Line(std::span<const Pt>(pts_), colorText, std::max(2.0, r / 10));
  }

  // Track top left at `at`.
  void Switch(Pt at, bool on, bool focused) {
    const double X = at.X, Y = at.Y;
    if (focused) {
      c_.Round(FocusRing(), X - 3.5, Y - 3.5, 35, 23, 11.5);
      c_.Round(colorBackground, X - 2, Y - 2, 32, 20, 10);
    }
    c_.Round(on ? colorAccent : colorTrack, X, Y, 28, 16, 8);
    c_.Disc(on ? colorOnAccent : colorText, on ? X + 20 : X + 8, Y + 8, 5.5);
  }

  void EntryBox(const Box& b) { BoxShape(colorBody, colorAccent, b.X, b.Y, b.W, b.H, 4); }

  // The whole benchmark frame: every kind of shape the editor draws.
  void Frame() {
    Background();
    const double values[4] = {0.35, 0.6, 1, 0};
    for (int i = 0; i < 4; ++i) Dial(kDials[i], kDialRadius, values[i], i == 1);
    Switch(kSwitch, true, false);
    EntryBox(ValueBox(kDials[0], kDialRadius));
  }

 private:
  Canvas& c_;
  std::vector<Pt> pts_;
};

// The primitives through a quill::Context at a scale.
class ContextCanvas {
 public:
  ContextCanvas(quill::Context& ctx, double scale) : ctx_(ctx), s_(scale) {}

  void Clear(Color c) { ctx_.Clear(opaque(c)); }
  void Fill(Color c, double x, double y, double w, double h) {
    ctx_.SetColor(opaque(c));
    ctx_.FillRectangle(x * s_, y * s_, w * s_, h * s_);
  }
  void Round(Color c, double x, double y, double w, double h, double r) {
    ctx_.SetColor(opaque(c));
    ctx_.FillRoundedRectangle(x * s_, y * s_, w * s_, h * s_, r * s_);
  }
  void Disc(Color c, double x, double y, double r) {
    ctx_.SetColor(opaque(c));
    ctx_.FillCircle(x * s_, y * s_, r * s_);
  }
  void Line(std::span<const Pt> pts, Color c, double width) {
    ctx_.SetStrokeColor(opaque(c));
    ctx_.SetLineWidth(width * s_);
    ctx_.BeginPath();
    if (pts.empty()) return;
    ctx_.MoveTo(pts[0].X * s_, pts[0].Y * s_);
    for (std::size_t i = 1; i < pts.size(); ++i) ctx_.LineTo(pts[i].X * s_, pts[i].Y * s_);
    ctx_.Stroke();
  }

 private:
  static Color opaque(Color c) { return {c.R, c.G, c.B, 255}; }
  quill::Context& ctx_;
  double s_;
};

}  // namespace panelshapes
