/*
 * Resolves a bundle folder or a plug-in URI to one plug-in and gathers what is needed to open its
 * X11 UI. findUI fills a lilv world, walks its plug-ins until one matches, then copies strings
 * into the uiTarget, because the world and what is borrowed from it are freed on return. Without
 * CORVEL_HOST_LILV, a findUI with the same signature just returns an error.
 */
#include "host/lv2ui/lv2ui_bundle.h"

#if CORVEL_HOST_LILV
#include <lilv/lilv.h>
#include <lv2/ui/ui.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "support/format.h"

namespace lv2host {
namespace {

struct worldFree {
  void operator()(LilvWorld* w) const { lilv_world_free(w); }
};
struct nodeFree {
  void operator()(LilvNode* n) const { lilv_node_free(n); }
};
using node = std::unique_ptr<LilvNode, nodeFree>;

// Copies the node's string; a null node gives "", so a missing value can be tested with empty().
std::string text(const LilvNode* n) { return n ? lilv_node_as_string(n) : ""; }

// Goes by spelling alone and does not look at the disk. Trailing slashes are ignored, so
// "x/Foo.lv2//" is a folder, while a bare ".lv2" is not, as the size must exceed 4.
bool isFolder(const std::string& s) {
  std::string t = s;
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  return t.size() > 4 && t.compare(t.size() - 4, 4, ".lv2") == 0;
}

// The plug-in's first X11 UI, or null.
const LilvUI* x11UI(LilvWorld* world, const LilvPlugin* p, LilvUIs* uis) {
  node x11(lilv_new_uri(world, LV2_UI__X11UI));
  LILV_FOREACH(uis, i, uis) {
    const LilvUI* ui = lilv_uis_get(uis, i);
    if (lilv_ui_is_a(ui, x11.get())) return ui;
  }
  (void)p;
  return nullptr;
}

}  // namespace

support::Error findUI(const std::string& bundleOrURI, const std::string& selector, uiTarget& out) {
  std::unique_ptr<LilvWorld, worldFree> world(lilv_world_new());
  const bool folder = isFolder(bundleOrURI);
  std::string wanted = selector;
  if (folder) {
    char resolved[PATH_MAX];
    if (!realpath(bundleOrURI.c_str(), resolved)) {
      return support::errorf("no LV2 bundle at %q", bundleOrURI);
    }
    // lilv expects a bundle URI to end in a slash, and realpath returns the path without one.
    node bundle(lilv_new_file_uri(world.get(), nullptr, (std::string(resolved) + "/").c_str()));
    lilv_world_load_bundle(world.get(), bundle.get());
  } else {
    lilv_world_load_all(world.get());
    // A selector that repeats the URI is harmless and accepted; a different one would contradict
    // it.
    if (!selector.empty() && selector != bundleOrURI) {
      return support::errorf("--class does not apply to a plug-in URI");
    }
    wanted = bundleOrURI;
  }

  const LilvPlugins* plugins = lilv_world_get_all_plugins(world.get());
  const LilvPlugin* chosen = nullptr;
  std::string names;
  int index = 0;
  LILV_FOREACH(plugins, i, plugins) {
    const LilvPlugin* p = lilv_plugins_get(plugins, i);
    node name(lilv_plugin_get_name(p));
    const std::string uri = text(lilv_plugin_get_uri(p));
    names += (names.empty() ? "" : ", ") + support::quote(text(name.get()));
    // The index counts from 0 in walk order, so "1" picks the second plug-in. The first match of
    // any kind ends the walk.
    const bool match = wanted.empty() ? false
                                      : wanted == uri || wanted == text(name.get()) ||
                                            wanted == std::to_string(index);
    ++index;
    if (match) {
      chosen = p;
      break;
    }
    if (wanted.empty()) {
      LilvUIs* uis = lilv_plugin_get_uis(p);
      const bool has = x11UI(world.get(), p, uis) != nullptr;
      // The UI found points into uis, so only the yes or no is kept past this call.
      lilv_uis_free(uis);
      if (has) {
        chosen = p;
        break;
      }
    }
  }
  if (!chosen) {
    if (names.empty()) return support::errorf("no LV2 plug-in found for %q", bundleOrURI);
    if (wanted.empty()) return support::errorf("no plug-in with an X11 UI (plug-ins: %s)", names);
    return support::errorf("no plug-in %q (plug-ins: %s)", wanted, names);
  }

  out = {};
  out.pluginURI = text(lilv_plugin_get_uri(chosen));
  node name(lilv_plugin_get_name(chosen));
  out.pluginName = text(name.get());
  LilvUIs* uis = lilv_plugin_get_uis(chosen);
  const LilvUI* ui = x11UI(world.get(), chosen, uis);
  if (ui) {
    out.uiURI = text(lilv_ui_get_uri(ui));
    // The parsed path is allocated by lilv and has to go back through lilv_free once copied.
    char* path = lilv_file_uri_parse(text(lilv_ui_get_binary_uri(ui)).c_str(), nullptr);
    if (path) out.binary = path;
    lilv_free(path);
  }
  lilv_uis_free(uis);
  if (out.uiURI.empty()) return support::errorf("%q has no X11 UI", out.pluginName);
  if (out.binary.empty()) return support::errorf("the UI of %q names no binary", out.pluginName);

  node input(lilv_new_uri(world.get(), LV2_CORE__InputPort));
  node control(lilv_new_uri(world.get(), LV2_CORE__ControlPort));
  for (uint32_t i = 0; i < lilv_plugin_get_num_ports(chosen); ++i) {
    const LilvPort* port = lilv_plugin_get_port_by_index(chosen, i);
    // A port must be both an input and a control port; audio inputs and control outputs are
    // skipped.
    if (!lilv_port_is_a(chosen, port, input.get()) || !lilv_port_is_a(chosen, port, control.get())) {
      continue;
    }
    // The port's name is a node the caller owns, unlike its symbol, which is borrowed.
    node portName(lilv_port_get_name(chosen, port));
    out.inputs.push_back({i, text(lilv_port_get_symbol(chosen, port)), text(portName.get())});
  }
  return {};
}

}  // namespace lv2host

#else

namespace lv2host {

support::Error findUI(const std::string&, const std::string&, uiTarget&) {
  return support::newError(
      "this corvel-host was built without lilv (liblilv-dev): it cannot open LV2 plug-ins");
}

}  // namespace lv2host

#endif
