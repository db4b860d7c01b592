// Opening the child window: connection, the parent's screen, visual and
// pixel format, the keyboard mapping, the atoms, then the window itself.
#include <xcb/xcb.h>

#include <array>
#include <string_view>

#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"
#include "support/format.h"

namespace native {

namespace {

// CreateWindow's event masks (KeyPress ... FocusChange, and the subset
// without keys, crossing and plain motion).
constexpr uint32_t kEventsWithInput = 0x22A07F;
constexpr uint32_t kEventsWithoutInput = 0x22A00C;

const support::Error& errNoID() {
  static const support::Error e = support::newError("native: X11 resource ids exhausted");
  return e;
}

// Fills the display's visual, visual id and depth from the connection setup, without a round trip.
// They are assigned together after the last check, so a failed search leaves the display as it
// was.
support::Error findVisual(x11Display& d, const xcb_screen_t* screen, uint8_t depth,
                          xcb_visualid_t visualID) {
  const xcb_setup_t* setup = xcb_get_setup(d.conn);
  for (auto di = xcb_screen_allowed_depths_iterator(screen); di.rem; xcb_depth_next(&di)) {
    if (di.data->depth != depth) continue;
    for (auto vi = xcb_depth_visuals_iterator(di.data); vi.rem; xcb_visualtype_next(&vi)) {
      const xcb_visualtype_t* v = vi.data;
      if (v->visual_id != visualID) continue;
      if (v->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return support::newError("native: X11 visual is not TrueColor");
      Visual vis;
      vis.Depth = depth;
      vis.Red = v->red_mask;
      vis.Green = v->green_mask;
      vis.Blue = v->blue_mask;
      // This is the byte order the server expects for image data, which can differ from the order
      // of the machine running this code.
      vis.MSBFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
      // Bits per pixel cannot be derived from the depth: depth 24 is commonly stored in 32 bits. A
      // value still zero after the loop means that the server listed no format for this depth.
      for (auto fi = xcb_setup_pixmap_formats_iterator(setup); fi.rem; xcb_format_next(&fi)) {
        if (fi.data->depth != depth) continue;
        vis.BitsPerPixel = fi.data->bits_per_pixel;
        vis.ScanlinePad = fi.data->scanline_pad;
      }
      if (vis.BitsPerPixel == 0) return support::newError("native: X11 depth has no pixmap format");
      d.visual = vis;
      d.visualID = visualID;
      d.depth = depth;
      return {};
    }
  }
  return support::newError("native: X11 parent visual not found");
}

void internAtoms(x11Display& d) {
  static constexpr std::array<std::string_view, 5> names = {"_XEMBED", "_XEMBED_INFO", "CLIPBOARD",
                                                            "UTF8_STRING", "TARNIC_NATIVE_PASTE"};
  std::array<xcb_intern_atom_cookie_t, 5> cookies;
  // The requests all go out before the first reply is awaited, so the names cost about one round
  // trip together instead of one each.
  for (size_t i = 0; i < names.size(); ++i)
    cookies[i] =
        xcb_intern_atom(d.conn, 0, static_cast<uint16_t>(names[i].size()), names[i].data());
  // The slots stand in the same order as the names, since the loop below pairs them by index. A
  // name without a reply leaves its atom 0.
  std::array<xcb_atom_t*, 5> slots = {&d.atoms.embed, &d.atoms.embedInfo, &d.atoms.clipboard,
                                      &d.atoms.utf8, &d.atoms.paste};
  for (size_t i = 0; i < names.size(); ++i) {
    xcb_generic_error_t* raw = nullptr;
    xcbPtr<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(d.conn, cookies[i], &raw));
    xcbPtr<xcb_generic_error_t> err(raw);
    *slots[i] = r ? r->atom : 0;
  }
  d.atoms.wmName = XCB_ATOM_WM_NAME;
}

}  // namespace

// The display owns the connection and moves into the window, so an early return after that point
// destroys the window, which disconnects through close(). The sink is held by reference only.
std::pair<std::unique_ptr<backend>, support::Error> openX11(uint32_t parent, const Options& options,
                                                            eventSink& sink) {
  auto d = std::make_unique<x11Display>();
  support::Error err;
  int screen = 0;
  d->conn = connectX11(&screen, err);
  if (!d->conn) return {nullptr, err};
  auto w = std::make_unique<x11Window>(std::move(d), sink, options.Input);
  if (support::Error e = w->openChild(parent, options)) return {nullptr, e};
  return {std::move(w), support::Error()};
}

// The steps depend on each other: the parent's geometry gives the screen, the depth and visual
// give the pixel format, and only then can the child be created. The window's size stays 0 by 0
// until everything has succeeded.
support::Error x11Window::openChild(xcb_window_t parent, const Options& options) {
  xcb_connection_t* c = d_->conn;
  // Both requests are sent before either reply is read, which saves a round trip. A parent that no
  // longer exists shows up as a missing reply.
  auto ac = xcb_get_window_attributes(c, parent);
  auto gcook = xcb_get_geometry(c, parent);
  xcbPtr<xcb_get_window_attributes_reply_t> attrs(xcb_get_window_attributes_reply(c, ac, nullptr));
  xcbPtr<xcb_get_geometry_reply_t> geom(xcb_get_geometry_reply(c, gcook, nullptr));
  if (!attrs || !geom) return ErrParentGone();
  if (attrs->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
    return support::newError("native: X11 parent is not an InputOutput window");
  // The server may have several screens, so the parent's root decides which one applies, not the
  // default screen from connecting.
  d_->screen = screenOfRoot(c, geom->root);
  if (!d_->screen) return support::newError("native: X11 parent's screen not found");
  if (support::Error e = findVisual(*d_, d_->screen, geom->depth, attrs->visual)) return e;
  // The setup gives the request limit in units of four bytes, and 24 bytes go to the PutImage
  // header. A limit of 65535 leaves 65535 * 4 - 24 = 262116 bytes for pixels.
  d_->maxRows = int64_t{xcb_get_setup(c)->maximum_request_length} * 4 - 24;
  if (support::Error e = loadKeymap(c, d_->keymap)) return e;
  internAtoms(*d_);
  readDesktopScale();

  const xcb_window_t id = xcb_generate_id(c);
  if (id == kNoID) return errNoID();
  // The values must follow the order of the mask bits: back pixel, border pixel, event mask.
  const uint32_t values[] = {0, 0, takesInput() ? kEventsWithInput : kEventsWithoutInput};
  auto create = xcb_create_window_checked(
      c, d_->depth, id, parent, 0, 0, static_cast<uint16_t>(options.Size.Width),
      static_cast<uint16_t>(options.Size.Height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, d_->visualID,
      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
  if (!requestOK(c, create)) return ErrParentGone();
  // Stored only once the server has confirmed the window, because close() destroys whatever id_
  // names. Failures before this line just drop the connection.
  id_ = id;
  d_->windows[id_] = this;

  if (!options.Title.empty()) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, d_->atoms.wmName, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(options.Title.size()), options.Title.data());
  }
  // _XEMBED_INFO: protocol version 0, flags XEMBED_MAPPED.
  const uint32_t info[] = {0, 1};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, d_->atoms.embedInfo, d_->atoms.embedInfo, 32,
                      2, info);

  // Mapped before the GC's checked request: its round trip makes the map
  // reach the server before Open returns, so a host looking at the child
  // from its own connection right after finds it viewable.
  xcb_map_window(c, id_);

  const xcb_gcontext_t gc = xcb_generate_id(c);
  // Zero turns graphics exposures off, so drawing with this context does not add such events to
  // the queue.
  const uint32_t gcValues[] = {0};
  // From here on the child exists and is mapped, so failures have to close it.
  if (gc == kNoID) {
    close();
    return errNoID();
  }
  auto gcCookie = xcb_create_gc_checked(c, gc, id_, XCB_GC_GRAPHICS_EXPOSURES, gcValues);
  xcbPtr<xcb_generic_error_t> gcErr(xcb_request_check(c, gcCookie));
  if (gcErr || d_->broken()) {
    // The error is built before close(), which frees the display and its connection; neither d_
    // nor c may be used after it.
    support::Error e = requestError("CreateGC", gcErr.get());
    close();
    return e;
  }
  gc_ = gc;
  width_ = options.Size.Width;
  height_ = options.Size.Height;
  return {};
}

}  // namespace native
