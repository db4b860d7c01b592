// Host key calls as key-down events: named keys, the characters of codes,
// Rune and the command modifier's letter.
#include <gtest/gtest.h>

#include "panelkit/host_key.h"

namespace {

using native::Key;

// Each row gives hostKeyEvent a character, a key code and modifier bits, then checks the whole
// resulting event. As the rows show, bit 1 becomes Shift, 2 becomes Alt, and both 4 and 8 become
// Control.
TEST(HostKeyTest, KeysBecomeTheWindowsKeyDownEvents) {
  // Expected unless bit 4 comes with a letter; bit 8 with 'c' still gives no letter.
  constexpr uint32_t none = native::RawKeyNone;
  const struct {
    const char* what;
    // The initialiser order is character, code, modifiers. Codes run in sequence: 24 gives '0' and
    // 33, nine further on, gives '9'.
    tarnic::EditorKey key;
    Key named;
    // A character of its own wins over the code's: code 38 alone gives '.', but with ',' it gives
    // ','. Alt or Control leaves 0 here, except for Space, which keeps its blank.
    int32_t rune;
    // The letter is lower case whatever came in: 'V' gives 'v' with Shift left in mods, and
    // control character 3 gives the third letter, 'c'.
    uint32_t raw;
    native::ModSet mods;
  } cases[] = {
      {"up arrow", {0, 12, 0}, native::KeyUp, 0, none, 0},
      {"a character", {'x', 0, 0}, native::KeyNone, 'x', none, 0},
      {"shifted character", {'X', 0, 1}, native::KeyNone, 'X', none, native::ModShift},
      {"keypad 9 without a character", {0, 33, 0}, native::KeyNone, '9', none, 0},
      {"keypad 0", {0, 24, 0}, native::KeyNone, '0', none, 0},
      {"keypad add", {0, 35, 0}, native::KeyNone, '+', none, 0},
      {"keypad subtract", {0, 37, 0}, native::KeyNone, '-', none, 0},
      {"keypad decimal", {0, 38, 0}, native::KeyNone, '.', none, 0},
      {"keypad decimal with its own character", {',', 38, 0}, native::KeyNone, ',', none, 0},
      {"digit code", {0, 131, 0}, native::KeyNone, '3', none, 0},
      {"letter code", {0, 147, 0}, native::KeyNone, 'c', none, 0},
      {"q with the alternate modifier", {'q', 0, 2}, native::KeyNone, 0, none, native::ModAlt},
      {"copy as control character 3", {3, 0, 4}, native::KeyNone, 0, 'c', native::ModControl},
      {"capital letter with command",
       {'V', 0, 4 | 1},
       native::KeyNone,
       0,
       'v',
       native::ModControl | native::ModShift},
      {"letter code with command", {0, 145, 4}, native::KeyNone, 0, 'a', native::ModControl},
      {"control alone gives no letter", {'c', 0, 8}, native::KeyNone, 0, none, native::ModControl},
      {"command with a non-letter", {'1', 0, 4}, native::KeyNone, 0, none, native::ModControl},
      {"space with a modifier", {0, 7, 8}, native::KeySpace, ' ', none, native::ModControl},
      {"enter key", {0, 19, 0}, native::KeyEnter, 0, none, 0},
      {"return", {13, 4, 0}, native::KeyEnter, 0, none, 0},
      {"delete", {0, 22, 0}, native::KeyDelete, 0, none, 0},
      {"tab", {0, 2, 1}, native::KeyTab, 0, none, native::ModShift},
      {"an unmapped code drops its character", {'y', 60, 0}, native::KeyNone, 0, none, 0},
  };
  // The checks are EXPECTs, so a failing row does not stop the later ones.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const native::Event e = panelkit::hostKeyEvent(c.key);
    EXPECT_EQ(e.Kind, native::EventKeyDown);
    EXPECT_EQ(e.Key, c.named);
    EXPECT_EQ(e.Rune, c.rune);
    EXPECT_EQ(e.RawKey, c.raw);
    EXPECT_EQ(e.Mods, c.mods);
  }
}

}  // namespace
