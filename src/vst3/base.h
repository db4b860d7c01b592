// Our own declarations of the host ABI: scalar types, result codes,
// interface identifiers, FUnknown and IPluginBase (Linux x86-64).
//
// Contract: plain data only. Every interface is a record whose first member
// points to a flat table of function pointers in slot order (FUnknown slots
// included); every slot takes the object as `self` first. Nothing here
// allocates; any thread may use these types. Layouts are pinned by
// static_asserts in layout_checks.cpp.
#pragma once

#include <cstdint>
#include <cstring>

namespace vst3 {

using tresult = int32_t;
using TBool = uint8_t;
using char8 = char;
using char16 = char16_t;
using TChar = char16_t;
using String128 = TChar[128];
using TUID = uint8_t[16];
using FIDString = const char8*;
using TSize = int64_t;
using UCoord = int32_t;
using ParamID = uint32_t;
using ParamValue = double;
using TSamples = int64_t;
using TQuarterNotes = double;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using ColorSpec = uint32_t;

// Result codes as they are on Linux (no COM compatibility).
inline constexpr tresult kNoInterface = -1;
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = 0;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;

// An interface or class identifier as the 16 bytes laid out in memory.
struct Iid {
  uint8_t bytes[16];
};

// Off Windows each of the four declared 32-bit words is stored big-endian.
constexpr Iid makeIid(uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4) {
  Iid id{};
  const uint32_t words[4] = {w1, w2, w3, w4};
  for (int w = 0; w < 4; ++w) {
    for (int b = 0; b < 4; ++b) {
      id.bytes[w * 4 + b] = static_cast<uint8_t>(words[w] >> (24 - 8 * b));
    }
  }
  return id;
}

// Compares a raw 16-byte identifier from the host with a known one. The
// host's bytes need not be aligned, hence memcpy.
inline bool iidEqual(const uint8_t* a, const Iid& b) {
  if (a == nullptr) return false;
  uint64_t a0, a1, b0, b1;
  std::memcpy(&a0, a, 8);
  std::memcpy(&a1, a + 8, 8);
  std::memcpy(&b0, b.bytes, 8);
  std::memcpy(&b1, b.bytes + 8, 8);
  return a0 == b0 && a1 == b1;
}

// --- FUnknown ---
inline constexpr Iid FUnknown_iid = makeIid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

struct FUnknownVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
};
struct FUnknown {
  const FUnknownVtbl* vtbl;
};

// --- IPluginBase ---
inline constexpr Iid IPluginBase_iid = makeIid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

struct IPluginBaseVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
};
struct IPluginBase {
  const IPluginBaseVtbl* vtbl;
};

}  // namespace vst3
