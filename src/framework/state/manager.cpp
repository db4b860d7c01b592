/*
 * Saves by streaming straight to the writer and loads in two phases, so that a bad stream is found
 * before a parameter is touched. Load checks the header, collects parameter and value pairs in a
 * pending list, lets loadCustom consume the custom block, and only then applies the list. Errors
 * are wrapped with context around the shared error objects, which callers can still recognise
 * through support::is. Save and Load must agree on field order and widths, since the stream
 * carries no field tags.
 */
#include "framework/state/manager.h"

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "support/format.h"

namespace state {

namespace {

constexpr uint8_t kMagic[6] = {'T', 'A', 'R', 'N', 'I', 'C'};

support::Error writeBytes(support::Writer& w, std::span<const uint8_t> bytes) {
  return w.write(bytes).err;
}

// Reads to the end of the stream in fixed chunks.
support::Error discardRest(support::Reader& r) {
  uint8_t chunk[4096];
  for (;;) {
    support::IOResult res = r.read(std::span<uint8_t>(chunk, sizeof chunk));
    // End of stream is the expected way out here and counts as success; other errors are passed
    // on.
    if (res.err) return support::is(res.err, support::ErrEOF()) ? support::Error() : res.err;
    // A read that gives no bytes and no error also ends the loop, which could otherwise spin
    // forever.
    if (res.count == 0) return {};
  }
}

}  // namespace

const support::Error& ErrNilRegistry() {
  // The function-local static is built on the first call and shared by later ones.
  static const support::Error e = support::newError("state manager requires a parameter registry");
  return e;
}
const support::Error& ErrInvalidFormat() {
  static const support::Error e = support::newError("invalid state format");
  return e;
}
const support::Error& ErrUnsupportedVersion() {
  static const support::Error e = support::newError("unsupported state version");
  return e;
}
const support::Error& ErrNoCustomLoader() {
  static const support::Error e =
      support::newError("state contains custom data but no custom load function is registered");
  return e;
}

support::Error Manager::Save(support::Writer& w) const {
  if (!registry_) return ErrNilRegistry();
  std::vector<param::Parameter*> params = registry_->All();

  if (auto err = writeBytes(w, kMagic)) return support::errorf("write state header: %w", err);
  if (auto err = support::writeU32(w, kFormatVersion)) {
    return support::errorf("write state version: %w", err);
  }
  // Load reads the count as a signed 32-bit number, so a larger one could not be read back.
  if (params.size() > static_cast<size_t>(INT32_MAX)) {
    return support::errorf("%w: %d parameters exceed the format limit", ErrInvalidFormat(),
                           params.size());
  }
  if (auto err = support::writeU32(w, static_cast<uint32_t>(params.size()))) {
    return support::errorf("write parameter count: %w", err);
  }
  for (param::Parameter* p : params) {
    if (auto err = support::writeU32(w, p->ID)) {
      return support::errorf("write parameter %d id: %w", p->ID, err);
    }
    if (auto err = support::writeF64(w, p->GetNormalized())) {
      return support::errorf("write parameter %d value: %w", p->ID, err);
    }
  }

  if (!customSave_) {
    if (auto err = support::writeU32(w, 0)) {
      return support::errorf("write custom state marker: %w", err);
    }
    return {};
  }
  // The custom data is buffered first because its length is written ahead of it. A failing save
  // function therefore leaves no marker in the sink, though the parameters are already there.
  support::BytesWriter custom;
  if (auto err = customSave_(custom)) return support::errorf("save custom state: %w", err);
  if (auto err = support::writeU32(w, 1)) {
    return support::errorf("write custom state marker: %w", err);
  }
  if (auto err = support::writeU64(w, custom.bytes().size())) {
    return support::errorf("write custom state length: %w", err);
  }
  if (auto err = writeBytes(w, custom.bytes())) {
    return support::errorf("write custom state: %w", err);
  }
  return {};
}

support::Error Manager::Load(support::Reader& r) const {
  if (!registry_) return ErrNilRegistry();

  uint8_t magic[6];
  if (auto err = support::readFull(r, magic)) return support::errorf("read state header: %w", err);
  if (std::memcmp(magic, kMagic, sizeof magic) != 0) {
    return support::errorf("%w: bad magic header", ErrInvalidFormat());
  }
  uint32_t version = 0;
  if (auto err = support::readU32(r, version)) {
    return support::errorf("read state version: %w", err);
  }
  if (version == 0 || version > kFormatVersion) {
    return support::errorf("%w: %d (supported: 1..%d)", ErrUnsupportedVersion(), version,
                           kFormatVersion);
  }
  uint32_t rawCount = 0;
  if (auto err = support::readU32(r, rawCount)) {
    return support::errorf("read parameter count: %w", err);
  }
  // Counts above INT32_MAX turn negative in this cast, for example 0xFFFFFFFF becomes -1, and are
  // refused below.
  auto count = static_cast<int32_t>(rawCount);
  if (count < 0) {
    return support::errorf("%w: negative parameter count %d", ErrInvalidFormat(), count);
  }

  // Grows with the entries actually read, never with the claimed count.
  std::vector<std::pair<param::Parameter*, double>> pending;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    double value = 0;
    if (auto err = support::readU32(r, id)) return support::errorf("read parameter id: %w", err);
    if (auto err = support::readF64(r, value)) {
      return support::errorf("read parameter %d value: %w", id, err);
    }
    // The value of an unknown id has been read by now, so skipping the entry keeps the stream
    // aligned on the next one. States that hold parameters this registry lacks therefore still
    // load.
    if (param::Parameter* p = registry_->Get(id)) pending.emplace_back(p, value);
  }

  support::Error custom = loadCustom(r, version);
  // A missing loader is remembered rather than returned at once, so the parameters below are still
  // applied and the caller still hears of it.
  if (custom && !support::is(custom, ErrNoCustomLoader())) return custom;

  // Values go in stream order, so when an id occurs twice its last value stands.
  for (auto& [p, value] : pending) p->SetNormalized(value);
  return custom;
}

support::Error Manager::loadCustom(support::Reader& r, uint32_t version) const {
  uint32_t marker = 0;
  if (auto err = support::readU32(r, marker)) {
    return support::errorf("read custom state marker: %w", err);
  }
  if (marker == 0) return {};

  // Version 1 has no length field: the loader gets the unlimited reader, and without a loader
  // everything up to the end of the stream is consumed.
  if (version == 1) {
    if (customLoad_) {
      if (auto err = customLoad_(r)) return support::errorf("load custom state: %w", err);
      return {};
    }
    if (auto err = discardRest(r)) return support::errorf("skip custom state: %w", err);
    return ErrNoCustomLoader();
  }

  uint64_t length = 0;
  if (auto err = support::readU64(r, length)) {
    return support::errorf("read custom state length: %w", err);
  }
  // The limit is 64 << 20, or 67108864 bytes; exactly that many still pass.
  if (length > kMaxCustomLength) {
    return support::errorf("%w: custom state length %d exceeds limit %d", ErrInvalidFormat(),
                           length, kMaxCustomLength);
  }
  if (!customLoad_) {
    // Skipping just the declared length leaves the reader at the end of the block, so data after
    // it stays readable.
    if (auto err = support::discard(r, length)) {
      return support::errorf("skip custom state: %w", err);
    }
    return ErrNoCustomLoader();
  }
  support::LimitedReader limited(r, length);
  if (auto err = customLoad_(limited)) return support::errorf("load custom state: %w", err);
  // A loader may stop early: if 100 bytes are declared and it reads 60, the other 40 are discarded
  // here, leaving the outer reader at the block's end.
  if (auto err = support::discard(limited, limited.left())) {
    return support::errorf("skip trailing custom state: %w", err);
  }
  return {};
}

}  // namespace state
