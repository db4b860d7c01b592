#include "tests/delay-editor/golden.h"

namespace delaytest {

const goldenmatch::references& goldens() {
  // Where the delay's layout puts text: the title, the dial captions, the
  // value texts (the length's is wider than its box; the band stays inside
  // the boxes' border) and the switch caption.
  static const goldenmatch::references refs{
      GOLDEN_DIR, {{8, 8, 200, 26}, {0, 42, 440, 20}, {0, 122, 440, 18}, {196, 148, 140, 22}}};
  return refs;
}

}  // namespace delaytest
