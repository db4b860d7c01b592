// The facade's drawing constants. Cap and join values equal the stroker's
// own (line_styles.h) and are handed to it unchanged; paint kinds and blend
// modes other than Solid and BlendAlpha belong to features this build leaves
// out (gradients, composite operators) and keep their values for them.
#pragma once

namespace quill {

enum DrawPathFlag : int { FillOnly = 0, StrokeOnly = 1, FillAndStroke = 2, FillWithLineColor = 3 };

enum Direction : int { CW = 0, CCW = 1 };

enum CapStyle : int { CapButt = 0, CapSquare = 1, CapRound = 2 };
enum JoinStyle : int { JoinMiter = 0, JoinRound = 2, JoinBevel = 3 };

enum PaintKind : int { Solid = 0, Linear = 1, Radial = 2 };

enum BlendMode : int {
  BlendAlpha = 0,
  BlendClear = 1,
  BlendSrc = 2,
  BlendDst = 3,
  BlendSrcOver = 4,
  BlendDstOver = 5,
  BlendSrcIn = 6,
  BlendDstIn = 7,
  BlendSrcOut = 8,
  BlendDstOut = 9,
  BlendSrcAtop = 10,
  BlendDstAtop = 11,
  BlendXor = 12,
  BlendAdd = 13,
  BlendMultiply = 14,
  BlendScreen = 15,
  BlendOverlay = 16,
  BlendDarken = 17,
  BlendLighten = 18,
  BlendColorDodge = 19,
  BlendColorBurn = 20,
  BlendHardLight = 21,
  BlendSoftLight = 22,
  BlendDifference = 23,
  BlendExclusion = 24,
};

}  // namespace quill
