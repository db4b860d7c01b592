// The ABI-layer calls into a host IBStream used by the core's StreamWrapper.

#include "hostcalls/host_calls.h"
#include "vst3/stream_interfaces.h"

namespace tarnic {

namespace {

// Folds a null stream into a null table, so the test in each call below covers both a missing
// stream and a missing table.
const vst3::IBStreamVtbl* table(vst3::IBStream* stream) {
  return stream != nullptr ? stream->vtbl : nullptr;
}

}  // namespace

vst3::tresult stream_read(vst3::IBStream* stream, void* buffer, int32_t numBytes,
                          int32_t* numBytesRead) {
  const vst3::IBStreamVtbl* t = table(stream);
  // Without a table or this slot the call ends here and *numBytesRead keeps its old value, so a
  // caller has to look at the result before it uses the count.
  if (t == nullptr || t->read == nullptr) return vst3::kNotImplemented;
  return t->read(stream, buffer, numBytes, numBytesRead);
}

vst3::tresult stream_write(vst3::IBStream* stream, const void* buffer, int32_t numBytes,
                           int32_t* numBytesWritten) {
  const vst3::IBStreamVtbl* t = table(stream);
  if (t == nullptr || t->write == nullptr) return vst3::kNotImplemented;
  // The published signature takes a non-const buffer; hosts only read it.
  return t->write(stream, const_cast<void*>(buffer), numBytes, numBytesWritten);
}

vst3::tresult stream_seek(vst3::IBStream* stream, int64_t pos, int32_t mode, int64_t* result) {
  const vst3::IBStreamVtbl* t = table(stream);
  if (t == nullptr || t->seek == nullptr) return vst3::kNotImplemented;
  // Position, mode and the result pointer go through unchanged; nothing here checks their range or
  // whether result is null.
  return t->seek(stream, pos, mode, result);
}

vst3::tresult stream_tell(vst3::IBStream* stream, int64_t* pos) {
  const vst3::IBStreamVtbl* t = table(stream);
  if (t == nullptr || t->tell == nullptr) return vst3::kNotImplemented;
  return t->tell(stream, pos);
}

}  // namespace tarnic
