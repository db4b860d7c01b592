/*
 * Replaces zero or negative tick and scale limits; MinScale above MaxScale passes through
 * unchanged.
 */
#include "editorkit/view_options.h"

namespace editorkit {

Options WithDefaults(Options o) {
  if (o.Tick.count() <= 0) o.Tick = DefaultTick;
  if (o.MinScale <= 0) o.MinScale = DefaultMinScale;
  if (o.MaxScale <= 0) o.MaxScale = DefaultMaxScale;
  return o;
}

}  // namespace editorkit
