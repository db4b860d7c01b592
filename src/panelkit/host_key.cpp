/*
 * Translates a host key record into a key-down event. The code is looked up once in a table of
 * named keys and once for the character it stands for. The modifiers then decide whether that
 * character becomes typed text or the letter of a shortcut, so at most one of Rune and RawKey is
 * filled from it.
 */
#include "panelkit/host_key.h"

namespace panelkit {

namespace {

struct keyName {
  int16_t code;
  native::Key key;
};

constexpr keyName kKeyMap[] = {
    {1, native::KeyBackspace}, {2, native::KeyTab},    {4, native::KeyEnter},
    {6, native::KeyEscape},    {7, native::KeySpace},  {9, native::KeyEnd},
    {10, native::KeyHome},     {11, native::KeyLeft},  {12, native::KeyUp},
    {13, native::KeyRight},    {14, native::KeyDown},  {15, native::KeyPageUp},
    {16, native::KeyPageDown}, {19, native::KeyEnter}, {22, native::KeyDelete},
};

constexpr int16_t kCodeSpace = 7;

// The character a code stands for, 0 when it stands for none.
char32_t codeCharacter(int16_t code) {
  if (code >= 24 && code <= 33) return U'0' + static_cast<char32_t>(code - 24);  // keypad
  if (code == 35) return U'+';
  if (code == 37) return U'-';
  if (code == 38) return U'.';
  if (code >= 128 && code <= 137) return U'0' + static_cast<char32_t>(code - 128);
  if (code >= 145 && code <= 170) return U'a' + static_cast<char32_t>(code - 145);
  return 0;
}

// a to z for a letter in either case or a control character 1 to 26.
uint32_t letterOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c;
  if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
  // Control characters count from 1, so 3 gives c.
  if (c >= 1 && c <= 26) return c - 1 + U'a';
  return native::RawKeyNone;
}

}  // namespace

native::Key hostNamedKey(int16_t code) {
  for (const keyName& k : kKeyMap) {
    if (k.code == code) return k.key;
  }
  return native::KeyNone;
}

char32_t hostCharacter(tarnic::EditorKey key) {
  if (key.Code == 0) return key.Character;
  const char32_t standsFor = codeCharacter(key.Code);
  // A code that stands for no character yields 0 even when the host sent one, so Enter or
  // Backspace does not also type something.
  if (standsFor == 0) return 0;
  // The host's own character wins because it carries the case: code 145 with A gives A, and with
  // no character gives a.
  return key.Character != 0 ? key.Character : standsFor;
}

native::Event hostKeyEvent(tarnic::EditorKey key) {
  native::Event e;
  e.Kind = native::EventKeyDown;
  e.Key = hostNamedKey(key.Code);
  e.RawKey = native::RawKeyNone;
  if (key.Modifiers & kHostShift) e.Mods |= native::ModShift;
  if (key.Modifiers & kHostAlternate) e.Mods |= native::ModAlt;
  if (key.Modifiers & (kHostCommand | kHostControl)) e.Mods |= native::ModControl;

  const char32_t c = hostCharacter(key);
  // Tested on the code because hostCharacter returns 0 for it; a space is typed whatever the
  // modifiers.
  if (key.Code == kCodeSpace) {
    e.Rune = U' ';
  } else if (c >= 32 && (e.Mods & ~native::ModShift) == 0) {
    e.Rune = static_cast<int32_t>(c);
  } else if (c != 0 && (key.Modifiers & kHostCommand)) {
    // With Command down, ModControl is set and the Rune branch is passed over, so code 147 arrives
    // here as c.
    e.RawKey = letterOf(c);
  }
  return e;
}

}  // namespace panelkit
