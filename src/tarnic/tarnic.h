// The one include for a plug-in on the framework: the processor base and its
// optional capabilities, parameters, buses, the process context and float
// mode, product registration, and the panel editor an EditorProvider builds
// (panelkit; a plug-in that shows one links it with tarnic_add_plugin's
// EDITOR). The headers below are the author's API; everything else in
// src/tarnic is the framework's own.
#pragma once

#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "framework/process/float_mode.h"
#include "framework/process/process_context.h"
#include "panelkit/panel_editor.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/api/effect_processor.h"
#include "tarnic/api/plugin.h"
#include "tarnic/api/plugin_class.h"
#include "tarnic/api/product_registration.h"
