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

// Checks the UI data in the bundle's Turtle against the descriptors of the built binary, then
// opens that binary's UI in a host window and drags a dial. describedUIs reads the bundle through
// a lilv world of its own and copies what it finds into plain strings, so the entries stay valid
// after the world is freed. The first test compares those entries with the loaded module; the
// second works from the module alone and needs an X display.
struct uiEntry {
  std::string plugin, ui, cls, binary;
  std::vector<std::string> required, extensionData;
};

// The objects of (subject, predicate) in the world.
std::vector<std::string> objects(LilvWorld* world, const LilvNode* subject, const char* predicate) {
  std::vector<std::string> out;
  LilvNode* p = lilv_new_uri(world, predicate);
  LilvNodes* found = lilv_world_find_nodes(world, subject, p, nullptr);
  LILV_FOREACH(nodes, i, found) out.emplace_back(lilv_node_as_uri(lilv_nodes_get(found, i)));
  lilv_nodes_free(found);
  lilv_node_free(p);
  // Sorted so that callers can compare with a fixed list: the test below expects idleInterface
  // before parent.
  std::sort(out.begin(), out.end());
  return out;
}

// Every plug-in of the bundle with each of its UIs (a plug-in without one
// gets one entry with an empty ui).
std::vector<uiEntry> describedUIs(const std::string& bundleDir) {
  std::vector<uiEntry> out;
  LilvWorld* world = lilv_world_new();
  // lilv wants a bundle's URI to end in a slash, as it names a directory.
  const std::string uri = "file://" + bundleDir + "/";
  LilvNode* bundle = lilv_new_uri(world, uri.c_str());
  lilv_world_load_bundle(world, bundle);
  const LilvPlugins* plugins = lilv_world_get_all_plugins(world);
  LILV_FOREACH(plugins, i, plugins) {
    const LilvPlugin* p = lilv_plugins_get(plugins, i);
    const std::string pluginURI = lilv_node_as_uri(lilv_plugin_get_uri(p));
    LilvUIs* uis = lilv_plugin_get_uis(p);
    if (lilv_uis_size(uis) == 0) out.push_back({pluginURI, "", "", "", {}, {}});
    LILV_FOREACH(uis, u, uis) {
      const LilvUI* ui = lilv_uis_get(uis, u);
      const LilvNodes* classes = lilv_ui_get_classes(ui);
      std::string cls;
      // Each pass overwrites cls, so the entry holds the last class visited.
      LILV_FOREACH(nodes, c, classes) cls = lilv_node_as_uri(lilv_nodes_get(classes, c));
      // The parsed path is allocated for the caller and may be null; the entry takes a copy, or an
      // empty string, before lilv_free.
      char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
      const LilvNode* uiNode = lilv_ui_get_uri(ui);
      out.push_back({pluginURI, lilv_node_as_uri(uiNode), cls, path ? path : "",
                     objects(world, uiNode, LV2_CORE__requiredFeature),
                     objects(world, uiNode, LV2_CORE__extensionData)});
      lilv_free(path);
    }
    // The UI collection belongs to the caller, unlike the plug-in list, which belongs to the
    // world.
    lilv_uis_free(uis);
  }
  lilv_node_free(bundle);
  lilv_world_free(world);
  return out;
}

// Resolves symlinks and dots, so two spellings of one file compare equal. A path that cannot be
// resolved comes back unchanged, and free accepts the null left in that case.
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
  // One entry is the editor class's UI, the other the empty one that describedUIs adds for the
  // plug-in without a UI.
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
    // What a host must give, and what it may ask of the UI: every
    // extension the description names is answered by the binary.
    EXPECT_EQ(e.required, (std::vector<std::string>{LV2_UI__idleInterface, LV2_UI__parent}));
    const LV2UI_Descriptor* d = module->Find(e.ui);
    ASSERT_TRUE(d);
    // The count is checked because an empty list would pass the loop below without testing
    // anything.
    EXPECT_EQ(e.extensionData.size(), 3u);
    for (const std::string& ext : e.extensionData) {
      EXPECT_NE(d->extension_data(ext.c_str()), nullptr) << ext;
    }
  }
  // Without this, two entries that both took the continue above would skip the descriptor checks
  // unnoticed.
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
  // Drops the three characters of "#ui", the suffix that the first test requires after the
  // plug-in's URI.
  const std::string pluginURI = uiURI.substr(0, uiURI.size() - 3);

  constexpr int kAt = 40;
  hostwin::WindowOptions w;
  w.width = 440;
  w.height = 190;
  w.managed = false;
  // The window's corner on the screen; pointer positions below are in screen coordinates and add
  // it.
  w.x = w.y = kAt;
  std::unique_ptr<hostwin::HostWindow> window;
  ASSERT_FALSE(hostwin::HostWindow::Open(w, &window));
  lv2host::uiOptions o;
  o.scale = 2;
  // ui:resize reports success as 0, so the result of Resize is turned round.
  o.onResize = [&](int width, int height) { return window->Resize(width, height) ? 0 : 1; };
  std::unique_ptr<lv2host::uiHost> ui;
  support::Error err = lv2host::uiHost::Open(module->Find(uiURI), pluginURI, window->id(), o, &ui);
  ASSERT_FALSE(err) << err.message();
  // 440 x 190 at scale 2. Taking this call here also keeps it out of the drag's list below.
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
  // 40 pixels up, which is 20 logical units at scale 2.
  x.motion(kAt + 440, kAt + 146);
  idle();
  x.button(1, false);
  idle();
  const std::vector<std::string> calls = ui->Take();
  // The least a drag can give: touch on, one write, touch off. The 5 in each is the port index of
  // Feedback.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "touch 5 on");
  EXPECT_TRUE(calls[1].starts_with("write 5 ")) << calls[1];
  EXPECT_EQ(calls.back(), "touch 5 off");
  ui.reset();
  window.reset();
  xhost::resetFocus(x);
}

}  // namespace
