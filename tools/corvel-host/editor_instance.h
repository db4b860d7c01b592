// What edit and screenshot share: one plug-in instance set up as a host
// sets it up before it opens the editor (created, initialised, controller
// and component handler connected, processing at 44.1 kHz), settings
// applied the way a host applies them, and how edits are printed.
// Main (UI) thread, apart from the driver's process calls.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/component_handler.h"
#include "host/driver.h"
#include "host/module.h"
#include "host/parameters.h"
#include "support/error.h"
#include "tools/corvel-host/cli_options.h"

namespace host {

struct EditorInstance {
  std::unique_ptr<Module> module;
  const ClassInfo* cls = nullptr;
  std::unique_ptr<Driver> driver;
  ParameterList params;

  ~EditorInstance();
};

// Fails first, with one line, when there is no X display to open on.
support::Error openEditorInstance(const std::string& bundle, const std::string& classSelector,
                                  EditorInstance& out);

// Each setting through the controller (setParamNormalized, what the editor
// shows) and to the processor as a change at offset 0 of one block.
support::Error applySettings(EditorInstance& inst, const std::vector<Assignment>& sets,
                             bool normalized);

// One line per edit: beginEdit "Feedback", performEdit "Feedback" 0.5
// (50.00 %) (the value, then the controller's text and the unit), endEdit
// "Feedback"; other handler calls by their names.
std::string describeCall(EditorInstance& inst, const HandlerCall& call);

}  // namespace host
