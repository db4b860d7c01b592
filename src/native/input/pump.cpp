// Reading the window's X11 events and turning them into event records.
#include <xcb/xcb.h>

#include "native/input/state_bits.h"
#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"

namespace native {

namespace {

constexpr uint8_t kFocusModeNormal = XCB_NOTIFY_MODE_NORMAL;
constexpr uint8_t kDetailInferior = XCB_NOTIFY_DETAIL_INFERIOR;
constexpr uint8_t kDetailPointer = XCB_NOTIFY_DETAIL_POINTER;

Button buttonOf(uint8_t detail) {
  switch (detail) {
    case 1:
      return ButtonLeft;
    case 2:
      return ButtonMiddle;
    case 3:
      return ButtonRight;
    case 8:
      return ButtonBack;
    case 9:
      return ButtonForward;
    default:
      return ButtonNone;
  }
}

Event pointerRecord(EventKind kind, int16_t x, int16_t y, uint16_t state) {
  Event e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  e.Buttons = buttonsOf(state);
  e.Mods = modsOf(state);
  e.RawState = state;
  return e;
}

}  // namespace

int x11Window::pump(int limit, bool sync) {
  if (!d_) return 0;
  if (d_->broken()) {
    connectionLost();
    return 0;
  }
  // The round trip makes every event the server generated before now
  // arrive, so one tick sees all input up to its start.
  if (sync) {
    xcbPtr<xcb_get_input_focus_reply_t> r(
        xcb_get_input_focus_reply(d_->conn, xcb_get_input_focus(d_->conn), nullptr));
  }
  int taken = 0;
  while (taken < limit && !sink_.closed()) {
    xcbPtr<xcb_generic_event_t> ev(xcb_poll_for_event(d_->conn));
    if (!ev) break;
    ++taken;
    if (ev->response_type != 0) translate(ev.get());
  }
  if (sink_.closed()) return taken;
  if (d_->broken()) {
    connectionLost();
  } else {
    xcb_flush(d_->conn);
  }
  return taken;
}

void x11Window::translate(const xcb_generic_event_t* ev) {
  // The top bit marks events that a client sent. Input and messages from a
  // client are handled alike (hosts pass keys down that way), but the
  // window's structure is only what the server itself reports: any client
  // may send a DestroyNotify or UnmapNotify naming our window.
  const uint8_t type = ev->response_type & 0x7F;
  const bool sent = (ev->response_type & 0x80) != 0;
  if (sent && (type == XCB_DESTROY_NOTIFY || type == XCB_UNMAP_NOTIFY)) return;
  auto mine = [&](xcb_window_t w) { return d_->windows.count(w) != 0; };
  switch (type) {
    case XCB_MOTION_NOTIFY: {
      auto& e = *reinterpret_cast<const xcb_motion_notify_event_t*>(ev);
      if (!mine(e.event)) return;
      deliver(pointerRecord(EventMove, e.event_x, e.event_y, e.state));
      return;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
      auto& e = *reinterpret_cast<const xcb_button_press_event_t*>(ev);
      if (!mine(e.event)) return;
      const bool press = type == XCB_BUTTON_PRESS;
      if (e.detail >= 4 && e.detail <= 7) {
        // Wheel notches come as press/release pairs; the press alone counts.
        if (!press) return;
        Event w = pointerRecord(EventWheel, e.event_x, e.event_y, e.state);
        w.RawButton = e.detail;
        if (e.detail == 4) w.WheelY = 1;
        if (e.detail == 5) w.WheelY = -1;
        if (e.detail == 6) w.WheelX = -1;
        if (e.detail == 7) w.WheelX = 1;
        deliver(w);
        return;
      }
      Event b = pointerRecord(press ? EventPress : EventRelease, e.event_x, e.event_y, e.state);
      b.Button = buttonOf(e.detail);
      b.RawButton = e.detail;
      b.Clicks = 1;
      deliver(b);
      return;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: {
      auto& e = *reinterpret_cast<const xcb_enter_notify_event_t*>(ev);
      if (!mine(e.event)) return;
      deliver(pointerRecord(type == XCB_ENTER_NOTIFY ? EventEnter : EventLeave, e.event_x,
                            e.event_y, e.state));
      return;
    }
    case XCB_EXPOSE: {
      auto& e = *reinterpret_cast<const xcb_expose_event_t*>(ev);
      if (!mine(e.window) || e.count != 0) return;
      if (frameOK_ && !dead_) {
        sendRows(0, height_);
        xcb_flush(d_->conn);
      }
      Event p;
      p.Kind = EventPaint;
      deliver(p);
      return;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      auto& e = *reinterpret_cast<const xcb_key_press_event_t*>(ev);
      if (!mine(e.event)) return;
      handleKey(e, type == XCB_KEY_PRESS);
      return;
    }
    case XCB_FOCUS_IN: {
      auto& e = *reinterpret_cast<const xcb_focus_in_event_t*>(ev);
      if (!mine(e.event)) return;
      if (takesInput() && e.mode == kFocusModeNormal && e.detail != kDetailInferior &&
          e.detail != kDetailPointer) {
        Event f;
        f.Kind = EventFocusIn;
        deliver(f);
      }
      return;
    }
    case XCB_FOCUS_OUT: {
      auto& e = *reinterpret_cast<const xcb_focus_out_event_t*>(ev);
      if (!mine(e.event)) return;
      if (e.mode == kFocusModeNormal && e.detail != kDetailInferior &&
          !(takesInput() && e.detail == kDetailPointer)) {
        Event f;
        f.Kind = EventFocusOut;
        deliver(f);
      }
      return;
    }
    case XCB_CLIENT_MESSAGE: {
      auto& e = *reinterpret_cast<const xcb_client_message_event_t*>(ev);
      if (!mine(e.window)) return;
      if (e.type == d_->atoms.embed && d_->atoms.embed != 0 && e.format == 32) handleEmbed(e);
      return;
    }
    case XCB_UNMAP_NOTIFY: {
      auto& e = *reinterpret_cast<const xcb_unmap_notify_event_t*>(ev);
      if (e.window != id_ || !mine(e.window)) return;
      d_->resetKeys();
      Event f;
      f.Kind = EventFocusOut;
      deliver(f);
      return;
    }
    case XCB_DESTROY_NOTIFY: {
      auto& e = *reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
      if (e.window != id_ || !mine(e.window)) return;
      d_->resetKeys();
      dead_ = true;
      closedSent_ = true;
      d_->windows.erase(id_);
      Event c;
      c.Kind = EventClosed;
      deliver(c);
      return;
    }
    case XCB_MAPPING_NOTIFY: {
      auto& e = *reinterpret_cast<const xcb_mapping_notify_event_t*>(ev);
      if (e.request != XCB_MAPPING_MODIFIER && e.request != XCB_MAPPING_KEYBOARD) return;
      x11Keymap fresh;
      if (!loadKeymap(d_->conn, fresh)) d_->keymap = std::move(fresh);
      return;
    }
    case XCB_SELECTION_NOTIFY:
      handleSelectionNotify(*reinterpret_cast<const xcb_selection_notify_event_t*>(ev));
      return;
    default:
      return;
  }
}

}  // namespace native
