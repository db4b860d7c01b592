/*
 * Checks without an X server how a keycode and modifier state become a keysym, and how a keysym
 * becomes a named key, a character or a case pair. A nine-key map is built by hand: first the
 * keysym table, then the modifier rows, which hold keycodes and get their meaning from the keysyms
 * in that table. Lookups then run against a fresh map for each case. The keysym functions are
 * tested on plain numbers and need no map.
 */
#include "native/input/keymap.h"

#include <gtest/gtest.h>

#include "native/input/keysyms.h"

namespace {

using native::x11Keymap;

// Keycodes of the little keyboard below, with two keysyms per keycode.
enum : int { kA = 10, kKP7, kCaps, kNum, kShiftLock, kEacute, kOne, kModeKey, kGreekA, kCount };

// Both lock keys are in the table either way; the flag changes just which of them sits in the Lock
// row.
x11Keymap keyboard(bool shiftLockInsteadOfCaps = false) {
  x11Keymap m;
  m.minKeycode = kA;
  m.perCode = 4;
  // The rows must stay in the order of the enum. A key starts at (code - minKeycode) * perCode, so
  // kKP7, code 11, starts at index 4. Columns 0 and 1 are the first group, 2 and 3 the second.
  m.syms = {
      'a',    0,      0,     0,      // kA: upper derived from the case pair
      0xFF95, 0xFFB7, 0,     0,      // kKP7: KP_Home, KP_7
      0xFFE5, 0,      0,     0,      // kCaps
      0xFF7F, 0,      0,     0,      // kNum
      0xFFE6, 0,      0,     0,      // kShiftLock
      0xE9,   0,      0,     0,      // kEacute: é, upper derived as É
      '1',    '!',    0,     0,      // kOne
      0xFF7E, 0,      0,     0,      // kModeKey: Mode_switch
      'g',    'G',    0x7E1, 0x7C1,  // kGreekA: second group alpha / Alpha
  };
  // Rows: Shift, Lock, Control, Mod1..Mod5; one keycode per row.
  const uint8_t rows[8] = {0,
                           shiftLockInsteadOfCaps ? uint8_t(kShiftLock) : uint8_t(kCaps),
                           0,
                           0,
                           uint8_t(kNum),
                           uint8_t(kModeKey),
                           0,
                           0};
  m.setModifiers(rows, 1);
  return m;
}

// Bit n of the state belongs to row n above: kNum is in row 4, so Num Lock is 1 << 4, and kModeKey
// in row 5 gives 1 << 5.
constexpr uint16_t kShift = 1, kLock = 2, kMod2 = 1 << 4, kMod3 = 1 << 5;

TEST(Keymap, ModifierRowsSetLockKindNumLockAndModeSwitch) {
  const x11Keymap caps = keyboard();
  EXPECT_TRUE(caps.lockIsCaps);
  EXPECT_FALSE(caps.lockIsShift);
  EXPECT_EQ(caps.numLock, kMod2);
  EXPECT_EQ(caps.modeSwitch, kMod3);
  const x11Keymap shiftLock = keyboard(true);
  EXPECT_FALSE(shiftLock.lockIsCaps);
  EXPECT_TRUE(shiftLock.lockIsShift);
}

TEST(Keymap, LookupFollowsTheProtocolRule) {
  struct tc {
    const char* name;
    bool shiftLock;
    int code;
    uint16_t state;
    uint32_t want;
  };
  // Caps Lock changes letters but leaves '1' alone, while Shift Lock acts as Shift and gives '!'.
  // On the keypad Num Lock picks the second keysym, and Shift or Shift Lock turns that back to the
  // first. The last two codes, 3 and 24, lie outside 10 to 18 and give 0.
  const tc cases[] = {
      {"plain a", false, kA, 0, 'a'},
      {"shift a", false, kA, kShift, 'A'},
      {"caps a", false, kA, kLock, 'A'},
      {"caps and shift a", false, kA, kLock | kShift, 'A'},
      {"caps 1 stays 1", false, kOne, kLock, '1'},
      {"caps and shift 1", false, kOne, kLock | kShift, '!'},
      {"shift lock 1", true, kOne, kLock, '!'},
      {"caps e acute", false, kEacute, kLock, 0xC9},
      {"keypad 7", false, kKP7, 0, 0xFF95},
      {"num lock keypad 7", false, kKP7, kMod2, 0xFFB7},
      {"num lock and shift keypad 7", false, kKP7, kMod2 | kShift, 0xFF95},
      {"num lock and shift lock keypad 7", true, kKP7, kMod2 | kLock, 0xFF95},
      {"num lock and caps keypad 7", false, kKP7, kMod2 | kLock, 0xFFB7},
      {"mode switch second group", false, kGreekA, kMod3, 0x7E1},
      {"mode switch and shift", false, kGreekA, kMod3 | kShift, 0x7C1},
      {"mode switch on a key without a second group", false, kA, kMod3, 'a'},
      {"keycode below the map", false, 3, 0, 0},
      {"keycode past the map", false, kCount + 5, 0, 0},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keyboard(c.shiftLock).lookup(c.code, c.state), c.want);
  }
}

TEST(Keysyms, NamedKeysAndCharacters) {
  struct tc {
    uint32_t sym;
    native::Key key;
    int32_t rune;
  };
  // The two functions are independent: Space has both a key and a character. Several rows sit at
  // range edges, such as 0xFFC9 (F12) and 0xFFCA, one past it. A Unicode keysym is 0x1000000 plus
  // the code point, so 0x10020AC gives 0x20AC.
  const tc cases[] = {
      {0x20, native::KeySpace, ' '},        {0xFE20, native::KeyBackTab, 0},
      {0xFF0D, native::KeyEnter, 0},        {0xFF8D, native::KeyEnter, 0},
      {0xFF95, native::KeyHome, 0},         {0xFF9B, native::KeyPageDown, 0},
      {0xFF9F, native::KeyDelete, 0},       {0xFFFF, native::KeyDelete, 0},
      {0xFFBE, native::KeyF1, 0},           {0xFFC9, native::KeyF12, 0},
      {0xFFCA, native::KeyNone, 0},         {'~', native::KeyNone, '~'},
      {0x7F, native::KeyNone, 0},           {0xA0, native::KeyNone, 0xA0},
      {0xFF, native::KeyNone, 0xFF},        {0x100, native::KeyNone, 0},
      {0x10020AC, native::KeyNone, 0x20AC}, {0x10000FF, native::KeyNone, 0},
      {0x20AC, native::KeyNone, 0x20AC},    {0xFF80, native::KeyNone, ' '},
      {0xFFAA, native::KeyNone, '*'},       {0xFFAF, native::KeyNone, '/'},
      {0xFFB0, native::KeyNone, '0'},       {0xFFB9, native::KeyNone, '9'},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.sym);
    EXPECT_EQ(native::namedKey(c.sym), c.key);
    EXPECT_EQ(native::keysymRune(c.sym), c.rune);
  }
}

TEST(Keysyms, CasePairsCoverLatin1AndUnicodeAsciiLetters) {
  struct tc {
    uint32_t sym, lower, upper;
  };
  // Latin-1 pairs lie 0x20 apart, as 0xDE and 0xFE do. The signs 0xD7 and 0xF7 are also 0x20 apart
  // but are not letters, so they map to themselves. Greek 0x7E1 does too, which is why the map
  // above lists both of its cases.
  const tc cases[] = {
      {'q', 'q', 'Q'},
      {'Q', 'q', 'Q'},
      {0xD7, 0xD7, 0xD7},
      {0xF7, 0xF7, 0xF7},
      {0xDE, 0xFE, 0xDE},
      {0xFF, 0xFF, 0xFF},
      {0x1000061, 0x1000061, 0x1000041},
      {0x7E1, 0x7E1, 0x7E1},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.sym);
    const native::casePair p = native::keysymCase(c.sym);
    EXPECT_EQ(p.lower, c.lower);
    EXPECT_EQ(p.upper, c.upper);
  }
}

}  // namespace
