// Copy and paste on an editor window: copying hands the text to the
// process-wide owner; pasting converts CLIPBOARD into a property of a
// temporary child window and answers through the event pump.
#include <xcb/xcb.h>

#include "native/clipboard/latin1.h"
#include "native/clipboard/owner.h"
#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"

namespace native {

namespace {

const support::Error& errTextLength() {
  static const support::Error e = support::newError("native: clipboard text empty or too long");
  return e;
}

// 65536 bytes in four-byte units.
constexpr uint32_t kPasteUnits = 16384;

}  // namespace

support::Error x11Window::setClipboardText(std::string_view text) {
  if (dead_ || !d_ || text.empty() || text.size() > kMaxClipboardText) return errTextLength();
  return takeClipboard(text);
}

void x11Window::destroyRequestor() {
  if (pasteRequestor_ != 0 && d_ && !dead_) xcb_destroy_window(d_->conn, pasteRequestor_);
  pasteRequestor_ = 0;
  pasteTarget_ = 0;
}

void x11Window::requestClipboardText() {
  Event failed;
  failed.Kind = EventPaste;
  failed.Ok = false;
  // Without the atoms (their InternAtom failed at open) no answer would come.
  if (dead_ || !d_ || d_->broken() || !d_->atoms.clipboard || !d_->atoms.utf8 ||
      !d_->atoms.paste) {
    deliver(failed);
    return;
  }
  destroyRequestor();
  xcb_connection_t* c = d_->conn;
  const xcb_window_t req = xcb_generate_id(c);
  if (req == kNoID) {
    deliver(failed);
    return;
  }
  const uint32_t values[] = {0, 0};
  auto cookie = xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, req, id_, 0, 0, 1, 1, 0,
                                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                          XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL, values);
  if (!requestOK(c, cookie)) {
    deliver(failed);
    return;
  }
  pasteRequestor_ = req;
  pasteTarget_ = d_->atoms.utf8;
  xcb_convert_selection(c, req, d_->atoms.clipboard, d_->atoms.utf8, d_->atoms.paste,
                        XCB_CURRENT_TIME);
  xcb_flush(c);
}

x11Window* findRequestor(x11Display& d, xcb_window_t requestor) {
  for (auto& [id, w] : d.windows) {
    if (w->pasteRequestor_ == requestor && requestor != 0) return w;
  }
  return nullptr;
}

void x11Window::handleSelectionNotify(const xcb_selection_notify_event_t& e) {
  x11Window* w = findRequestor(*d_, e.requestor);
  if (!w || w != this) return;
  if (pasteTarget_ == 0 || e.selection != d_->atoms.clipboard || e.target != pasteTarget_) return;
  xcb_connection_t* c = d_->conn;
  if (e.property == XCB_NONE && pasteTarget_ == d_->atoms.utf8) {
    // The owner has no UTF-8 form: ask for Latin-1 into the same property.
    pasteTarget_ = XCB_ATOM_STRING;
    xcb_convert_selection(c, pasteRequestor_, d_->atoms.clipboard, XCB_ATOM_STRING, d_->atoms.paste,
                          XCB_CURRENT_TIME);
    xcb_flush(c);
    return;
  }
  Event p;
  p.Kind = EventPaste;
  p.Ok = false;
  if (e.property == d_->atoms.paste && e.property != XCB_NONE) {
    auto cookie = xcb_get_property(c, 1, pasteRequestor_, d_->atoms.paste,
                                   XCB_GET_PROPERTY_TYPE_ANY, 0, kPasteUnits);
    xcb_generic_error_t* raw = nullptr;
    xcbPtr<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, &raw));
    xcbPtr<xcb_generic_error_t> err(raw);
    // Owners that know one form answer every request with it: xclip -t
    // STRING sends Latin-1 typed STRING for a UTF8_STRING request. That is
    // still text, read by its actual type.
    const bool typeOK = r && (r->type == pasteTarget_ ||
                              (pasteTarget_ == d_->atoms.utf8 && r->type == XCB_ATOM_STRING));
    // An INCR transfer (type INCR) or a text over the limit (bytes left
    // over) is refused rather than read in part.
    if (r && !err && typeOK && r->format == 8 && r->bytes_after == 0) {
      std::string_view bytes(static_cast<const char*>(xcb_get_property_value(r.get())),
                             static_cast<size_t>(xcb_get_property_value_length(r.get())));
      p.Text = r->type == XCB_ATOM_STRING ? latin1ToUTF8(bytes) : std::string(bytes);
      p.Ok = true;
    }
  }
  destroyRequestor();
  xcb_flush(c);
  deliver(p);
}

}  // namespace native
