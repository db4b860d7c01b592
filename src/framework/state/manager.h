// Writes and reads a processor's persistent state: magic "TARNIC", version,
// every registered parameter's normalised value, then an optional custom
// block the effect writes and reads itself. Little-endian. Main thread;
// allocates. Holds no state between calls.
//
// Load either applies a whole valid state or returns an error and changes no
// parameter (a custom loader may already have replaced its own state); the
// one exception is ErrNoCustomLoader, returned after applying them. It
// reads only the bytes it needs, and custom data is handed to the loader
// through a reader limited to the declared length, never buffered whole.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "framework/param/registry.h"
#include "support/error.h"
#include "support/io.h"

namespace state {

inline constexpr uint32_t kFormatVersion = 2;
inline constexpr uint64_t kMaxCustomLength = 64ull << 20;

const support::Error& ErrNilRegistry();
const support::Error& ErrInvalidFormat();
const support::Error& ErrUnsupportedVersion();
const support::Error& ErrNoCustomLoader();

using CustomSaveFunc = std::function<support::Error(support::Writer&)>;
using CustomLoadFunc = std::function<support::Error(support::Reader&)>;

class Manager {
 public:
  explicit Manager(param::Registry* registry) : registry_(registry) {}

  void SetCustomSaveFunc(CustomSaveFunc fn) { customSave_ = std::move(fn); }
  void SetCustomLoadFunc(CustomLoadFunc fn) { customLoad_ = std::move(fn); }

  // Version 2. On failure the sink keeps what was already written.
  support::Error Save(support::Writer& w) const;
  // Versions 1 and 2. ErrNoCustomLoader still applies the parameters.
  support::Error Load(support::Reader& r) const;

 private:
  support::Error loadCustom(support::Reader& r, uint32_t version) const;

  param::Registry* registry_;
  CustomSaveFunc customSave_;
  CustomLoadFunc customLoad_;
};

inline Manager NewManager(param::Registry* registry) { return Manager(registry); }

}  // namespace state
