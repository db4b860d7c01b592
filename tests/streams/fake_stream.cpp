/*
 * Implements the stream's function table over a FakeStream, whose fields script each result. The
 * table functions cast the object pointer back to the struct and share its data and position, so
 * reads, writes and seeks act on one another as in a real stream. Scripted failures return before
 * the position or the bytes are touched.
 */
#include "fake_stream.h"

#include <algorithm>
#include <cstring>

namespace streams_test {

namespace {

FakeStream* self(void* p) { return static_cast<FakeStream*>(p); }

vst3::tresult fakeQueryInterface(void*, const uint8_t*, void** obj) {
  *obj = nullptr;
  return vst3::kNoInterface;
}
// The counts are constant because the tests own the object; a release never frees it.
uint32_t fakeAddRef(void*) { return 1; }
uint32_t fakeRelease(void*) { return 1; }

vst3::tresult fakeRead(void* p, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  FakeStream* s = self(p);
  s->readRequests.push_back(numBytes);
  if (s->readResult != vst3::kResultOk) return s->readResult;
  const int64_t held = static_cast<int64_t>(s->data.size());
  // A position past the end makes the difference negative, which clamps to a read of 0 bytes. With
  // 10 bytes held, position 7 and 8 asked, n is 3.
  int64_t n = std::clamp<int64_t>(held - s->pos, 0, numBytes);
  if (s->maxRead >= 0) n = std::min<int64_t>(n, s->maxRead);
  if (n > 0) std::memcpy(buffer, s->data.data() + s->pos, static_cast<size_t>(n));
  s->pos += n;
  // Only the reported count is falsified; the copy and the position follow the true n.
  if (numBytesRead != nullptr) *numBytesRead = static_cast<int32_t>(n) + s->extraReadCount;
  return vst3::kResultOk;
}

vst3::tresult fakeWrite(void* p, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  FakeStream* s = self(p);
  if (s->writeResult != vst3::kResultOk) return s->writeResult;
  int32_t n = numBytes;
  if (s->maxWrite >= 0) n = std::min(n, s->maxWrite);
  const auto* b = static_cast<const uint8_t*>(buffer);
  // Growing by resize fills a gap left by a seek past the end with zeros.
  if (s->data.size() < static_cast<size_t>(s->pos + n)) s->data.resize(s->pos + n);
  if (n > 0) std::memcpy(s->data.data() + s->pos, b, static_cast<size_t>(n));
  s->pos += n;
  if (numBytesWritten != nullptr) *numBytesWritten = n;
  return vst3::kResultOk;
}

vst3::tresult fakeSeek(void* p, int64_t pos, int32_t mode, int64_t* result) {
  FakeStream* s = self(p);
  // Failed calls are counted too, and the default of -1 matches no call.
  if (s->seekCalls++ == s->failSeekCall) return vst3::kInternalError;
  if (s->seekResult != vst3::kResultOk) return s->seekResult;
  const int64_t end = s->reportedEnd >= 0 ? s->reportedEnd : static_cast<int64_t>(s->data.size());
  switch (mode) {
    case vst3::kIBSeekSet:
      s->pos = pos;
      break;
    case vst3::kIBSeekCur:
      s->pos += pos;
      break;
    case vst3::kIBSeekEnd:
      s->pos = end + pos;
      break;
    default:
      return vst3::kInvalidArgument;
  }
  if (result != nullptr) *result = s->pos;
  return vst3::kResultOk;
}

vst3::tresult fakeTell(void* p, int64_t* pos) {
  FakeStream* s = self(p);
  if (s->tellResult != vst3::kResultOk) return s->tellResult;
  *pos = (s->lyingTell || s->reportedTell >= 0) ? s->reportedTell : s->pos;
  return vst3::kResultOk;
}

const vst3::IBStreamVtbl fakeVtbl = {fakeQueryInterface, fakeAddRef, fakeRelease, fakeRead,
                                     fakeWrite,          fakeSeek,   fakeTell};

}  // namespace

FakeStream::FakeStream() : vtbl(&fakeVtbl) {}

}  // namespace streams_test
