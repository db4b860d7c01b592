// A growable, seekable in-memory IBStream the host hands to getState and
// setState. One thread at a time (the host's main thread); the reference
// count is atomic so a plug-in may keep and release it from anywhere.
//
// Positions may be moved past the end; a later write fills the gap with
// zero bytes. Reads at or past the end give 0 bytes and kResultOk.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/com.h"
#include "vst3/stream_interfaces.h"

namespace host {

class MemoryStream final : public RefCounted {
 public:
  static ObjectRef<MemoryStream> create();
  static ObjectRef<MemoryStream> create(std::span<const uint8_t> contents);

  vst3::IBStream* stream() { return face_.as<vst3::IBStream>(); }
  const std::vector<uint8_t>& data() const { return data_; }
  int64_t position() const { return pos_; }
  // Empties the stream and moves to 0; the storage is kept.
  void clear();

 private:
  MemoryStream();

  static vst3::tresult read(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
  static vst3::tresult write(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
  static vst3::tresult seek(void* self, int64_t pos, int32_t mode, int64_t* result);
  static vst3::tresult tell(void* self, int64_t* pos);
  static const vst3::IBStreamVtbl kVtbl;

  InterfaceFace<vst3::IBStreamVtbl, MemoryStream> face_;
  std::vector<uint8_t> data_;
  int64_t pos_ = 0;
};

}  // namespace host
