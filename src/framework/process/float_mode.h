// IEEE arithmetic for processors whose output must be bit-exact: round to
// nearest, no flush-to-zero, no denormals-are-zero, whatever the host's
// audio thread runs with (many hosts switch both flush modes on).
//
// A processor opens a StrictFloatMode scope at the top of ProcessAudio.
// Within a host process call the processing path has opened the context's
// FloatModeCall: the scope then switches the control word at most once per
// call, and the path puts the host's word back when the call returns, also
// when it unwinds. Writing the control word is slow (tens of cycles each
// way), and a call cut into sub-blocks would otherwise pay it twice in
// every one of them. Outside a host call (a processor driven directly) the
// scope restores the word itself when it closes.
//
// Audio thread only; nothing here allocates, locks or makes a system call.
// Nobody else may change the control word inside an open call.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace process {

// The MXCSR bits a host may have changed from the IEEE defaults.
inline constexpr uint32_t kFlushToZero = 0x8000;
inline constexpr uint32_t kDenormalsAreZero = 0x0040;
inline constexpr uint32_t kRoundingMask = 0x6000;

inline uint32_t strictWord(uint32_t word) {
  return word & ~(kFlushToZero | kDenormalsAreZero | kRoundingMask);
}

// One host call's control word; owned by the Context.
class FloatModeCall {
 public:
  // Processing path: around every host process call.
  void Open() { open_ = true; }
  void Close() {
    if (changed_) _mm_setcsr(saved_);
    open_ = strict_ = changed_ = false;
  }
  bool IsOpen() const { return open_; }

  // Switches to the strict word unless this call already did; the exception
  // flags our arithmetic raises are of no use, so an unchanged word is not
  // written back.
  void MakeStrict() {
    if (strict_) return;
    const uint32_t word = _mm_getcsr();
    const uint32_t strict = strictWord(word);
    if (strict != word) {
      _mm_setcsr(strict);
      saved_ = word;
      changed_ = true;
    }
    strict_ = true;
  }

 private:
  bool open_ = false;
  bool strict_ = false;
  bool changed_ = false;
  uint32_t saved_ = 0;
};

class StrictFloatMode {
 public:
  explicit StrictFloatMode(FloatModeCall& call) {
    if (call.IsOpen()) {
      call.MakeStrict();
      return;
    }
    saved_ = _mm_getcsr();
    const uint32_t strict = strictWord(saved_);
    changed_ = strict != saved_;
    if (changed_) _mm_setcsr(strict);
  }
  ~StrictFloatMode() {
    if (changed_) _mm_setcsr(saved_);
  }
  StrictFloatMode(const StrictFloatMode&) = delete;
  StrictFloatMode& operator=(const StrictFloatMode&) = delete;

 private:
  uint32_t saved_ = 0;
  bool changed_ = false;
};

}  // namespace process
