// Our declarations of the plug view family: IPlugView, ViewRect, content
// scaling, the host's IPlugFrame and the Linux run loop with its event and
// timer handlers; key codes, modifiers and platform type texts.
//
// Contract: plain data. Views, frames and the run loop are used on the
// host's UI thread only. Layouts are pinned in layout_checks.cpp.
#pragma once

#include "vst3/base.h"

namespace vst3 {

// Describes both directions of the editor conversation as plain tables of function pointers. The
// host drives a view through IPlugView: it checks the platform type, hands over a frame, attaches
// the view to a parent window, then sends size, focus and key events until removed. The view calls
// back through IPlugFrame to ask for a new size. On Linux it also queries that frame for IRunLoop
// and registers handlers, which the host then calls when a descriptor is ready or a timer is due.
// Slot order in each table must match the published interface, since a call finds its target by
// position alone.
struct IPlugFrame;

// Stores edges, not a size: width is right - left and height is bottom - top, so {10, 20, 410,
// 320} is 400 by 300.
struct ViewRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Platform type texts for attached() and isPlatformTypeSupported().
inline constexpr const char* kPlatformTypeHWND = "HWND";
inline constexpr const char* kPlatformTypeHIView = "HIView";
inline constexpr const char* kPlatformTypeNSView = "NSView";
inline constexpr const char* kPlatformTypeUIView = "UIView";
// On Linux attached() receives an X11 window id in its pointer argument.
inline constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
// Names the platform rather than a window type; the text that accompanies an X11 window id is the
// one above.
inline constexpr const char* kPlatformStringLinux = "Linux";
namespace ViewType {
inline constexpr const char* kEditor = "editor";
}  // namespace ViewType

// KeyModifier bits.
inline constexpr int16_t kShiftKey = 1 << 0;
inline constexpr int16_t kAlternateKey = 1 << 1;
// Means Ctrl on Windows and Cmd on macOS, so one test for this bit covers the usual shortcut key
// on both. Shift with it gives 1 | 4 = 5.
inline constexpr int16_t kCommandKey = 1 << 2;
// The Control key on macOS, not Ctrl on Windows, which arrives as kCommandKey.
inline constexpr int16_t kControlKey = 1 << 3;

// VirtualKeyCodes.
inline constexpr int16_t KEY_BACK = 1;
inline constexpr int16_t KEY_TAB = 2;
inline constexpr int16_t KEY_CLEAR = 3;
inline constexpr int16_t KEY_RETURN = 4;
inline constexpr int16_t KEY_PAUSE = 5;
inline constexpr int16_t KEY_ESCAPE = 6;
inline constexpr int16_t KEY_SPACE = 7;
inline constexpr int16_t KEY_NEXT = 8;
inline constexpr int16_t KEY_END = 9;
inline constexpr int16_t KEY_HOME = 10;
inline constexpr int16_t KEY_LEFT = 11;
inline constexpr int16_t KEY_UP = 12;
inline constexpr int16_t KEY_RIGHT = 13;
inline constexpr int16_t KEY_DOWN = 14;
inline constexpr int16_t KEY_PAGEUP = 15;
inline constexpr int16_t KEY_PAGEDOWN = 16;
inline constexpr int16_t KEY_SELECT = 17;
inline constexpr int16_t KEY_PRINT = 18;
// Separate from KEY_RETURN (4), so code that accepts either key must test for both.
inline constexpr int16_t KEY_ENTER = 19;
inline constexpr int16_t KEY_SNAPSHOT = 20;
inline constexpr int16_t KEY_INSERT = 21;
inline constexpr int16_t KEY_DELETE = 22;
inline constexpr int16_t KEY_HELP = 23;
// The ten digits are consecutive, so the digit is keyCode - KEY_NUMPAD0: 29 - 24 = 5.
inline constexpr int16_t KEY_NUMPAD0 = 24;
inline constexpr int16_t KEY_NUMPAD1 = 25;
inline constexpr int16_t KEY_NUMPAD2 = 26;
inline constexpr int16_t KEY_NUMPAD3 = 27;
inline constexpr int16_t KEY_NUMPAD4 = 28;
inline constexpr int16_t KEY_NUMPAD5 = 29;
inline constexpr int16_t KEY_NUMPAD6 = 30;
inline constexpr int16_t KEY_NUMPAD7 = 31;
inline constexpr int16_t KEY_NUMPAD8 = 32;
inline constexpr int16_t KEY_NUMPAD9 = 33;
inline constexpr int16_t KEY_MULTIPLY = 34;
inline constexpr int16_t KEY_ADD = 35;
inline constexpr int16_t KEY_SEPARATOR = 36;
inline constexpr int16_t KEY_SUBTRACT = 37;
inline constexpr int16_t KEY_DECIMAL = 38;
inline constexpr int16_t KEY_DIVIDE = 39;
// F1 to F12 run from 40 to 51, so the key number is keyCode - KEY_F1 + 1.
inline constexpr int16_t KEY_F1 = 40;
inline constexpr int16_t KEY_F2 = 41;
inline constexpr int16_t KEY_F3 = 42;
inline constexpr int16_t KEY_F4 = 43;
inline constexpr int16_t KEY_F5 = 44;
inline constexpr int16_t KEY_F6 = 45;
inline constexpr int16_t KEY_F7 = 46;
inline constexpr int16_t KEY_F8 = 47;
inline constexpr int16_t KEY_F9 = 48;
inline constexpr int16_t KEY_F10 = 49;
inline constexpr int16_t KEY_F11 = 50;
inline constexpr int16_t KEY_F12 = 51;
inline constexpr int16_t KEY_NUMLOCK = 52;
inline constexpr int16_t KEY_SCROLL = 53;
inline constexpr int16_t KEY_SHIFT = 54;
inline constexpr int16_t KEY_CONTROL = 55;
inline constexpr int16_t KEY_ALT = 56;
inline constexpr int16_t KEY_EQUALS = 57;
inline constexpr int16_t KEY_CONTEXTMENU = 58;
inline constexpr int16_t KEY_MEDIA_PLAY = 59;
inline constexpr int16_t KEY_MEDIA_STOP = 60;
inline constexpr int16_t KEY_MEDIA_PREV = 61;
inline constexpr int16_t KEY_MEDIA_NEXT = 62;
inline constexpr int16_t KEY_VOLUME_UP = 63;
inline constexpr int16_t KEY_VOLUME_DOWN = 64;
// F13 to F24 form a second run from 65 to 76, because 52 to 64 belong to other keys. The F1
// formula would give 26 here, so this run needs its own base: 66 - KEY_F13 + 13 = 14.
inline constexpr int16_t KEY_F13 = 65;
inline constexpr int16_t KEY_F14 = 66;
inline constexpr int16_t KEY_F15 = 67;
inline constexpr int16_t KEY_F16 = 68;
inline constexpr int16_t KEY_F17 = 69;
inline constexpr int16_t KEY_F18 = 70;
inline constexpr int16_t KEY_F19 = 71;
inline constexpr int16_t KEY_F20 = 72;
inline constexpr int16_t KEY_F21 = 73;
inline constexpr int16_t KEY_F22 = 74;
inline constexpr int16_t KEY_F23 = 75;
inline constexpr int16_t KEY_F24 = 76;
inline constexpr int16_t KEY_SUPER = 77;
inline constexpr int16_t VKEY_FIRST_CODE = KEY_BACK;
// Inclusive upper end of the named codes, 77. A code added after KEY_SUPER must move this too, or
// range checks will reject it.
inline constexpr int16_t VKEY_LAST_CODE = KEY_SUPER;
// Leaves 78 to 127 unassigned, so values from here up cannot collide with a named code.
inline constexpr int16_t VKEY_FIRST_ASCII = 128;

// --- IPlugView ---
inline constexpr Iid IPlugView_iid = makeIid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

struct IPlugViewVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // The text comes from the host's own binary, so compare its characters; equal names need not
  // have equal addresses.
  tresult (*isPlatformTypeSupported)(void* self, FIDString type);
  // parent has no type of its own, and type decides how to read it: a window handle for HWND, a
  // view object for NSView.
  tresult (*attached)(void* self, void* parent, FIDString type);
  tresult (*removed)(void* self);
  tresult (*onWheel)(void* self, float distance);
  // key carries the character and keyCode one of the KEY_ values, so a non-printing key such as an
  // arrow is recognised by keyCode. modifiers holds the KeyModifier bits.
  tresult (*onKeyDown)(void* self, char16 key, int16_t keyCode, int16_t modifiers);
  tresult (*onKeyUp)(void* self, char16 key, int16_t keyCode, int16_t modifiers);
  tresult (*getSize)(void* self, ViewRect* size);
  tresult (*onSize)(void* self, ViewRect* newSize);
  tresult (*onFocus)(void* self, TBool state);
  // On Linux the run loop is queried from this frame, so a view cannot register handlers before it
  // has one.
  tresult (*setFrame)(void* self, IPlugFrame* frame);
  tresult (*canResize)(void* self);
  // rect is both input and output: the view may change the proposed size in place to one it
  // accepts.
  tresult (*checkSizeConstraint)(void* self, ViewRect* rect);
};
struct IPlugView {
  const IPlugViewVtbl* vtbl;
};

// --- IPlugViewContentScaleSupport ---
inline constexpr Iid IPlugViewContentScaleSupport_iid =
    makeIid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

struct IPlugViewContentScaleSupportVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // A ratio, not a percentage: 1.5 stands for 150 percent.
  tresult (*setContentScaleFactor)(void* self, float factor);
};
struct IPlugViewContentScaleSupport {
  using ScaleFactor = float;
  const IPlugViewContentScaleSupportVtbl* vtbl;
};

// --- IPlugFrame (host side) ---
inline constexpr Iid IPlugFrame_iid = makeIid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

struct IPlugFrameVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // The host may call onSize on the same view before this returns, so the caller must tolerate
  // re-entry.
  tresult (*resizeView)(void* self, IPlugView* view, ViewRect* newSize);
};
struct IPlugFrame {
  const IPlugFrameVtbl* vtbl;
};

// --- Linux run loop (host side; found by queryInterface on the frame) ---
using TimerInterval = uint64_t;  // milliseconds
using FileDescriptor = int32_t;

inline constexpr Iid IEventHandler_iid = makeIid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

struct IEventHandlerVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // Receives the descriptor, so one handler can tell several sources apart.
  void (*onFDIsSet)(void* self, FileDescriptor fd);
};
struct IEventHandler {
  const IEventHandlerVtbl* vtbl;
};

inline constexpr Iid ITimerHandler_iid = makeIid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

struct ITimerHandlerVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // Carries no timer id, so a handler object that serves two timers cannot tell which one fired.
  void (*onTimer)(void* self);
};
struct ITimerHandler {
  const ITimerHandlerVtbl* vtbl;
};

inline constexpr Iid IRunLoop_iid = makeIid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

// A timer repeats until it is unregistered.
struct IRunLoopVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*registerEventHandler)(void* self, IEventHandler* handler, FileDescriptor fd);
  // Takes no descriptor: the handler pointer is the only key, so a single descriptor cannot be
  // named for removal.
  tresult (*unregisterEventHandler)(void* self, IEventHandler* handler);
  tresult (*registerTimer)(void* self, ITimerHandler* handler, TimerInterval milliseconds);
  // Must be given the same handler pointer that was registered, since registerTimer returns no id.
  tresult (*unregisterTimer)(void* self, ITimerHandler* handler);
};
struct IRunLoop {
  const IRunLoopVtbl* vtbl;
};

}  // namespace vst3
