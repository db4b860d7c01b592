// The UI descriptors: one per registered class whose processor has an
// editor, built once at the first lv2ui_descriptor call and kept until
// unload. The host-panel class has none.
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnic {
struct factoryClass;
}

namespace lv2ui {

// The class's plug-in URI (the LV2 layer's), and its UI's: the plug-in's
// with "#ui", as the description names it.
std::string pluginURI(const tarnic::factoryClass& c);
std::string uiURI(const tarnic::factoryClass& c);

// The descriptor at `index`, or null past the last one (or when no class is
// registered). Any thread; the first call builds them under a lock.
const LV2UI_Descriptor* descriptorAt(uint32_t index);

// The descriptor's functions, defined with the entry points; each class's
// descriptor is a copy with its own URI.
extern const LV2UI_Descriptor descriptorTemplate;

// The factory index of the class the descriptor belongs to, or -1.
int32_t classOf(const LV2UI_Descriptor* descriptor);

}  // namespace lv2ui
