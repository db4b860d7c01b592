// An LV2 world as a host sees it, through lilv: one bundle directory loaded
// alone (beside the format's own core bundle, so plug-in classes resolve),
// or every bundle on LV2_PATH; what lilv printed while loading kept as the
// log; each plug-in's ports and presets copied out; a URID map.
//
// Main thread. Instances (lv2_instance.h) must end before their world.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include "support/error.h"

namespace host {

const support::Error& ErrNoLv2Plugin();  // no such plug-in in the world

// Interned URIs, ids from 1; both features point here.
class Lv2UridMap {
 public:
  Lv2UridMap();
  LV2_URID map(const char* uri);
  const char* unmap(LV2_URID id) const;
  LV2_URID_Map* mapFeature() { return &map_; }
  LV2_URID_Unmap* unmapFeature() { return &unmap_; }

 private:
  mutable std::mutex mu_;
  std::map<std::string, LV2_URID> ids_;
  std::vector<const std::string*> uris_;
  LV2_URID_Map map_;
  LV2_URID_Unmap unmap_;
};

struct Lv2Port {
  uint32_t index = 0;
  std::string symbol, name;
  bool input = false, audio = false, control = false;
  bool hasRange = false;
  float defaultValue = 0, minimum = 0, maximum = 0;
  bool toggled = false, integer = false, enumeration = false, reportsLatency = false;
  std::string unit;  // the units: URI, empty when none
  std::vector<std::pair<float, std::string>> scalePoints;
};

struct Lv2Preset {
  std::string uri, label;
};

struct Lv2PluginInfo {
  std::string uri, name, className, author, binary, bundle;
  std::vector<std::string> requiredFeatures, optionalFeatures, extensionData;
  int minorVersion = -1, microVersion = -1;
  std::vector<Lv2Port> ports;
  std::vector<Lv2Preset> presets;
};

class Lv2World {
 public:
  // `bundle` a bundle directory; empty: every bundle on LV2_PATH (lilv's
  // default path without it).
  static support::Error Load(const std::string& bundle, std::unique_ptr<Lv2World>* out);
  ~Lv2World();
  Lv2World(const Lv2World&) = delete;
  Lv2World& operator=(const Lv2World&) = delete;

  LilvWorld* world() const { return world_; }
  Lv2UridMap& urids() { return urids_; }
  // What lilv printed while loading and reading the plug-ins (empty when
  // all was well).
  const std::string& log() const { return log_; }
  const std::vector<Lv2PluginInfo>& plugins() const { return plugins_; }
  const Lv2PluginInfo* find(const std::string& uri) const;
  const LilvPlugin* lilvPlugin(const std::string& uri) const;

 private:
  Lv2World() = default;
  LilvWorld* world_ = nullptr;
  Lv2UridMap urids_;
  std::string log_;
  std::vector<Lv2PluginInfo> plugins_;
};

}  // namespace host
