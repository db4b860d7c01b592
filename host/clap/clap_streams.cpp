#include "host/clap/clap_streams.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// How many bytes one call moves when it asks for `size` after `moved` bytes
// so far and `available` are there to move: -1 once the failure point is
// reached, else at most the chunk, and never beyond the failure point.
int64_t allowance(const ClapStreamLimits& limits, uint64_t moved, uint64_t size,
                  uint64_t available) {
  if (size > 0 && moved >= limits.failAt) return -1;
  uint64_t n = std::min(size, available);
  if (limits.chunk > 0) n = std::min(n, limits.chunk);
  n = std::min(n, limits.failAt - moved);
  // The result is signed; no real state comes near this.
  n = std::min<uint64_t>(n, INT64_MAX);
  return static_cast<int64_t>(n);
}

}  // namespace

ClapOutStream::ClapOutStream(ClapStreamLimits limits) : limits_(limits) {
  stream_.ctx = this;
  stream_.write = write;
}

int64_t ClapOutStream::write(const clap::ostream* stream, const void* buffer, uint64_t size) {
  if (stream == nullptr) return -1;
  auto& self = *static_cast<ClapOutStream*>(stream->ctx);
  ++self.calls_;
  if (buffer == nullptr && size > 0) return -1;
  const int64_t n = allowance(self.limits_, self.data_.size(), size, size);
  if (n > 0) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    self.data_.insert(self.data_.end(), bytes, bytes + n);
  }
  return n;
}

ClapInStream::ClapInStream(std::span<const uint8_t> contents, ClapStreamLimits limits)
    : data_(contents.begin(), contents.end()), limits_(limits) {
  stream_.ctx = this;
  stream_.read = read;
}

int64_t ClapInStream::read(const clap::istream* stream, void* buffer, uint64_t size) {
  if (stream == nullptr) return -1;
  auto& self = *static_cast<ClapInStream*>(stream->ctx);
  ++self.calls_;
  if (buffer == nullptr && size > 0) return -1;
  // 0 at the end of the contents.
  const int64_t n = allowance(self.limits_, self.pos_, size, self.data_.size() - self.pos_);
  if (n > 0) {
    std::memcpy(buffer, self.data_.data() + self.pos_, static_cast<size_t>(n));
    self.pos_ += static_cast<uint64_t>(n);
  }
  return n;
}

}  // namespace host
