// In-memory CLAP streams for state save and load, with the short transfers
// and failures a real host's streams may produce, so that a plug-in's loops
// are exercised.
//
// ClapOutStream collects what write gives it; ClapInStream hands out fixed
// bytes. Each takes at most `chunk` bytes per call (0: no limit) and, with
// a failure point, answers -1 once that many bytes have moved. One thread at
// a time; valid while the object lives.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "clap/stream.h"

namespace host {

struct ClapStreamLimits {
  uint64_t chunk = 0;
  uint64_t failAt = std::numeric_limits<uint64_t>::max();
};

class ClapOutStream {
 public:
  explicit ClapOutStream(ClapStreamLimits limits = {});
  ClapOutStream(const ClapOutStream&) = delete;
  ClapOutStream& operator=(const ClapOutStream&) = delete;

  const clap::ostream* stream() const { return &stream_; }
  const std::vector<uint8_t>& data() const { return data_; }
  uint32_t calls() const { return calls_; }

 private:
  static int64_t write(const clap::ostream* stream, const void* buffer, uint64_t size);

  ClapStreamLimits limits_;
  std::vector<uint8_t> data_;
  uint32_t calls_ = 0;
  clap::ostream stream_;
};

class ClapInStream {
 public:
  explicit ClapInStream(std::span<const uint8_t> contents, ClapStreamLimits limits = {});
  ClapInStream(const ClapInStream&) = delete;
  ClapInStream& operator=(const ClapInStream&) = delete;

  const clap::istream* stream() const { return &stream_; }
  uint64_t position() const { return pos_; }
  uint32_t calls() const { return calls_; }

 private:
  static int64_t read(const clap::istream* stream, void* buffer, uint64_t size);

  std::vector<uint8_t> data_;
  ClapStreamLimits limits_;
  uint64_t pos_ = 0;
  uint32_t calls_ = 0;
  clap::istream stream_;
};

}  // namespace host
