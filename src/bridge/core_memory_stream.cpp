/*
 * Implements a growable byte buffer behind the IBStream function table. Reads and writes share one
 * position, which seeking may place beyond the logical end; reads stop at that end, while writes
 * move it forward. The table's write and release slots lead to the public coreMemStream functions,
 * so callers using either route change the same fields. A write calls the grow step before
 * copying, and the final release frees the buffer and then the record.
 */
#include "bridge/core_memory_stream.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace bridge {

namespace {

constexpr int64_t kInitialCapacity = 64;
// The limit is tested before each doubling, so a capacity of exactly 2^40 may still double to
// 2^41, and a request beyond that fails. This keeps the doubling far from overflowing int64_t.
constexpr int64_t kGrowthLimit = int64_t{1} << 40;

CoreMemoryStream* self(void* p) { return static_cast<CoreMemoryStream*>(p); }

// Both accepted ids return the same pointer with one more reference, which the caller must
// release. An unknown id clears *obj.
vst3::tresult memQueryInterface(void* p, const uint8_t* iid, void** obj) {
  if (p == nullptr || obj == nullptr) return vst3::kInvalidArgument;
  if (vst3::iidEqual(iid, vst3::IBStream_iid) || vst3::iidEqual(iid, vst3::FUnknown_iid)) {
    ++self(p)->refCount;
    *obj = p;
    return vst3::kResultOk;
  }
  *obj = nullptr;
  return vst3::kNoInterface;
}

uint32_t memAddRef(void* p) {
  if (p == nullptr) return 0;
  return static_cast<uint32_t>(++self(p)->refCount);
}

uint32_t memRelease(void* p) { return coreMemStreamRelease(self(p)); }

// A read near the end delivers what is left and still returns kResultOk, so callers must check
// numBytesRead. With size 10 and position 6, a request for 8 bytes copies 4 and leaves the
// position at 10.
vst3::tresult memRead(void* p, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  CoreMemoryStream* s = self(p);
  if (s == nullptr || numBytes < 0 || (buffer == nullptr && numBytes != 0)) {
    return vst3::kInvalidArgument;
  }
  int64_t left = s->size - s->pos;
  // A seek may leave the position past the end: size 10 and position 15 give -5, which has to
  // count as nothing left.
  if (left < 0) left = 0;
  // The narrowing cast is taken only when left is below numBytes, so the value fits in 32 bits.
  const int32_t n = left < numBytes ? static_cast<int32_t>(left) : numBytes;
  // A stream that was never written has a null data pointer, which must not reach memcpy even for
  // zero bytes.
  if (n > 0) {
    std::memcpy(buffer, s->data + s->pos, static_cast<size_t>(n));
    s->pos += n;
  }
  if (numBytesRead != nullptr) *numBytesRead = n;
  return vst3::kResultOk;
}

vst3::tresult memWrite(void* p, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  return coreMemStreamWrite(self(p), buffer, numBytes, numBytesWritten);
}

vst3::tresult memSeek(void* p, int64_t pos, int32_t mode, int64_t* result) {
  CoreMemoryStream* s = self(p);
  if (s == nullptr) return vst3::kInvalidArgument;
  // A non-seekable stream refuses both seek and tell, yet reads and writes still advance its
  // position.
  if (s->seekable == 0) return vst3::kNotImplemented;
  int64_t next = 0;
  switch (mode) {
    case vst3::kIBSeekSet:
      next = pos;
      break;
    case vst3::kIBSeekCur:
      if (__builtin_add_overflow(s->pos, pos, &next)) return vst3::kInvalidArgument;
      break;
    case vst3::kIBSeekEnd:
      if (__builtin_add_overflow(s->size, pos, &next)) return vst3::kInvalidArgument;
      break;
    default:
      return vst3::kInvalidArgument;
  }
  if (next < 0) return vst3::kInvalidArgument;
  // The position is not clamped to size, and size does not change here.
  s->pos = next;
  if (result != nullptr) *result = next;
  return vst3::kResultOk;
}

vst3::tresult memTell(void* p, int64_t* pos) {
  CoreMemoryStream* s = self(p);
  if (s == nullptr || pos == nullptr) return vst3::kInvalidArgument;
  if (s->seekable == 0) return vst3::kNotImplemented;
  *pos = s->pos;
  return vst3::kResultOk;
}

}  // namespace

const vst3::IBStreamVtbl coreMemStreamVtbl = {
    memQueryInterface, memAddRef, memRelease, memRead, memWrite, memSeek, memTell,
};

// calloc leaves data null and size, capacity and position at 0, so the first write that needs room
// allocates the buffer.
CoreMemoryStream* coreMemStreamNew(int32_t seekable) {
  auto* s = static_cast<CoreMemoryStream*>(std::calloc(1, sizeof(CoreMemoryStream)));
  if (s == nullptr) return nullptr;
  s->lpVtbl = &coreMemStreamVtbl;
  s->refCount = 1;
  s->seekable = seekable;
  return s;
}

uint32_t coreMemStreamRelease(CoreMemoryStream* s) {
  if (s == nullptr) return 0;
  const int32_t left = --s->refCount;
  if (left == 0) {
    std::free(s->data);
    std::free(s);
  }
  return static_cast<uint32_t>(left);
}

// Capacity doubles until it covers the request: from 64, a need of 200 goes through 128 to 256.
vst3::tresult coreMemStreamGrow(CoreMemoryStream* s, int64_t needed) {
  int64_t cap = s->capacity != 0 ? s->capacity : kInitialCapacity;
  while (cap < needed) {
    if (cap > kGrowthLimit) return vst3::kOutOfMemory;
    cap *= 2;
  }
  auto* grown = static_cast<uint8_t*>(std::realloc(s->data, static_cast<size_t>(cap)));
  // When realloc fails the old block stays valid, and data and capacity have not been touched, so
  // the stream remains usable.
  if (grown == nullptr) return vst3::kOutOfMemory;
  // Everything past the logical end is kept zero. With size 10, a seek to 20 and a write of 4
  // bytes, bytes 10 to 19 therefore read as zero.
  std::memset(grown + s->size, 0, static_cast<size_t>(cap - s->size));
  s->data = grown;
  s->capacity = cap;
  return vst3::kResultOk;
}

vst3::tresult coreMemStreamWrite(CoreMemoryStream* s, const void* buffer, int32_t numBytes,
                                 int32_t* numBytesWritten) {
  if (s == nullptr || numBytes < 0 || (buffer == nullptr && numBytes != 0)) {
    return vst3::kInvalidArgument;
  }
  // A position seeked near INT64_MAX cannot be grown to.
  int64_t end = 0;
  if (__builtin_add_overflow(s->pos, static_cast<int64_t>(numBytes), &end)) {
    return vst3::kOutOfMemory;
  }
  if (end > s->capacity) {
    // Failing here leaves the position, size and contents as they were.
    if (vst3::tresult r = coreMemStreamGrow(s, end); r != vst3::kResultOk) return r;
  }
  if (numBytes > 0) std::memcpy(s->data + s->pos, buffer, static_cast<size_t>(numBytes));
  s->pos = end;
  // Overwriting bytes in the middle moves the position but must not shorten the stream.
  if (s->pos > s->size) s->size = s->pos;
  if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
  return vst3::kResultOk;
}

}  // namespace bridge
