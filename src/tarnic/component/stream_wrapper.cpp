/*
 * Moves bytes between the plugin and a host stream and turns failed or impossible host answers
 * into error values. Read, Write, Seek and Tell make at most one host call and check its result.
 * ReadAll and WriteAll loop over them to move a whole state, since a host may move fewer bytes
 * than asked. The position is kept by the host's stream, so the order of calls matters.
 */
#include "tarnic/component/stream_wrapper.h"

#include <algorithm>
#include <limits>

#include "hostcalls/host_calls.h"
#include "tarnic/format_layer/core_errors.h"

namespace tarnic {

namespace {

// Host calls count in int32_t, so larger buffers are cut. WriteAll would send 3 GiB (3221225472
// bytes) as 2147483647 and then 1073741825 bytes.
constexpr size_t kMaxCall = static_cast<size_t>(std::numeric_limits<int32_t>::max());

}  // namespace

std::optional<StreamWrapper> NewStreamWrapper(vst3::IBStream* stream) {
  if (stream == nullptr) return std::nullopt;
  return StreamWrapper(stream);
}

CountResult StreamWrapper::Read(std::span<uint8_t> buffer) {
  if (stream == nullptr) return {0, ErrNilStream()};
  if (buffer.empty()) return {};
  const int32_t want = static_cast<int32_t>(std::min(buffer.size(), kMaxCall));
  int32_t got = 0;
  const vst3::tresult r = stream_read(stream, buffer.data(), want, &got);
  if (r != vst3::kResultOk) return {0, newStreamError("read", r)};
  // A count above what was asked would make callers index past the buffer.
  if (got < 0 || got > want) return {0, ErrInvalidLength()};
  return {got, {}};
}

CountResult StreamWrapper::Write(std::span<const uint8_t> buffer) {
  if (stream == nullptr) return {0, ErrNilStream()};
  if (buffer.empty()) return {};
  const int32_t want = static_cast<int32_t>(std::min(buffer.size(), kMaxCall));
  int32_t got = 0;
  const vst3::tresult r = stream_write(stream, buffer.data(), want, &got);
  if (r != vst3::kResultOk) return {0, newStreamError("write", r)};
  // A count above the request also ends here; WriteAll tells the two cases apart by the count.
  if (got != want) return {got, ErrShortWrite()};
  return {got, {}};
}

support::IOResult StreamWrapper::WriteAll(std::span<const uint8_t> buffer) {
  if (stream == nullptr) return {0, ErrNilStream()};
  size_t done = 0;
  while (done < buffer.size()) {
    const std::span<const uint8_t> rest = buffer.subspan(done);
    CountResult r = Write(rest);
    // A short write is normal here and the loop goes on with the rest. Of 100 bytes, a host that
    // takes 60 and then 40 needs two passes.
    if (r.err && !support::is(r.err, ErrShortWrite())) return {done, r.err};
    // Without progress the loop would never end.
    if (r.count == 0) return {done, ErrShortWrite()};
    // Adding such a count would move done past the buffer and make the next subspan invalid.
    if (r.count < 0 || static_cast<size_t>(r.count) > std::min(rest.size(), kMaxCall)) {
      return {done, ErrInvalidLength()};
    }
    done += static_cast<size_t>(r.count);
  }
  return {done, {}};
}

PosResult StreamWrapper::Seek(int64_t pos, int32_t mode) {
  if (stream == nullptr) return {0, ErrNilStream()};
  int64_t result = 0;
  const vst3::tresult r = stream_seek(stream, pos, mode, &result);
  if (r != vst3::kResultOk) return {0, newStreamError("seek", r)};
  return {result, {}};
}

PosResult StreamWrapper::Tell() {
  if (stream == nullptr) return {0, ErrNilStream()};
  int64_t pos = 0;
  const vst3::tresult r = stream_tell(stream, &pos);
  if (r != vst3::kResultOk) return {0, newStreamError("tell", r)};
  return {pos, {}};
}

BytesResult StreamWrapper::ReadAll() {
  if (stream == nullptr) return {{}, ErrNilStream()};

  // Measured path: from the current position (a host may hand a stream
  // positioned inside a larger file) to the end.
  bool measured = false;
  int64_t start = 0;
  int64_t length = 0;
  // Tell must come before the seek to the end, which loses the starting position.
  if (PosResult s = Tell(); !s.err) {
    if (PosResult e = Seek(0, SeekEnd); !e.err) {
      start = s.pos;
      // Both positions come from the host: a start of -1 and an end of INT64_MAX would overflow a
      // plain signed subtraction.
      if (__builtin_sub_overflow(e.pos, s.pos, &length)) return {{}, ErrInvalidLength()};
      if (length <= 0) {
        if (PosResult back = Seek(start, SeekSet); back.err) return {{}, back.err};
        return {};
      }
      // Checked before the allocation below, so a wrong length cannot ask for a huge buffer.
      if (length > MaxStreamSize) return {{}, ErrInvalidLength()};
      measured = !Seek(start, SeekSet).err;
    }
  }

  if (measured) {
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    size_t got = 0;
    // Reads may come back short: 10000 bytes can arrive as 4096, 4096 and 1808.
    while (got < bytes.size()) {
      CountResult r = Read(std::span<uint8_t>(bytes).subspan(got));
      if (r.err) return {{}, r.err};
      if (r.count == 0) break;
      got += static_cast<size_t>(r.count);
    }
    if (got < bytes.size()) {
      // The host reported more than it had: keep only what arrived.
      bytes.resize(got);
      bytes.shrink_to_fit();
    }
    return {std::move(bytes), {}};
  }

  // Chunked path, for streams that cannot tell or seek. Such a stream (a
  // pipe, a network source) may give fewer bytes than asked long before its
  // end, so only a read of 0 bytes ends it.
  std::vector<uint8_t> bytes;
  uint8_t chunk[readChunkSize];
  for (;;) {
    CountResult r = Read(chunk);
    if (r.err) return {{}, r.err};
    if (r.count == 0) break;
    // Tested before the insert, so the vector never grows beyond the limit.
    if (static_cast<int64_t>(bytes.size()) + r.count > MaxStreamSize) {
      return {{}, ErrInvalidLength()};
    }
    bytes.insert(bytes.end(), chunk, chunk + r.count);
  }
  return {std::move(bytes), {}};
}

support::IOResult StreamReader::read(std::span<uint8_t> buf) {
  // An empty buffer also gives a count of 0, which must not be taken for the end of the stream.
  if (buf.empty()) return {};
  CountResult r = w_.Read(buf);
  if (r.err) return {0, r.err};
  if (r.count == 0) return {0, support::ErrEOF()};
  return {static_cast<size_t>(r.count), {}};
}

support::IOResult StreamWriter::write(std::span<const uint8_t> buf) { return w_.WriteAll(buf); }

}  // namespace tarnic
