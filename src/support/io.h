// Byte sources and sinks for the state format and custom state blocks.
//
// Reader::read fills up to buf.size() bytes and returns how many it gave;
// at the end it returns 0 with ErrEOF. A short count is not an error.
// Writer::write either takes every byte or returns an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "support/error.h"

namespace support {

struct IOResult {
  size_t count = 0;
  Error err;
};

class Reader {
 public:
  virtual ~Reader() = default;
  virtual IOResult read(std::span<uint8_t> buf) = 0;
};

class Writer {
 public:
  virtual ~Writer() = default;
  virtual IOResult write(std::span<const uint8_t> buf) = 0;
};

// "EOF": a read at the very end. "unexpected EOF": the end came inside a
// value that needed more bytes.
const Error& ErrEOF();
const Error& ErrUnexpectedEOF();

// Reads exactly buf.size() bytes. Nothing read at the end gives ErrEOF;
// part of it gives ErrUnexpectedEOF; other errors pass through.
Error readFull(Reader& r, std::span<uint8_t> buf);

// Reads and drops n bytes; fewer available gives ErrUnexpectedEOF (or ErrEOF
// when none were). Uses a fixed stack buffer, never n bytes of memory.
Error discard(Reader& r, uint64_t n);

// Reads to the end (an ErrEOF ends it; other errors pass through).
Error readAll(Reader& r, std::vector<uint8_t>& out);

// Reads from a byte range it does not own.
class BytesReader final : public Reader {
 public:
  explicit BytesReader(std::span<const uint8_t> data) : data_(data) {}
  IOResult read(std::span<uint8_t> buf) override;
  size_t remaining() const { return data_.size() - pos_; }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// Appends to a growing byte vector.
class BytesWriter final : public Writer {
 public:
  IOResult write(std::span<const uint8_t> buf) override;
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Gives at most `limit` bytes of the underlying reader, then ErrEOF; an
// underlying end before the limit is ErrUnexpectedEOF.
class LimitedReader final : public Reader {
 public:
  LimitedReader(Reader& inner, uint64_t limit) : inner_(inner), left_(limit) {}
  IOResult read(std::span<uint8_t> buf) override;
  uint64_t left() const { return left_; }

 private:
  Reader& inner_;
  uint64_t left_;
};

// Little-endian fixed-size values.
Error writeU32(Writer& w, uint32_t v);
Error writeU64(Writer& w, uint64_t v);
Error writeF64(Writer& w, double v);
Error writeF32(Writer& w, float v);
Error readU32(Reader& r, uint32_t& v);
Error readU64(Reader& r, uint64_t& v);
Error readF64(Reader& r, double& v);
Error readF32(Reader& r, float& v);

}  // namespace support
