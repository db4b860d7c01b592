/*
 * Moves bytes through the Reader and Writer interfaces. readFull, discard and readAll call read
 * repeatedly, since one call may give less than asked, until they are satisfied, the source ends
 * or an error comes. The classes below them read from memory, append to memory or cap another
 * reader. The fixed-size value functions hand a number's own memory to a writer, or fill it
 * through readFull.
 */
#include "support/io.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace support {

const Error& ErrEOF() {
  static const Error e = newError("EOF");
  return e;
}

const Error& ErrUnexpectedEOF() {
  static const Error e = newError("unexpected EOF");
  return e;
}

Error readFull(Reader& r, std::span<uint8_t> buf) {
  size_t got = 0;
  while (got < buf.size()) {
    IOResult res = r.read(buf.subspan(got));
    got += res.count;
    if (res.err) {
      // A read may give its last bytes together with an error; once the buffer is full that error
      // is dropped.
      if (got >= buf.size()) return Error();
      if (is(res.err, ErrEOF())) return got == 0 ? ErrEOF() : ErrUnexpectedEOF();
      return res.err;
    }
    if (res.count == 0) {
      // A source that gives nothing without an error would spin forever.
      return got == 0 ? ErrEOF() : ErrUnexpectedEOF();
    }
  }
  return Error();
}

Error discard(Reader& r, uint64_t n) {
  uint8_t chunk[4096];
  uint64_t done = 0;
  while (done < n) {
    // With n = 5000 and a reader that fills its buffer, this asks for 4096 bytes and then 904.
    size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof chunk, n - done));
    IOResult res = r.read(std::span<uint8_t>(chunk, want));
    done += res.count;
    if (res.err) {
      if (done >= n) return Error();
      if (is(res.err, ErrEOF())) return done == 0 ? ErrEOF() : ErrUnexpectedEOF();
      return res.err;
    }
    if (res.count == 0) return done == 0 ? ErrEOF() : ErrUnexpectedEOF();
  }
  return Error();
}

Error readAll(Reader& r, std::vector<uint8_t>& out) {
  uint8_t chunk[4096];
  for (;;) {
    IOResult res = r.read(std::span<uint8_t>(chunk, sizeof chunk));
    // Appended before the error check, so bytes that come along with an error are kept.
    out.insert(out.end(), chunk, chunk + res.count);
    if (res.err) return is(res.err, ErrEOF()) ? Error() : res.err;
    if (res.count == 0) return Error();
  }
}

IOResult BytesReader::read(std::span<uint8_t> buf) {
  if (buf.empty()) return {};
  if (pos_ >= data_.size()) return {0, ErrEOF()};
  size_t n = std::min(buf.size(), data_.size() - pos_);
  std::memcpy(buf.data(), data_.data() + pos_, n);
  pos_ += n;
  return {n, Error()};
}

IOResult BytesWriter::write(std::span<const uint8_t> buf) {
  bytes_.insert(bytes_.end(), buf.begin(), buf.end());
  return {buf.size(), Error()};
}

IOResult LimitedReader::read(std::span<uint8_t> buf) {
  if (buf.empty()) return {};
  if (left_ == 0) return {0, ErrEOF()};
  // The cast loses nothing: left_ is below buf.size() here, so it fits a size_t.
  if (buf.size() > left_) buf = buf.first(static_cast<size_t>(left_));
  IOResult res = inner_.read(buf);
  // The min keeps the unsigned left_ from wrapping below zero should the inner reader report more
  // than it was asked for.
  left_ -= std::min<uint64_t>(left_, res.count);
  // The source ending before the limit is a short payload, not its end: a
  // reader that stops at EOF must not take it for a complete one.
  if (left_ > 0 && is(res.err, ErrEOF())) res.err = ErrUnexpectedEOF();
  return res;
}

namespace {

// The value functions copy memory as it stands, so the bytes are little-endian only on such a
// machine.
static_assert(std::endian::native == std::endian::little, "x86-64 only");

Error writeRaw(Writer& w, const void* p, size_t n) {
  IOResult res = w.write(std::span<const uint8_t>(static_cast<const uint8_t*>(p), n));
  if (res.err) return res.err;
  return Error();
}

Error readRaw(Reader& r, void* p, size_t n) {
  return readFull(r, std::span<uint8_t>(static_cast<uint8_t*>(p), n));
}

}  // namespace

Error writeU32(Writer& w, uint32_t v) { return writeRaw(w, &v, 4); }
Error writeU64(Writer& w, uint64_t v) { return writeRaw(w, &v, 8); }
Error writeF64(Writer& w, double v) { return writeRaw(w, &v, 8); }
Error writeF32(Writer& w, float v) { return writeRaw(w, &v, 4); }
Error readU32(Reader& r, uint32_t& v) { return readRaw(r, &v, 4); }
Error readU64(Reader& r, uint64_t& v) { return readRaw(r, &v, 8); }
Error readF64(Reader& r, double& v) { return readRaw(r, &v, 8); }
Error readF32(Reader& r, float& v) { return readRaw(r, &v, 4); }

}  // namespace support
