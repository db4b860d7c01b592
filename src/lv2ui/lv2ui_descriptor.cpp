// The module's UI entry point and the descriptor's functions. Every call
// from the host runs under the fatal-error guard: nothing escapes into it.
#include <lv2/ui/ui.h>

#include <cstring>
#include <memory>

#include "lv2ui/lv2ui_classes.h"
#include "lv2ui/lv2ui_instance.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/startup_latch.h"

namespace lv2ui {
namespace {

// The host's handle: one reference to the instance until cleanup.
struct uiHandle {
  std::shared_ptr<uiInstance> ui;
};

std::shared_ptr<uiInstance> instanceOf(LV2UI_Handle handle) {
  auto* h = static_cast<uiHandle*>(handle);
  return h ? h->ui : nullptr;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor* descriptor, const char* plugin_uri,
                         const char* /*bundle_path*/, LV2UI_Write_Function write_function,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) {
  return tarnic::recoverPanic("lv2ui instantiate", [&]() -> LV2UI_Handle {
    const int32_t classIndex = classOf(descriptor);
    const tarnic::factoryClassList* classes = tarnic::factoryClasses();
    if (classIndex < 0 || !classes || !plugin_uri || !write_function) return nullptr;
    // The UI belongs to one plug-in only.
    if (pluginURI((*classes)[static_cast<size_t>(classIndex)]) != plugin_uri) return nullptr;
    const hostFeatures host = readFeatures(features);
    if (host.parent == 0) return nullptr;
    std::shared_ptr<uiInstance> ui =
        uiInstance::create(classIndex, write_function, controller, host);
    if (!ui || !ui->open()) return nullptr;
    if (widget) *widget = reinterpret_cast<LV2UI_Widget>(ui->widget());
    return new uiHandle{std::move(ui)};
  });
}

void cleanup(LV2UI_Handle handle) {
  tarnic::recoverPanic("lv2ui cleanup", [&] {
    std::unique_ptr<uiHandle> h(static_cast<uiHandle*>(handle));
    if (!h || !h->ui) return;
    // Removed now; freed when the last call holding it returns.
    std::shared_ptr<uiInstance> ui = std::move(h->ui);
    ui->close();
  });
}

void portEvent(LV2UI_Handle handle, uint32_t port_index, uint32_t buffer_size, uint32_t format,
               const void* buffer) {
  tarnic::recoverPanic("lv2ui port_event", [&] {
    if (std::shared_ptr<uiInstance> ui = instanceOf(handle)) {
      ui->portEvent(port_index, buffer_size, format, buffer);
    }
  });
}

int idle(LV2UI_Handle handle) {
  return tarnic::recoverPanic(
      "lv2ui idle",
      [&] {
        std::shared_ptr<uiInstance> ui = instanceOf(handle);
        return ui ? ui->idle() : 1;
      },
      1);
}

int resize(LV2UI_Feature_Handle handle, int width, int height) {
  return tarnic::recoverPanic(
      "lv2ui resize",
      [&] {
        std::shared_ptr<uiInstance> ui = instanceOf(handle);
        return ui ? ui->hostResized(width, height) : 1;
      },
      1);
}

int show(LV2UI_Handle handle) {
  return tarnic::recoverPanic(
      "lv2ui show",
      [&] {
        std::shared_ptr<uiInstance> ui = instanceOf(handle);
        return ui ? ui->setVisible(true) : 1;
      },
      1);
}

int hide(LV2UI_Handle handle) {
  return tarnic::recoverPanic(
      "lv2ui hide",
      [&] {
        std::shared_ptr<uiInstance> ui = instanceOf(handle);
        return ui ? ui->setVisible(false) : 1;
      },
      1);
}

const LV2UI_Idle_Interface idleInterface{idle};
// The embedded window mapped and unmapped; the UI always has a parent.
const LV2UI_Show_Interface showInterface{show, hide};
// The UI's side of ui:resize: the host tells the UI its new size.
const LV2UI_Resize resizeInterface{nullptr, resize};

const void* extensionData(const char* uri) {
  if (!uri) return nullptr;
  if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idleInterface;
  if (std::strcmp(uri, LV2_UI__resize) == 0) return &resizeInterface;
  if (std::strcmp(uri, LV2_UI__showInterface) == 0) return &showInterface;
  return nullptr;
}

}  // namespace

const LV2UI_Descriptor descriptorTemplate{nullptr, instantiate, cleanup, portEvent,
                                          extensionData};

}  // namespace lv2ui

// LV2_SYMBOL_EXPORT is extern "C" with default visibility.
LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
  tarnic::waitForStartup();
  return lv2ui::descriptorAt(index);
}
