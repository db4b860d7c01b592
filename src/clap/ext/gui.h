// Our declarations of "clap.gui": the plug-in's editor and the host's side
// of it.
//
// Contract. Every plug-in gui function runs on the main thread; the host's
// are thread-safe. On Linux the api is WINDOW_API_X11, sizes are physical
// pixels (so set_scale applies), and an embedded editor puts its own child
// window into window.x11 (XEmbed). Embedded sequence:
//   is_api_supported("x11", false) -> create("x11", false) -> set_scale
//   -> can_resize -> get_size (or set_size) -> set_parent -> show
//   -> hide / show ... -> destroy.
// get_size and the rest only after create; set_parent only embedded,
// set_transient and suggest_title only floating. hide keeps resources. The
// editor gets no event loop of its own: timer-support and posix-fd-support.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_GUI[] = "clap.gui";

inline constexpr char WINDOW_API_X11[] = "x11";
inline constexpr char WINDOW_API_WAYLAND[] = "wayland";  // floating only
inline constexpr char WINDOW_API_WIN32[] = "win32";
inline constexpr char WINDOW_API_COCOA[] = "cocoa";
inline constexpr char WINDOW_API_UIKIT[] = "uikit";

struct window {
  const char* api;  // WINDOW_API_*
  union {
    clap::xwnd x11;  // first, so that {api, {xid}} fills it
    clap::nsview cocoa;
    clap::uiview uikit;
    clap::hwnd win32;
    void* ptr;
  };
};

struct gui_resize_hints {
  bool can_resize_horizontally;
  bool can_resize_vertically;
  bool preserve_aspect_ratio;  // only when both of the above
  uint32_t aspect_ratio_width;
  uint32_t aspect_ratio_height;
};

struct plugin_gui {
  bool (*is_api_supported)(const clap::plugin* plugin, const char* api, bool is_floating);
  // *api gets a pointer to one of the constant api texts, not a copy.
  bool (*get_preferred_api)(const clap::plugin* plugin, const char** api, bool* is_floating);
  // Allocates; nothing is visible until show.
  bool (*create)(const clap::plugin* plugin, const char* api, bool is_floating);
  void (*destroy)(const clap::plugin* plugin);
  // 2.0 is 200 %; false when ignored.
  bool (*set_scale)(const clap::plugin* plugin, double scale);
  bool (*get_size)(const clap::plugin* plugin, uint32_t* width, uint32_t* height);
  bool (*can_resize)(const clap::plugin* plugin);
  bool (*get_resize_hints)(const clap::plugin* plugin, clap::gui_resize_hints* hints);
  // The nearest usable size, without resizing.
  bool (*adjust_size)(const clap::plugin* plugin, uint32_t* width, uint32_t* height);
  bool (*set_size)(const clap::plugin* plugin, uint32_t width, uint32_t height);
  bool (*set_parent)(const clap::plugin* plugin, const clap::window* window);
  bool (*set_transient)(const clap::plugin* plugin, const clap::window* window);
  void (*suggest_title)(const clap::plugin* plugin, const char* title);
  bool (*show)(const clap::plugin* plugin);
  bool (*hide)(const clap::plugin* plugin);
};

struct host_gui {
  void (*resize_hints_changed)(const clap::host* host);
  // True: accepted, and no set_size follows (from another thread: queued).
  bool (*request_resize)(const clap::host* host, uint32_t width, uint32_t height);
  bool (*request_show)(const clap::host* host);
  bool (*request_hide)(const clap::host* host);
  // A floating window was closed; with was_destroyed the host calls destroy.
  void (*closed)(const clap::host* host, bool was_destroyed);
};

}  // namespace clap
