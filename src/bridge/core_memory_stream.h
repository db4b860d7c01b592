// An in-memory IBStream the ABI layer can hand out (no operation of the
// plug-in creates one today).
//
// Contract: allocated with the platform allocator by coreMemStreamNew, freed
// when its count reaches 0. The count is a plain integer: one thread at a
// time. Writes grow the buffer (64 bytes, then doubling); a seek past the
// end is allowed and a later write fills the gap with zero bytes.
#pragma once

#include <cstdint>

#include "vst3/stream_interfaces.h"

namespace bridge {

struct CoreMemoryStream {
  const vst3::IBStreamVtbl* lpVtbl;
  uint8_t* data;  // heap buffer of `capacity` bytes
  int64_t size;   // logical end: bytes written so far
  int64_t capacity;
  int64_t pos;
  int32_t refCount;
  int32_t seekable;
};

extern const vst3::IBStreamVtbl coreMemStreamVtbl;

// A zeroed stream with one reference, or null when allocation fails.
CoreMemoryStream* coreMemStreamNew(int32_t seekable);
uint32_t coreMemStreamRelease(CoreMemoryStream* s);
vst3::tresult coreMemStreamWrite(CoreMemoryStream* s, const void* buffer, int32_t numBytes,
                                 int32_t* numBytesWritten);
// Makes room for `needed` bytes: kResultOk or kOutOfMemory.
vst3::tresult coreMemStreamGrow(CoreMemoryStream* s, int64_t needed);

inline vst3::IBStream* asIBStream(CoreMemoryStream* s) {
  return reinterpret_cast<vst3::IBStream*>(s);
}

}  // namespace bridge
