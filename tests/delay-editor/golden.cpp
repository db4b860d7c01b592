#include "tests/delay-editor/golden.h"

namespace delaytest {

const goldenmatch::references& goldens() {
  // Where the delay's layout puts text.
  static const goldenmatch::references refs{
      GOLDEN_DIR,
      {
          {8, 8, 200, 26},   // title
          {0, 42, 440, 20},  // dial captions
          // value texts (the length's is wider than its box), inside the
          // boxes' border
          {0, 122, 440, 18},
          {196, 148, 140, 22},  // switch caption
      }};
  return refs;
}

}  // namespace delaytest
