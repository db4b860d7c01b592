// The delay's own editor: one panel of four dials and the "Invert Feedback"
// switch on a 440 x 190 surface, with the delay's value texts. The
// processor's CreateEditor builds it (the host-panel class has none).
//
// Threads: built on the host's main or UI thread; its texts then run on the
// UI thread (editor_texts.h). The layout refers to the processor, which
// outlives every editor it makes.
#pragma once

#include "plugins/corvel-line/processor.h"
#include "tarnic/tarnic.h"

namespace corvelline {

panelkit::Layout editorLayout(DelayProcessor& proc);

}  // namespace corvelline
