// Our own declarations of the CLAP plug-in interface, version 1.2.10, as it
// is on Linux x86-64: the scalars, the version record and the sizes and ids
// every other record uses.
//
// Contract: plain C-layout data, no behaviour beyond the two helpers below.
// There are no vtables and no reference counts: every object is a record of
// data and function pointers, and each function takes the object (for an
// extension table: the plug-in or host record) as its first argument. The
// side that made an object owns it; the other side never frees or writes
// it. Constants carry the fixed width of the field that holds them, never an
// enum type. Texts are NUL-terminated UTF-8. Layouts are pinned in
// clap_layout_checks.cpp, values and id texts in clap_constant_checks.cpp.
//
// Names follow the published ones with their prefix turned into the
// namespace (clap_plugin_t is clap::plugin, CLAP_EXT_PARAMS is
// clap::EXT_PARAMS), so a record reads against the ABI facts line by line;
// the log severities are the one exception (clap/ext/log.h).
// Inside the records types are written qualified (clap::id) because several
// fields share a type's name.
#pragma once

#include <cstdint>

namespace clap {

using id = uint32_t;
using process_status = int32_t;
using beattime = int64_t;  // beats * BEATTIME_FACTOR, rounded
using sectime = int64_t;   // seconds * SECTIME_FACTOR, rounded
using param_info_flags = uint32_t;
using param_rescan_flags = uint32_t;
using param_clear_flags = uint32_t;
using posix_fd_flags = uint32_t;
using log_severity = int32_t;
using xwnd = unsigned long;  // an X11 Window id
using hwnd = void*;
using nsview = void*;
using uiview = void*;

struct version {
  uint32_t major;
  uint32_t minor;
  uint32_t revision;
};

inline constexpr uint32_t VERSION_MAJOR = 1;
inline constexpr uint32_t VERSION_MINOR = 2;
inline constexpr uint32_t VERSION_REVISION = 10;
// The release these declarations describe; each side fills in the version
// it was built with.
inline constexpr version VERSION = {VERSION_MAJOR, VERSION_MINOR, VERSION_REVISION};

// 0.x were pre-release and are refused; every 1.x talks to every 1.y.
constexpr bool versionIsCompatible(const version& v) { return v.major >= 1; }

// Capacities of the fixed text arrays, NUL included.
inline constexpr uint32_t NAME_SIZE = 256;
inline constexpr uint32_t PATH_SIZE = 1024;

// "No id" wherever an id field may be empty (in-place pair, cookie lookups).
inline constexpr clap::id INVALID_ID = UINT32_MAX;
inline constexpr uint16_t CORE_EVENT_SPACE_ID = 0;

inline constexpr int64_t BEATTIME_FACTOR = int64_t{1} << 31;
inline constexpr int64_t SECTIME_FACTOR = int64_t{1} << 31;

// Id strings (factories, extensions, window apis) are compared by content:
// the other side's pointer is never the same as ours. Null matches nothing.
constexpr bool idIs(const char* text, const char* known) {
  if (text == nullptr || known == nullptr) return false;
  while (*text != 0 && *text == *known) {
    ++text;
    ++known;
  }
  return *text == *known;
}

}  // namespace clap
