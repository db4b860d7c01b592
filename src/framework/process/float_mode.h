// IEEE arithmetic for processors whose output must be bit-exact: round to
// nearest, no flush-to-zero, no denormals-are-zero, whatever the host's
// audio thread runs with (many hosts switch both flush modes on).
//
// Within a host process call the processing path owns the control word:
// its FloatModeCall switches to the strict word once when the call opens
// and puts the host's word back once when it closes (also when it
// unwinds), however many sub-blocks the call is cut into and whatever the
// processor does. A processor that needs strict arithmetic also when
// driven directly opens a StrictFloatMode scope at the top of
// ProcessAudio: inside a host call it does nothing, outside one (a
// processor driven directly) it switches the word itself and restores it
// when it closes. Writing the control word is slow (tens of cycles each
// way), so the call writes it at most twice.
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
  // Processing path: around every host process call. The exception flags
  // our arithmetic raises are of no use, so a word that needs no change is
  // not written back.
  void Open() {
    const uint32_t word = _mm_getcsr();
    const uint32_t strict = strictWord(word);
    changed_ = strict != word;
    if (changed_) {
      _mm_setcsr(strict);
      saved_ = word;
    }
    open_ = true;
  }
  void Close() {
    if (changed_) _mm_setcsr(saved_);
    open_ = changed_ = false;
  }
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
  bool changed_ = false;
  uint32_t saved_ = 0;
};

class StrictFloatMode {
 public:
  explicit StrictFloatMode(FloatModeCall& call) {
    if (call.IsOpen()) return;  // the call already runs strict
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
