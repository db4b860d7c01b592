// The built LV2 bundle's UI: what its Turtle says (read by lilv, as hosts
// read it) matches what its binary offers, and the UI loaded from that
// binary runs embedded with a drag reaching the host.
#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/lv2ui/lv2ui_host.h"
#include "host/window/host_window.h"
#include "tests/native/x_host.h"

namespace {

using namespace std::chrono_literals;

struct uiEntry {
  std::string plugin, ui, cls, binary;
};

// Every plug-in of the bundle with each of its UIs (a plug-in without one
// gets one entry with an empty ui).
std::vector<uiEntry> describedUIs(const std::string& bundleDir) {
  std::vector<uiEntry> out;
  LilvWorld* world = lilv_world_new();
  const std::string uri = "file://" + bundleDir + "/";
  LilvNode* bundle = lilv_new_uri(world, uri.c_str());
  lilv_world_load_bundle(world, bundle);
  const LilvPlugins* plugins = lilv_world_get_all_plugins(world);
  LILV_FOREACH(plugins, i, plugins) {
    const LilvPlugin* p = lilv_plugins_get(plugins, i);
    const std::string pluginURI = lilv_node_as_uri(lilv_plugin_get_uri(p));
    LilvUIs* uis = lilv_plugin_get_uis(p);
    if (lilv_uis_size(uis) == 0) out.push_back({pluginURI, "", "", ""});
    LILV_FOREACH(uis, u, uis) {
      const LilvUI* ui = lilv_uis_get(uis, u);
      const LilvNodes* classes = lilv_ui_get_classes(ui);
      std::string cls;
      LILV_FOREACH(nodes, c, classes) cls = lilv_node_as_uri(lilv_nodes_get(classes, c));
      char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
      out.push_back({pluginURI, lilv_node_as_uri(lilv_ui_get_uri(ui)), cls, path ? path : ""});
      lilv_free(path);
    }
    lilv_uis_free(uis);
  }
  lilv_node_free(bundle);
  lilv_world_free(world);
  return out;
}

std::string realPath(const std::string& p) {
  char* r = realpath(p.c_str(), nullptr);
  std::string out = r ? r : p;
  free(r);
  return out;
}

TEST(Lv2UiBundle, TheDescriptionNamesTheX11UIOfTheEditorClassInItsOwnBinary) {
  const std::vector<uiEntry> entries = describedUIs(CORVEL_LV2_DIR);
  std::unique_ptr<lv2host::uiModule> module;
  ASSERT_FALSE(lv2host::uiModule::Open(CORVEL_LV2_LIBRARY, &module));
  const std::vector<std::string> offered = module->URIs();
  ASSERT_EQ(entries.size(), 2u);
  size_t withUI = 0;
  for (const uiEntry& e : entries) {
    SCOPED_TRACE(e.plugin);
    if (e.ui.empty()) {
      EXPECT_TRUE(e.plugin.ends_with(".host-panel"));
      continue;
    }
    ++withUI;
    EXPECT_EQ(e.ui, e.plugin + "#ui");
    EXPECT_EQ(e.cls, LV2_UI__X11UI);
    EXPECT_EQ(realPath(e.binary), realPath(CORVEL_LV2_LIBRARY));
    EXPECT_NE(std::find(offered.begin(), offered.end(), e.ui), offered.end()) << e.ui;
  }
  EXPECT_EQ(withUI, 1u);
  EXPECT_EQ(offered.size(), 1u);
}

TEST(Lv2UiBundle, TheBinarysUIEmbedsAtTheHostsScaleAndWritesADrag) {
  REQUIRE_X_DISPLAY();
  xhost::Host x;
  ASSERT_TRUE(x.ok());
  xhost::resetFocus(x);
  std::unique_ptr<lv2host::uiModule> module;
  ASSERT_FALSE(lv2host::uiModule::Open(CORVEL_LV2_LIBRARY, &module));
  ASSERT_EQ(module->URIs().size(), 1u);
  const std::string uiURI = module->URIs()[0];
  const std::string pluginURI = uiURI.substr(0, uiURI.size() - 3);

  constexpr int kAt = 40;
  hostwin::WindowOptions w;
  w.width = 440;
  w.height = 190;
  w.managed = false;
  w.x = w.y = kAt;
  std::unique_ptr<hostwin::HostWindow> window;
  ASSERT_FALSE(hostwin::HostWindow::Open(w, &window));
  lv2host::uiOptions o;
  o.scale = 2;
  o.onResize = [&](int width, int height) { return window->Resize(width, height) ? 0 : 1; };
  std::unique_ptr<lv2host::uiHost> ui;
  support::Error err = lv2host::uiHost::Open(module->Find(uiURI), pluginURI, window->id(), o, &ui);
  ASSERT_FALSE(err) << err.message();
  EXPECT_EQ(ui->Take(), std::vector<std::string>{"resize 880 380"});
  auto idle = [&] {
    EXPECT_EQ(ui->Idle(), 0);
    window->Dispatch();
  };
  idle();
  // The Feedback dial at (220, 93) logical, twice that on the screen.
  x.motion(kAt + 440, kAt + 186);
  idle();
  x.button(1, true);
  idle();
  x.motion(kAt + 440, kAt + 146);
  idle();
  x.button(1, false);
  idle();
  const std::vector<std::string> calls = ui->Take();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "touch 5 on");
  EXPECT_TRUE(calls[1].starts_with("write 5 ")) << calls[1];
  EXPECT_EQ(calls.back(), "touch 5 off");
  ui.reset();
  window.reset();
  xhost::resetFocus(x);
}

}  // namespace
