// A scriptable host IBStream for the stream tests: it can hold fewer bytes
// than it reports, fail any call, give short reads or accept short writes.
#pragma once

#include <cstdint>
#include <vector>

#include "vst3/stream_interfaces.h"

namespace streams_test {

struct FakeStream {
  const vst3::IBStreamVtbl* vtbl;  // first, like every ABI object

  std::vector<uint8_t> data;
  int64_t pos = 0;
  int64_t reportedEnd = -1;   // >= 0: what seek-to-end claims instead of data.size()
  int64_t reportedTell = -1;  // >= 0 or lyingTell: what tell claims
  bool lyingTell = false;
  vst3::tresult readResult = vst3::kResultOk;
  vst3::tresult writeResult = vst3::kResultOk;
  vst3::tresult seekResult = vst3::kResultOk;
  vst3::tresult tellResult = vst3::kResultOk;
  int32_t failSeekCall = -1;  // >= 0: that seek call (counted from 0) fails with kInternalError
  int32_t seekCalls = 0;
  int32_t maxRead = -1;        // >= 0: at most this many bytes per read
  int32_t extraReadCount = 0;  // added to the count a read reports
  int32_t maxWrite = -1;       // >= 0: at most this many bytes per write
  std::vector<int32_t> readRequests;

  FakeStream();
  vst3::IBStream* stream() { return reinterpret_cast<vst3::IBStream*>(this); }
};

}  // namespace streams_test
