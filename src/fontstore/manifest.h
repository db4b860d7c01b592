// The font manifest: one line per font asset of the plug-in family (its
// SHA-256, size, path in the font store and path where it is staged in a
// plug-in's source tree). Nothing in the editor consults it.
//
// ParseManifest is pure and may run on any thread. Manifest() parses the
// built-in text on its first call (thread-safe, once per process) and raises
// a failure as a fatal error (an exception) at that call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace fontstore {

struct Entry {
  std::string SHA256;  // 64 characters, not otherwise checked
  int64_t Size = 0;    // bytes
  std::string Store;
  std::string Staged;

  bool operator==(const Entry&) const = default;
};

// Every manifest error wraps this; size errors also wrap ErrSyntax or ErrRange.
const support::Error& ErrManifestLine();
const support::Error& ErrSyntax();
const support::Error& ErrRange();

struct ManifestResult {
  std::vector<Entry> Entries;  // in line order; empty on error
  support::Error Err;
};

// Lines numbered from 1; blank lines and lines starting with "#" (after
// trimming) are skipped; the first bad line fails the whole text.
ManifestResult ParseManifest(std::string_view text);

// The built-in manifest text and its entries.
std::string_view ManifestText();
const std::vector<Entry>& Manifest();

}  // namespace fontstore
