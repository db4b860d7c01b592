// Painting an open text entry into its box: the accent-bordered box, the
// selection, the centred text and the caret, at the positions caretX gives
// (the same ones a press on the entry is measured against).
#pragma once

#include "panelkit/canvas.h"
#include "panelkit/open_entry.h"
#include "panelkit/widget.h"

namespace panelkit {

void paintEntry(canvas& c, const entry& e, const rect& box);

}  // namespace panelkit
