// Cap, join and inner-join kinds of the stroker. The values are part of the
// drawing interface: callers hand them over as plain integers.
#pragma once

namespace quill {

enum LineCap : int { ButtCap = 0, SquareCap = 1, RoundCap = 2 };

enum LineJoin : int {
  MiterJoin = 0,
  MiterJoinRevert = 1,
  RoundJoin = 2,
  BevelJoin = 3,
  MiterJoinRound = 4,
};

enum InnerJoin : int { InnerBevel = 0, InnerMiter = 1, InnerJag = 2, InnerRound = 3 };

}  // namespace quill
