// A thin wrapper over a host IBStream for the core's state calls, and
// adaptors that let the state format read and write host streams directly.
//
// Contract: made per host call on that call's stack (main thread) and used
// only there. Nothing raises; every failure is an error value
// (format_layer/core_errors.h): a missing stream is ErrNilStream, a
// non-zero tresult a StreamError. ReadAll allocates; none of this runs on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "support/error.h"
#include "support/io.h"
#include "vst3/stream_interfaces.h"

namespace tarnic {

inline constexpr int32_t SeekSet = 0;
inline constexpr int32_t SeekCur = 1;
inline constexpr int32_t SeekEnd = 2;
// The largest stream ReadAll accepts (256 MiB).
inline constexpr int64_t MaxStreamSize = 268435456;
inline constexpr int32_t readChunkSize = 4096;

struct CountResult {
  int32_t count = 0;
  support::Error err;
};

struct PosResult {
  int64_t pos = 0;
  support::Error err;
};

struct BytesResult {
  std::vector<uint8_t> bytes;
  support::Error err;
};

class StreamWrapper {
 public:
  explicit StreamWrapper(vst3::IBStream* s) : stream(s) {}

  // Up to min(size, INT32_MAX) bytes; a short count is not an error.
  CountResult Read(std::span<uint8_t> buffer);
  // min(size, INT32_MAX) bytes; fewer taken is ErrShortWrite with the count.
  CountResult Write(std::span<const uint8_t> buffer);
  // Every byte, over as many host writes as the host needs: a host may take
  // fewer bytes than it is given. One that takes none is ErrShortWrite, one
  // that claims more than it was given ErrInvalidLength; the count is what
  // the host took before.
  support::IOResult WriteAll(std::span<const uint8_t> buffer);
  PosResult Seek(int64_t pos, int32_t mode);
  PosResult Tell();
  // Everything from the current position to the end, at most MaxStreamSize.
  // Without tell and seek it reads until a read gives 0 bytes: a short read
  // is not the end.
  BytesResult ReadAll();

  vst3::IBStream* stream;
};

// None for a null stream.
std::optional<StreamWrapper> NewStreamWrapper(vst3::IBStream* stream);

// A support::Reader over a host stream: a 0-byte read is support::ErrEOF().
class StreamReader final : public support::Reader {
 public:
  explicit StreamReader(StreamWrapper wrapper) : w_(wrapper) {}
  support::IOResult read(std::span<uint8_t> buf) override;

 private:
  StreamWrapper w_;
};

// A support::Writer over a host stream (WriteAll): takes every byte or
// reports an error.
class StreamWriter final : public support::Writer {
 public:
  explicit StreamWriter(StreamWrapper wrapper) : w_(wrapper) {}
  support::IOResult write(std::span<const uint8_t> buf) override;

 private:
  StreamWrapper w_;
};

}  // namespace tarnic
