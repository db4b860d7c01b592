// A host's side of an LV2 X11 UI, as the tests and corvel-host drive it:
//
//   uiModule::Open(binary) (dlopen, lv2ui_descriptor) -> Find(ui URI)
//   -> uiHost::Open(descriptor, plugin URI, parent window, options):
//      instantiate with ui:parent, ui:resize, ui:touch, urid:map and, when
//      a scale is given, options with ui:scaleFactor
//   -> Idle() ticks through ui:idleInterface, PortEvent() sends a plain
//      control value -> destruction: cleanup.
//
// Everything the UI sends the host (port writes, touch, resize requests)
// is recorded in order; Take() hands the record over as text lines:
// "write <port> <value>", "touch <port> on|off", "resize <w> <h>".
//
// Threads: the host's UI thread only.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/error.h"

namespace lv2host {

class uiModule {
 public:
  // dlopen the binary (kept open until destruction) and find its
  // lv2ui_descriptor.
  static support::Error Open(const std::string& path, std::unique_ptr<uiModule>* out);
  // A descriptor function linked into the program itself.
  static std::unique_ptr<uiModule> Linked(LV2UI_DescriptorFunction function);
  ~uiModule();
  uiModule(const uiModule&) = delete;
  uiModule& operator=(const uiModule&) = delete;

  // The descriptors' URIs in index order.
  std::vector<std::string> URIs() const;
  const LV2UI_Descriptor* Find(const std::string& uri) const;

 private:
  uiModule() = default;
  void* library_ = nullptr;
  LV2UI_DescriptorFunction function_ = nullptr;
};

struct uiOptions {
  // Sent as ui:scaleFactor (a float option) when set.
  std::optional<float> scale;
  bool touch = true;
  bool resize = true;
  // Answers the UI's ui:resize requests (0 agrees), from instantiate on;
  // without it every request is agreed to.
  std::function<int(int, int)> onResize;
};

class uiHost {
 public:
  static support::Error Open(const LV2UI_Descriptor* descriptor, const std::string& pluginURI,
                             uint32_t parent, const uiOptions& options,
                             std::unique_ptr<uiHost>* out);
  // cleanup, unless Close ran already.
  ~uiHost();
  uiHost(const uiHost&) = delete;
  uiHost& operator=(const uiHost&) = delete;

  void Close();
  bool closed() const { return handle_ == nullptr; }

  // The UI's idle; -1 when it has no idle interface or is closed.
  int Idle();
  void PortEvent(uint32_t port, float value);
  // The host gives the UI a size through the UI's resize interface: its
  // answer, or -1 when it has none.
  int Resize(int width, int height);

  // ui:showInterface: the UI's answer, or -1 when it has none.
  int Show();
  int Hide();

  LV2UI_Widget widget() const { return widget_; }
  std::vector<std::string> Take();
  // The last value the UI wrote to `port`, if any.
  std::optional<float> Written(uint32_t port) const;

  std::function<int(int, int)> onResize;
  // Runs inside each port write (tests use it to clean up from inside).
  std::function<void(uint32_t, float)> onWrite;

 private:
  uiHost() = default;
  static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                    const void* buffer);
  static int requestResize(LV2UI_Feature_Handle handle, int width, int height);
  static void touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed);
  static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri);

  const LV2UI_Descriptor* descriptor_ = nullptr;
  LV2UI_Handle handle_ = nullptr;
  LV2UI_Widget widget_ = nullptr;
  const LV2UI_Idle_Interface* idle_ = nullptr;
  const LV2UI_Resize* uiResize_ = nullptr;
  const LV2UI_Show_Interface* show_ = nullptr;
  std::vector<std::string> uris_;
  std::vector<std::string> calls_;
  std::vector<std::pair<uint32_t, float>> written_;
  float scale_ = 1;
  LV2UI_Resize resize_{};
  LV2UI_Touch touch_{};
  LV2_URID_Map map_{};
  std::vector<LV2_Options_Option> options_;
};

}  // namespace lv2host
