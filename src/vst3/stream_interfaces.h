// Our declaration of the host byte stream IBStream.
//
// Contract: plain data. A host passes streams to getState/setState on its
// main thread; a stream is only valid for the duration of that call.
#pragma once

#include "vst3/base.h"

namespace vst3 {

inline constexpr Iid IBStream_iid = makeIid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
inline constexpr Iid ISizeableStream_iid = makeIid(0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F);

// Seek modes (IBStream::IStreamSeekMode).
inline constexpr int32_t kIBSeekSet = 0;
inline constexpr int32_t kIBSeekCur = 1;
inline constexpr int32_t kIBSeekEnd = 2;

struct IBStreamVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // numBytesRead, numBytesWritten and result may be null.
  tresult (*read)(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
  tresult (*write)(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
  tresult (*seek)(void* self, int64_t pos, int32_t mode, int64_t* result);
  tresult (*tell)(void* self, int64_t* pos);
};
struct IBStream {
  static constexpr int32_t kIBSeekSet = vst3::kIBSeekSet;
  static constexpr int32_t kIBSeekCur = vst3::kIBSeekCur;
  static constexpr int32_t kIBSeekEnd = vst3::kIBSeekEnd;

  const IBStreamVtbl* vtbl;
};

}  // namespace vst3
