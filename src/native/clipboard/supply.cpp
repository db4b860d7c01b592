// Answering other clients' requests for the CLIPBOARD text.
#include <xcb/xcb.h>

#include <string>

#include "native/clipboard/latin1.h"
#include "native/clipboard/owner_state.h"
#include "native/window/xcb_util.h"

namespace native {

// Every request is answered with a SelectionNotify, refused ones too, since the requestor waits
// for it. The property is written first, so the data is in place when the notify arrives.
void supplyRequest(x11ClipboardOwner& o, const xcb_selection_request_event_t& r) {
  std::string text;
  {
    // takeLocked holds this lock until the new text is stored, so a request that follows a fresh
    // copy waits here instead of finding no text.
    std::lock_guard<std::mutex> lk(clipboardMutex());
    text = o.text;
  }
  xcb_connection_t* c = o.conn;
  // Obsolete clients name no property; ICCCM says to use the target.
  const xcb_atom_t property = r.property != XCB_NONE ? r.property : r.target;
  bool served = false;
  // A retired owner has had its text cleared, so its late requests are refused.
  if (!text.empty() && r.owner == o.win && r.selection == o.atoms.clipboard) {
    auto put = [&](xcb_atom_t type, uint8_t format, uint32_t count, const void* data) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, type, format, count,
                          data);
      served = true;
    };
    if (r.target == o.atoms.targets) {
      // Format 32 counts items, not bytes: four atoms.
      const xcb_atom_t list[] = {o.atoms.targets, o.atoms.utf8, XCB_ATOM_STRING, o.atoms.text};
      put(XCB_ATOM_ATOM, 32, 4, list);
    } else if (r.target == o.atoms.utf8) {
      put(o.atoms.utf8, 8, static_cast<uint32_t>(text.size()), text.data());
    } else if (r.target == XCB_ATOM_STRING) {
      const std::string latin1 = toLatin1(text);
      put(XCB_ATOM_STRING, 8, static_cast<uint32_t>(latin1.size()), latin1.data());
    } else if (r.target == o.atoms.text) {
      // TEXT lets the owner pick the encoding, and the property's type names the choice: é goes
      // out as STRING, € as UTF8_STRING because Latin-1 would make it '?'.
      if (beyondLatin1(text)) {
        put(o.atoms.utf8, 8, static_cast<uint32_t>(text.size()), text.data());
      } else {
        const std::string latin1 = toLatin1(text);
        put(XCB_ATOM_STRING, 8, static_cast<uint32_t>(latin1.size()), latin1.data());
      }
    }
  }
  xcb_selection_notify_event_t n = {};
  n.response_type = XCB_SELECTION_NOTIFY;
  n.time = r.time;
  n.requestor = r.requestor;
  n.selection = r.selection;
  n.target = r.target;
  n.property = served ? property : XCB_NONE;
  sendEvent(c, r.requestor, XCB_EVENT_MASK_NO_EVENT, n);
  xcb_flush(c);
}

}  // namespace native
