// Load of arbitrary bytes: the first byte picks the manager (bit 0: a custom
// loader; bit 1: the loader fails after reading; bits 2-7: its read size).
// A failed load must leave every parameter as it was; a successful one
// leaves finite values in [0, 1] that survive a Save/Load round trip.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/param/builder.h"
#include "framework/state/manager.h"

namespace {

struct Params {
  param::Registry reg;
  std::vector<std::unique_ptr<param::Parameter>> owned;
  Params() {
    const uint32_t ids[] = {0, 1, 2, 3, 4, 5, 0xFFFFFFFF};
    for (uint32_t id : ids) {
      owned.push_back(param::New(id, "p").Range(0, 100).Default(id % 100).Build());
      (void)reg.Add(owned.back().get());
    }
  }
  std::vector<uint64_t> bits() const {
    std::vector<uint64_t> out;
    for (const auto& p : owned) out.push_back(std::bit_cast<uint64_t>(p->GetNormalized()));
    return out;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  std::span<const uint8_t> stream(data + 1, size - 1);

  Params params;
  state::Manager m(&params.reg);
  const size_t chunk = (mode >> 2) + 1;
  const bool fail = mode & 2;
  if (mode & 1) {
    m.SetCustomLoadFunc([&](support::Reader& r) -> support::Error {
      uint8_t buf[64];
      for (;;) {
        support::IOResult res = r.read(std::span<uint8_t>(buf, chunk));
        if (res.err || res.count == 0) break;
      }
      if (fail) return support::newError("rejected");
      return {};
    });
  }

  std::vector<uint64_t> before = params.bits();
  support::BytesReader r(stream);
  support::Error err = m.Load(r);
  if (err && !support::is(err, state::ErrNoCustomLoader())) {
    if (params.bits() != before) std::abort();
    return 0;
  }
  for (const auto& p : params.owned) {
    double v = p->GetNormalized();
    if (!(v >= 0 && v <= 1)) std::abort();
  }
  support::BytesWriter w;
  if (m.Save(w)) std::abort();
  std::vector<uint64_t> saved = params.bits();
  state::Manager plain(&params.reg);
  support::BytesReader again(w.bytes());
  if (plain.Load(again) || params.bits() != saved) std::abort();
  return 0;
}
