// The manifest parser on arbitrary text: no crash; a parsed text gives
// entries of four blank-free fields with a 64-byte checksum, and writing
// them out again parses to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fontstore/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fontstore::ManifestResult r = fontstore::ParseManifest(text);
  if (r.Err) {
    if (!r.Entries.empty() || r.Err.message().rfind("fontstore: manifest line ", 0) != 0) {
      std::abort();
    }
    return 0;
  }
  std::string again;
  for (const fontstore::Entry& e : r.Entries) {
    if (e.SHA256.size() != 64 || e.Store.empty() || e.Staged.empty()) std::abort();
    again += e.SHA256 + " " + std::to_string(e.Size) + " " + e.Store + " " + e.Staged + "\n";
  }
  fontstore::ManifestResult back = fontstore::ParseManifest(again);
  if (back.Err || back.Entries != r.Entries) std::abort();
  return 0;
}
