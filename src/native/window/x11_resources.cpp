// The desktop's scale from the X server's resource database: the
// RESOURCE_MANAGER string on the root window, as desktops set it, read on
// the window's own connection.
#include <xcb/xcb.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <system_error>

#include "native/window.h"
#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"

namespace native {

namespace {

constexpr std::string_view kDPIKey = "Xft.dpi:";
constexpr double kBaseDPI = 96;
// In 32-bit units; desktops write a few kilobytes at most.
constexpr uint32_t kMaxResourceWords = 1 << 18;

bool blank(char c) { return c == ' ' || c == '\t'; }

// The number a value holds, or 0 when it is not exactly one finite positive
// number between optional blanks.
double dpiValue(std::string_view v) {
  size_t b = 0;
  while (b < v.size() && blank(v[b])) ++b;
  size_t e = v.size();
  while (e > b && blank(v[e - 1])) --e;
  if (b == e) return 0;
  double dpi = 0;
  const char* first = v.data() + b;
  const char* last = v.data() + e;
  const auto [end, ec] = std::from_chars(first, last, dpi);
  if (ec != std::errc() || end != last) return 0;
  if (!std::isfinite(dpi) || !(dpi > 0)) return 0;
  return dpi;
}

}  // namespace

double DesktopScaleFromResources(std::string_view resources) {
  // The database keeps the last of repeated entries; so do we.
  double dpi = -1;
  size_t pos = 0;
  while (pos <= resources.size()) {
    size_t nl = resources.find('\n', pos);
    if (nl == std::string_view::npos) nl = resources.size();
    const std::string_view line = resources.substr(pos, nl - pos);
    if (line.starts_with(kDPIKey)) dpi = dpiValue(line.substr(kDPIKey.size()));
    pos = nl + 1;
  }
  return dpi > 0 ? dpi / kBaseDPI : 1;
}

void x11Window::readDesktopScale() {
  xcb_connection_t* c = d_->conn;
  const auto cookie = xcb_get_property(c, 0, d_->screen->root, XCB_ATOM_RESOURCE_MANAGER,
                                       XCB_ATOM_STRING, 0, kMaxResourceWords);
  xcbPtr<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, nullptr));
  desktopScale_ = 1;
  if (!r || r->format != 8 || r->type != XCB_ATOM_STRING) return;
  const int n = xcb_get_property_value_length(r.get());
  if (n <= 0) return;
  desktopScale_ = DesktopScaleFromResources(
      {static_cast<const char*>(xcb_get_property_value(r.get())), static_cast<size_t>(n)});
}

}  // namespace native
