/*
 * Implements the IBStream calls over a byte vector and one position shared by reads and writes.
 * The static functions receive the interface pointer as self and get back to the MemoryStream
 * through Self::from. A call that fails leaves both the bytes and the position as they were.
 */
#include "host/memory_stream.h"

#include <cstring>
#include <limits>

namespace host {

using Self = InterfaceFace<vst3::IBStreamVtbl, MemoryStream>;

// The entries are matched by position, so they must follow the member order of IBStreamVtbl.
const vst3::IBStreamVtbl MemoryStream::kVtbl = {
    &Self::queryOwn<vst3::IBStream_iid>,
    &Self::addRefSlot,
    &Self::releaseSlot,
    &MemoryStream::read,
    &MemoryStream::write,
    &MemoryStream::seek,
    &MemoryStream::tell,
};

MemoryStream::MemoryStream() : face_{&kVtbl, this} {}

ObjectRef<MemoryStream> MemoryStream::create() {
  return ObjectRef<MemoryStream>(new MemoryStream());
}

// The position stays 0, so the first read starts at the beginning of the copied contents.
ObjectRef<MemoryStream> MemoryStream::create(std::span<const uint8_t> contents) {
  ObjectRef<MemoryStream> s = create();
  s->data_.assign(contents.begin(), contents.end());
  return s;
}

void MemoryStream::clear() {
  data_.clear();
  pos_ = 0;
}

vst3::tresult MemoryStream::read(void* self, void* buffer, int32_t numBytes,
                                 int32_t* numBytesRead) {
  // Cleared before the checks, so a refused call reports 0 bytes.
  if (numBytesRead) *numBytesRead = 0;
  if (self == nullptr || numBytes < 0 || (buffer == nullptr && numBytes > 0)) {
    return vst3::kInvalidArgument;
  }
  MemoryStream* s = Self::from(self);
  int64_t size = int64_t(s->data_.size());
  int64_t avail = s->pos_ < size ? size - s->pos_ : 0;
  // With 10 bytes, position 8 and 5 requested, avail is 2, so 2 bytes are copied and the position
  // becomes 10.
  int32_t n = int32_t(avail < numBytes ? avail : numBytes);
  if (n > 0) std::memcpy(buffer, s->data_.data() + s->pos_, size_t(n));
  s->pos_ += n;
  if (numBytesRead) *numBytesRead = n;
  return vst3::kResultOk;
}

vst3::tresult MemoryStream::write(void* self, void* buffer, int32_t numBytes,
                                  int32_t* numBytesWritten) {
  if (numBytesWritten) *numBytesWritten = 0;
  if (self == nullptr || numBytes < 0 || (buffer == nullptr && numBytes > 0)) {
    return vst3::kInvalidArgument;
  }
  MemoryStream* s = Self::from(self);
  if (numBytes == 0) return vst3::kResultOk;
  // Tested by subtraction, because the sum itself could overflow.
  if (s->pos_ > std::numeric_limits<int64_t>::max() - numBytes) return vst3::kInvalidArgument;
  size_t end = size_t(s->pos_ + numBytes);
  // Allocation failures become result codes here, so that they do not travel as exceptions through
  // the caller's function table.
  try {
    // With 4 bytes and position 6, writing 3 gives end 9. A write that ends inside the data leaves
    // the length alone.
    if (end > s->data_.size()) s->data_.resize(end, 0);  // also zero-fills a gap after a seek
  } catch (const std::bad_alloc&) {
    return vst3::kOutOfMemory;
  } catch (const std::length_error&) {
    return vst3::kOutOfMemory;
  }
  std::memcpy(s->data_.data() + s->pos_, buffer, size_t(numBytes));
  s->pos_ += numBytes;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return vst3::kResultOk;
}

vst3::tresult MemoryStream::seek(void* self, int64_t pos, int32_t mode, int64_t* result) {
  if (self == nullptr) return vst3::kInvalidArgument;
  MemoryStream* s = Self::from(self);
  int64_t base = 0;
  switch (mode) {
    case vst3::kIBSeekSet:
      base = 0;
      break;
    case vst3::kIBSeekCur:
      base = s->pos_;
      break;
    case vst3::kIBSeekEnd:
      base = int64_t(s->data_.size());
      break;
    default:
      return vst3::kInvalidArgument;
  }
  int64_t target = 0;
  // With 10 bytes, kIBSeekEnd and -4 give 6, while -11 gives -1 and is refused. There is no upper
  // limit but overflow.
  if (__builtin_add_overflow(base, pos, &target) || target < 0) return vst3::kInvalidArgument;
  s->pos_ = target;
  if (result) *result = target;
  return vst3::kResultOk;
}

vst3::tresult MemoryStream::tell(void* self, int64_t* pos) {
  if (self == nullptr || pos == nullptr) return vst3::kInvalidArgument;
  *pos = Self::from(self)->pos_;
  return vst3::kResultOk;
}

}  // namespace host
