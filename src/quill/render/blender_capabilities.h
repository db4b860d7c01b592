// What a pixel format may ask of its blender beyond BlendPix, SetPlain and
// GetPlain. Blenders are stateless types with static members; the
// capabilities are checked at compile time.
//
// RawRGBAOrder: IdxR..IdxA, so a colour can be written as raw bytes (row
// fills). RGBAFastBlender: also PremulSrc, so blends may go to the vector
// kernels. RGBAFastPathDisabler: DisableRGBAFastPath() true turns that off.
#pragma once

#include <concepts>
#include <cstdint>

#include "quill/render/rgba8.h"

namespace quill {

template <class B>
concept RawRGBAOrder = requires {
  { B::IdxR } -> std::convertible_to<int>;
  { B::IdxG } -> std::convertible_to<int>;
  { B::IdxB } -> std::convertible_to<int>;
  { B::IdxA } -> std::convertible_to<int>;
};

template <class B>
concept RGBAFastBlender = RawRGBAOrder<B> && requires {
  { B::PremulSrc } -> std::convertible_to<bool>;
};

// LerpsOverOpaque: over an opaque pixel BlendPix moves each colour channel
// by RGBA8Lerp at mul(a, cover) and keeps alpha.
template <class B>
concept OpaqueLerpBlender = requires {
  requires B::LerpsOverOpaque;
};

template <class B>
concept RGBAFastPathDisabler = requires {
  { B::DisableRGBAFastPath() } -> std::convertible_to<bool>;
};

template <class B>
constexpr bool usesRGBAFastPath() {
  if constexpr (!RGBAFastBlender<B>) {
    return false;
  } else if constexpr (RGBAFastPathDisabler<B>) {
    return !B::DisableRGBAFastPath();
  } else {
    return true;
  }
}

template <class B>
constexpr bool isRGBAOrder() {
  if constexpr (RawRGBAOrder<B>) {
    return B::IdxR == 0 && B::IdxG == 1 && B::IdxB == 2 && B::IdxA == 3;
  } else {
    return false;
  }
}

// The byte order every blender here uses, with the plain accessors.
struct OrderRGBA {
  static constexpr int IdxR = 0;
  static constexpr int IdxG = 1;
  static constexpr int IdxB = 2;
  static constexpr int IdxA = 3;

  static RGBA8 GetPlain(const std::uint8_t* p) { return {p[IdxR], p[IdxG], p[IdxB], p[IdxA]}; }
  static void SetPlain(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a) {
    p[IdxR] = static_cast<std::uint8_t>(r);
    p[IdxG] = static_cast<std::uint8_t>(g);
    p[IdxB] = static_cast<std::uint8_t>(b);
    p[IdxA] = static_cast<std::uint8_t>(a);
  }
};

}  // namespace quill
