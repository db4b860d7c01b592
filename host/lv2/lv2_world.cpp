/*
 * Loads LV2 bundles into a lilv world and copies the details of each plug-in that verifies into
 * plain structs. Load redirects stderr for its whole course, loads one bundle or all of them,
 * describes the plug-ins and keeps the captured text as the log. Afterwards find answers from the
 * copied structs, while lilvPlugin asks the live world. The URID map stands apart from this: it is
 * a table with its own mutex, reached by plug-ins through C callbacks.
 */
#include "host/lv2/lv2_world.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>
#include <lv2/presets/presets.h>
#include <lv2/units/units.h>

namespace host {

const support::Error& ErrNoLv2Plugin() {
  static const support::Error e = support::newError("no such LV2 plug-in");
  return e;
}

Lv2UridMap::Lv2UridMap() {
  // Both handles hold this object's address, so the map must not move while a plug-in has either
  // feature.
  map_.handle = this;
  map_.map = [](LV2_URID_Map_Handle h, const char* uri) {
    return static_cast<Lv2UridMap*>(h)->map(uri);
  };
  unmap_.handle = this;
  unmap_.unmap = [](LV2_URID_Unmap_Handle h, LV2_URID id) {
    return static_cast<Lv2UridMap*>(h)->unmap(id);
  };
}

// Ids are positions in uris_ plus one: the first URI gets 1, the second 2, and a repeated one gets
// its earlier id. Null gives 0, which LV2 reserves for no URID.
LV2_URID Lv2UridMap::map(const char* uri) {
  if (uri == nullptr) return 0;
  std::lock_guard lock(mu_);
  auto [it, added] = ids_.try_emplace(uri, static_cast<LV2_URID>(uris_.size() + 1));
  // Keys of a std::map stay where they are as it grows, so the pointer remains good.
  if (added) uris_.push_back(&it->first);
  return it->second;
}

const char* Lv2UridMap::unmap(LV2_URID id) const {
  std::lock_guard lock(mu_);
  // Id 0 and ids not yet given out answer null. The string stays valid after the lock is released,
  // since entries are not removed.
  return id >= 1 && id <= uris_.size() ? uris_[id - 1]->c_str() : nullptr;
}

namespace {

// lilv reports on stderr: what it prints meanwhile goes to a file instead.
class stderrCapture {
 public:
  stderrCapture() {
    // Text already buffered belongs to the real stderr, so it is flushed before the switch.
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = dup(STDERR_FILENO);
    // If the temporary file or the duplicate could not be made, stderr stays as it is and the
    // captured text is empty. The switch affects the whole process, other threads included.
    if (file_ != nullptr && saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
  }
  ~stderrCapture() { (void)finish(); }
  // Restores stderr and returns what was captured. saved_ at -1 marks the work as done, so the
  // destructor's call after an explicit one has no effect, and an early return still gets stderr
  // back.
  std::string finish() {
    std::string text;
    if (saved_ < 0) return text;
    // Must come before the descriptor is put back, or buffered text would miss the file.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    if (file_ != nullptr) {
      // The redirected descriptor shares the file's offset, which the writes left at the end.
      std::rewind(file_);
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
      std::fclose(file_);
      file_ = nullptr;
    }
    return text;
  }

 private:
  FILE* file_ = nullptr;
  int saved_ = -1;
};

// The predicate and class URIs that describe() compares with, made once for all plug-ins. The
// nodes belong to the world and must be freed before it.
struct nodes {
  explicit nodes(LilvWorld* w)
      : audio(lilv_new_uri(w, LV2_CORE__AudioPort)),
        control(lilv_new_uri(w, LV2_CORE__ControlPort)),
        input(lilv_new_uri(w, LV2_CORE__InputPort)),
        toggled(lilv_new_uri(w, LV2_CORE__toggled)),
        integer(lilv_new_uri(w, LV2_CORE__integer)),
        enumeration(lilv_new_uri(w, LV2_CORE__enumeration)),
        reportsLatency(lilv_new_uri(w, LV2_CORE__reportsLatency)),
        unit(lilv_new_uri(w, LV2_UNITS__unit)),
        preset(lilv_new_uri(w, LV2_PRESETS__Preset)),
        label(lilv_new_uri(w, LILV_NS_RDFS "label")),
        minor(lilv_new_uri(w, LV2_CORE__minorVersion)),
        micro(lilv_new_uri(w, LV2_CORE__microVersion)) {}
  ~nodes() {
    for (LilvNode* n : {audio, control, input, toggled, integer, enumeration, reportsLatency, unit,
                        preset, label, minor, micro}) {
      lilv_node_free(n);
    }
  }
  LilvNode *audio, *control, *input, *toggled, *integer, *enumeration, *reportsLatency, *unit,
      *preset, *label, *minor, *micro;
};

std::string text(const LilvNode* n) {
  return n != nullptr && lilv_node_as_string(n) ? lilv_node_as_string(n) : "";
}

// Takes ownership of `n`.
std::string take(LilvNode* n) {
  // The text is copied before the node that holds it is freed.
  std::string s = text(n);
  lilv_node_free(n);
  return s;
}

// Copies the strings; the list stays the caller's to free.
std::vector<std::string> uris(const LilvNodes* list) {
  std::vector<std::string> out;
  LILV_FOREACH(nodes, i, list) out.push_back(text(lilv_nodes_get(list, i)));
  return out;
}

// Empty when the node is null or is not a file URI.
std::string localPath(const LilvNode* uri) {
  if (uri == nullptr) return "";
  char* path = lilv_file_uri_parse(lilv_node_as_uri(uri), nullptr);
  std::string s = path ? path : "";
  lilv_free(path);
  return s;
}

// Takes the first value, or -1 when there is none or it is not an integer, the same as the
// struct's default.
int intValue(LilvWorld* w, const LilvPlugin* p, const LilvNode* pred) {
  LilvNodes* v = lilv_plugin_get_value(p, pred);
  int out = -1;
  if (v != nullptr && lilv_nodes_size(v) > 0 && lilv_node_is_int(lilv_nodes_get_first(v))) {
    out = lilv_node_as_int(lilv_nodes_get_first(v));
  }
  lilv_nodes_free(v);
  (void)w;
  return out;
}

// Copies everything out, so the result does not depend on lilv's nodes. Nodes lilv still owns are
// read with text(), those it hands over with take(), which frees them.
Lv2PluginInfo describe(LilvWorld* w, const LilvPlugin* p, const nodes& n) {
  Lv2PluginInfo info;
  info.uri = text(lilv_plugin_get_uri(p));
  info.name = take(lilv_plugin_get_name(p));
  info.className = text(lilv_plugin_class_get_label(lilv_plugin_get_class(p)));
  info.author = take(lilv_plugin_get_author_name(p));
  info.binary = localPath(lilv_plugin_get_library_uri(p));
  info.bundle = localPath(lilv_plugin_get_bundle_uri(p));
  LilvNodes* req = lilv_plugin_get_required_features(p);
  info.requiredFeatures = uris(req);
  lilv_nodes_free(req);
  LilvNodes* opt = lilv_plugin_get_optional_features(p);
  info.optionalFeatures = uris(opt);
  lilv_nodes_free(opt);
  LilvNodes* ext = lilv_plugin_get_extension_data(p);
  info.extensionData = uris(ext);
  lilv_nodes_free(ext);
  info.minorVersion = intValue(w, p, n.minor);
  info.microVersion = intValue(w, p, n.micro);
  const uint32_t count = lilv_plugin_get_num_ports(p);
  for (uint32_t i = 0; i < count; ++i) {
    const LilvPort* port = lilv_plugin_get_port_by_index(p, i);
    Lv2Port out;
    out.index = i;
    out.symbol = text(lilv_port_get_symbol(p, port));
    out.name = take(lilv_port_get_name(p, port));
    out.input = lilv_port_is_a(p, port, n.input);
    out.audio = lilv_port_is_a(p, port, n.audio);
    out.control = lilv_port_is_a(p, port, n.control);
    LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
    lilv_port_get_range(p, port, &def, &min, &max);
    // True only with default, minimum and maximum all present; a value given alone is still copied
    // below.
    out.hasRange = def != nullptr && min != nullptr && max != nullptr;
    if (def) out.defaultValue = lilv_node_as_float(def);
    if (min) out.minimum = lilv_node_as_float(min);
    if (max) out.maximum = lilv_node_as_float(max);
    lilv_node_free(def);
    lilv_node_free(min);
    lilv_node_free(max);
    out.toggled = lilv_port_has_property(p, port, n.toggled);
    out.integer = lilv_port_has_property(p, port, n.integer);
    out.enumeration = lilv_port_has_property(p, port, n.enumeration);
    out.reportsLatency = lilv_port_has_property(p, port, n.reportsLatency);
    LilvNodes* units = lilv_port_get_value(p, port, n.unit);
    if (units != nullptr && lilv_nodes_size(units) > 0)
      out.unit = text(lilv_nodes_get_first(units));
    lilv_nodes_free(units);
    LilvScalePoints* points = lilv_port_get_scale_points(p, port);
    LILV_FOREACH(scale_points, k, points) {
      const LilvScalePoint* sp = lilv_scale_points_get(points, k);
      out.scalePoints.emplace_back(lilv_node_as_float(lilv_scale_point_get_value(sp)),
                                   text(lilv_scale_point_get_label(sp)));
    }
    lilv_scale_points_free(points);
    info.ports.push_back(std::move(out));
  }
  LilvNodes* presets = lilv_plugin_get_related(p, n.preset);
  LILV_FOREACH(nodes, i, presets) {
    const LilvNode* preset = lilv_nodes_get(presets, i);
    // The label is often in the preset's own file, so that is loaded before the lookup.
    lilv_world_load_resource(w, preset);
    Lv2Preset out;
    out.uri = text(preset);
    out.label = take(lilv_world_get(w, preset, n.label, nullptr));
    info.presets.push_back(std::move(out));
  }
  lilv_nodes_free(presets);
  return info;
}

// The format's core bundle, where Debian's lv2-dev (or a local install)
// put it, so plug-in classes and port properties resolve.
void loadCore(LilvWorld* w) {
  // The first readable directory wins; with neither there, nothing is loaded.
  for (const char* dir : {"/usr/lib/lv2/core.lv2/", "/usr/local/lib/lv2/core.lv2/"}) {
    if (access(dir, R_OK) != 0) continue;
    LilvNode* uri = lilv_new_file_uri(w, nullptr, dir);
    lilv_world_load_bundle(w, uri);
    lilv_node_free(uri);
    return;
  }
}

}  // namespace

support::Error Lv2World::Load(const std::string& bundle, std::unique_ptr<Lv2World>* out) {
  std::unique_ptr<Lv2World> self(new Lv2World);
  // Declared after self, so on an early return stderr is restored before the world is freed.
  stderrCapture capture;
  self->world_ = lilv_world_new();
  if (self->world_ == nullptr) return support::newError("lilv: no world");
  if (bundle.empty()) {
    lilv_world_load_all(self->world_);
  } else {
    char resolved[PATH_MAX];
    // Resolves links and relative paths, since the file URI made below needs an absolute one.
    if (realpath(bundle.c_str(), resolved) == nullptr) {
      return support::newError(bundle + ": " + std::strerror(errno));
    }
    std::string dir = resolved;
    // Bundle URIs end in a slash: /tmp/a.lv2 becomes /tmp/a.lv2/.
    if (dir.back() != '/') dir += '/';
    if (access((dir + "manifest.ttl").c_str(), R_OK) != 0) {
      return support::newError(bundle + ": not an LV2 bundle (no manifest.ttl)");
    }
    loadCore(self->world_);
    LilvNode* uri = lilv_new_file_uri(self->world_, nullptr, dir.c_str());
    lilv_world_load_bundle(self->world_, uri);
    lilv_node_free(uri);
    // lilv_world_load_all does these two steps itself; after loading a single bundle they have to
    // be asked for.
    lilv_world_load_specifications(self->world_);
    lilv_world_load_plugin_classes(self->world_);
  }
  {
    // The inner scope frees these nodes while the world still exists.
    const nodes n(self->world_);
    const LilvPlugins* all = lilv_world_get_all_plugins(self->world_);
    LILV_FOREACH(plugins, i, all) {
      const LilvPlugin* p = lilv_plugins_get(all, i);
      if (!lilv_plugin_verify(p)) {
        // Stderr is still redirected here, so this line ends up in the log and the plug-in is left
        // out of plugins_.
        std::fprintf(stderr, "%s: does not verify\n", lilv_node_as_uri(lilv_plugin_get_uri(p)));
        continue;
      }
      self->plugins_.push_back(describe(self->world_, p, n));
    }
  }
  self->log_ = capture.finish();
  *out = std::move(self);
  return {};
}

Lv2World::~Lv2World() {
  if (world_ != nullptr) lilv_world_free(world_);
}

// The pointer goes into plugins_, which does not change after Load, so it is good for the world's
// lifetime.
const Lv2PluginInfo* Lv2World::find(const std::string& uri) const {
  for (const Lv2PluginInfo& p : plugins_) {
    if (p.uri == uri) return &p;
  }
  return nullptr;
}

// Asks lilv directly, so it can also return a plug-in that was skipped for not verifying.
const LilvPlugin* Lv2World::lilvPlugin(const std::string& uri) const {
  LilvNode* node = lilv_new_uri(world_, uri.c_str());
  const LilvPlugin* p = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), node);
  lilv_node_free(node);
  return p;
}

}  // namespace host
