// Vertex commands and contour flags as they travel along the pipeline.
//
// A command value is a vertex when it lies in 1..7 (the whole value, flags
// included, is compared); it ends a contour when its low four bits are 8; it
// closes the contour when bit 6 is set. Note the end-of-contour command is 8
// while the command mask is 15.
#pragma once

namespace quill {

using PathCommand = unsigned;

inline constexpr PathCommand PathCmdStop = 0;
inline constexpr PathCommand PathCmdMoveTo = 1;
inline constexpr PathCommand PathCmdLineTo = 2;
inline constexpr PathCommand PathCmdCurve3 = 3;
inline constexpr PathCommand PathCmdCurve4 = 4;
inline constexpr PathCommand PathCmdCurveN = 5;
inline constexpr PathCommand PathCmdCatrom = 6;
inline constexpr PathCommand PathCmdUbspline = 7;
inline constexpr PathCommand PathCmdEndPoly = 8;
inline constexpr PathCommand PathCmdMask = 15;

inline constexpr unsigned PathFlagsNone = 0;
inline constexpr unsigned PathFlagsCCW = 16;
inline constexpr unsigned PathFlagsCW = 32;
inline constexpr unsigned PathFlagsClose = 64;
inline constexpr unsigned PathFlagsMask = 240;

constexpr bool IsVertex(PathCommand c) { return c >= PathCmdMoveTo && c < PathCmdEndPoly; }
constexpr bool IsMoveTo(PathCommand c) { return c == PathCmdMoveTo; }
constexpr bool IsStop(PathCommand c) { return c == PathCmdStop; }
constexpr bool IsEndPoly(PathCommand c) { return (c & PathCmdMask) == PathCmdEndPoly; }
constexpr bool IsClose(PathCommand c) { return (c & PathFlagsClose) != 0; }

}  // namespace quill
