#include "native/input/keysyms.h"

namespace native {

Key namedKey(uint32_t keysym) {
  switch (keysym) {
    case 0x20:
      return KeySpace;
    case 0xFE20:
      return KeyBackTab;
    case 0xFF08:
      return KeyBackspace;
    case 0xFF09:
      return KeyTab;
    case 0xFF0D:
    case 0xFF8D:
      return KeyEnter;
    case 0xFF1B:
      return KeyEscape;
    case 0xFF50:
    case 0xFF95:
      return KeyHome;
    case 0xFF51:
    case 0xFF96:
      return KeyLeft;
    case 0xFF52:
    case 0xFF97:
      return KeyUp;
    case 0xFF53:
    case 0xFF98:
      return KeyRight;
    case 0xFF54:
    case 0xFF99:
      return KeyDown;
    case 0xFF55:
    case 0xFF9A:
      return KeyPageUp;
    case 0xFF56:
    case 0xFF9B:
      return KeyPageDown;
    case 0xFF57:
    case 0xFF9C:
      return KeyEnd;
    case 0xFF63:
    case 0xFF9E:
      return KeyInsert;
    case 0xFF9F:
    case 0xFFFF:
      return KeyDelete;
    default:
      break;
  }
  if (keysym >= 0xFFBE && keysym <= 0xFFC9) return static_cast<Key>(KeyF1 + (keysym - 0xFFBE));
  return KeyNone;
}

int32_t keysymRune(uint32_t keysym) {
  if ((keysym >= 32 && keysym <= 126) || (keysym >= 160 && keysym <= 255))
    return static_cast<int32_t>(keysym);
  if (keysym >= 0x1000100 && keysym <= 0x110FFFF) return static_cast<int32_t>(keysym - 0x1000000);
  if (keysym == 0x20AC) return 0x20AC;
  if (keysym == 0xFF80) return ' ';
  if (keysym >= 0xFFAA && keysym <= 0xFFAF) return "*+,-./"[keysym - 0xFFAA];
  if (keysym >= 0xFFB0 && keysym <= 0xFFB9) return static_cast<int32_t>('0' + (keysym - 0xFFB0));
  return 0;
}

casePair keysymCase(uint32_t keysym) {
  const uint32_t s = keysym;
  if (s >= 'A' && s <= 'Z') return {s + 32, s};
  if (s >= 'a' && s <= 'z') return {s, s - 32};
  if ((s >= 0xC0 && s <= 0xD6) || (s >= 0xD8 && s <= 0xDE)) return {s + 32, s};
  if ((s >= 0xE0 && s <= 0xF6) || (s >= 0xF8 && s <= 0xFE)) return {s, s - 32};
  if (s >= 0x1000041 && s <= 0x100005A) return {s + 32, s};
  if (s >= 0x1000061 && s <= 0x100007A) return {s, s - 32};
  return {s, s};
}

}  // namespace native
