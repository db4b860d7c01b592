// Fixed-point and coverage constants of the rasteriser: coordinates carry 8
// subpixel bits (256 units per pixel), coverage is 8 bits, and the cell store
// grows in blocks of 4096 cells up to a limit per outline.
#pragma once

#include <cstdint>

namespace quill {

inline constexpr int PolySubpixelShift = 8;
inline constexpr int PolySubpixelScale = 1 << PolySubpixelShift;
inline constexpr int PolySubpixelMask = PolySubpixelScale - 1;

inline constexpr int AAShift = 8;
inline constexpr int AAScale = 1 << AAShift;
inline constexpr int AAMask = AAScale - 1;
inline constexpr int AAScale2 = AAScale * 2;
inline constexpr int AAMask2 = AAScale2 - 1;

inline constexpr int CoverShift = 8;
inline constexpr int CoverSize = 1 << CoverShift;
inline constexpr int CoverMask = CoverSize - 1;
inline constexpr int CoverFull = CoverMask;

inline constexpr int CellBlockShift = 12;
inline constexpr int CellBlockSize = 1 << CellBlockShift;
inline constexpr int CellBlockMask = CellBlockSize - 1;
inline constexpr int CellBlockPool = 256;
// 256 blocks: at most 1,048,576 cells per outline.
inline constexpr std::uint32_t CellBlockLimit = 256;

// Largest absolute subpixel coordinate.
inline constexpr int coordLimit = 2147483647;

enum FillingRule : int { FillNonZero = 0, FillEvenOdd = 1 };

}  // namespace quill
