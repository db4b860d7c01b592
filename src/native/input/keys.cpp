// Key events: keysym lookup, delivery, and forwarding of the keys the
// editor does not use to the host's window.
#include <xcb/xcb.h>

#include <algorithm>

#include "native/input/keysyms.h"
#include "native/input/state_bits.h"
#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"

namespace native {

void x11Window::handleKey(const xcb_key_press_event_t& e, bool press) {
  const x11KeyID id{press, e.detail, e.time};
  auto& echoes = d_->echoes;
  if (auto it = std::find(echoes.begin(), echoes.end(), id); it != echoes.end()) {
    // One of our own forwarded keys, sent back by a host that passes key
    // events down to the focused child.
    echoes.erase(it);
    return;
  }

  const uint32_t keysym = d_->keymap.lookup(e.detail, e.state);
  Event k;
  k.Kind = press ? EventKeyDown : EventKeyUp;
  k.Key = namedKey(keysym);
  k.Mods = modsOf(e.state);
  k.RawKey = keysym;
  k.RawState = e.state;
  k.x11Keycode = e.detail;
  if (!(e.state & XCB_MOD_MASK_CONTROL)) k.Rune = keysymRune(keysym);
  const bool used = deliver(k);

  const x11KeyID prev = d_->lastKey;
  d_->lastKey = id;
  if (dead_ || sink_.closed()) return;

  x11HeldKey& held = d_->keys[e.detail];
  if (!press) {
    if (held.forwarded && held.down) forwardKey(e, false, held);
    held.down = false;
    return;
  }
  // X11 auto-repeat arrives as a release and a press with the same time;
  // such a press continues the keystroke, so the decision taken at its first
  // press stands.
  const bool repeat = e.time != 0 && !prev.press && prev.code == e.detail && prev.time == e.time;
  if (!held.down && !repeat) {
    held = x11HeldKey{};
    held.forwarded = !used;
    if (held.forwarded) findTarget(held);
  }
  held.down = true;
  if (held.forwarded) forwardKey(e, true, held);
}

void x11Window::findTarget(x11HeldKey& k) {
  xcb_connection_t* c = d_->conn;
  xcb_window_t below = id_;
  xcb_window_t immediate = 0;
  for (;;) {
    xcbPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, below), nullptr));
    if (!tree) return;
    const xcb_window_t parent = tree->parent;
    if (below == id_) immediate = parent;
    if (parent == 0 || parent == tree->root) {
      // Nobody up the tree listens for keys: hand them to the embedder's
      // window, whose owner gets events sent with an empty mask.
      if (immediate == 0 || immediate == tree->root) return;
      k.target = immediate;
      k.child = id_;
      k.mask = 0;
      return;
    }
    xcbPtr<xcb_get_window_attributes_reply_t> attrs(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, parent), nullptr));
    if (!attrs) return;
    if (attrs->all_event_masks & XCB_EVENT_MASK_KEY_PRESS) {
      k.target = parent;
      k.child = below;
      k.mask = XCB_EVENT_MASK_KEY_PRESS;
      return;
    }
    if (attrs->do_not_propagate_mask & XCB_EVENT_MASK_KEY_PRESS) return;
    below = parent;
  }
}

void x11Window::forwardKey(const xcb_key_press_event_t& e, bool press, const x11HeldKey& k) {
  if (k.target == 0) return;
  xcb_connection_t* c = d_->conn;
  xcbPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, e.event, k.target, e.event_x, e.event_y), nullptr));
  if (!at) return;
  xcb_key_press_event_t out = {};
  out.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
  out.detail = e.detail;
  out.sequence = e.sequence;
  out.time = e.time;
  out.root = e.root;
  out.event = k.target;
  out.child = k.child;
  out.root_x = e.root_x;
  out.root_y = e.root_y;
  out.event_x = at->dst_x;
  out.event_y = at->dst_y;
  out.state = e.state;
  out.same_screen = e.same_screen;
  const uint32_t mask = press ? k.mask : (k.mask ? XCB_EVENT_MASK_KEY_RELEASE : 0);
  sendEvent(c, k.target, mask, out);
  xcb_flush(c);
  auto& echoes = d_->echoes;
  if (echoes.size() == kMaxEchoes) echoes.erase(echoes.begin());
  echoes.push_back({press, e.detail, e.time});
}

}  // namespace native
