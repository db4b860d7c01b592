// corvel-host's edit and screenshot through an LV2 bundle or plug-in URI:
// the plug-in's X11 UI from its own binary, in a host window, with the
// features an LV2 host offers (host/lv2ui).
#pragma once

#include "support/error.h"
#include "tools/corvel-host/cli_options.h"

namespace host {

// The UI with the plug-in beside it, as a host runs both (the plug-in
// through lilv, a block of silence per idle round; in a build without lilv
// the UI alone): every touch and port write is printed, set on the
// plug-in's port and sent back to the UI as the port's value.
support::Error lv2Edit(const EditOptions& opt);

// The UI's first frame after the settings (plain values, sent as port
// events) as a PNG.
support::Error lv2Screenshot(const ScreenshotOptions& opt);

}  // namespace host
