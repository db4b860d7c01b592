// corvel-host's edit and screenshot through an LV2 bundle or plug-in URI:
// the plug-in's X11 UI from its own binary, in a host window, with the
// features an LV2 host offers (host/lv2ui).
#pragma once

#include "support/error.h"
#include "tools/corvel-host/cli_options.h"

namespace host {

// The UI alone, as a host runs it beside its DSP: every touch and port
// write is printed and sent back to the UI as the port's value.
support::Error lv2Edit(const EditOptions& opt);

// The UI's first frame after the settings (plain values, sent as port
// events) as a PNG.
support::Error lv2Screenshot(const ScreenshotOptions& opt);

}  // namespace host
