/*
 * Holds the factory's vendor details and its list of plugin classes, each in a slot that readers
 * load atomically while writers take a lock. Registration checks a complete new list on the side
 * and publishes it in one step at the end. A failed call thus leaves the earlier list in place,
 * and a successful one replaces it rather than adding to it.
 */
#include "tarnic/instances/class_registry.h"

#include <atomic>
#include <mutex>

#include "support/format.h"
#include "tarnic/instances/published.h"

namespace tarnic {

namespace {

// Function-local statics: registration runs from other files' static
// initialisers, whose order against this file's is unspecified.
const support::Error& errNoPlugins() {
  static const support::Error err =
      support::newError("register classes: at least one plugin is required");
  return err;
}

// One published value (published.h) with its own writer lock.
template <class T>
class published {
 public:
  // The initial value is not owned, so it must outlive the slot; null means nothing is published
  // yet.
  explicit published(const T* initial) : current_(initial) {}
  const T* load() const { return current_.load(std::memory_order_acquire); }
  void store(std::unique_ptr<T> value) {
    std::lock_guard<std::mutex> lock(mu_);
    keepAndPublish<T>(kept_, current_, std::move(value));
  }

 private:
  std::atomic<const T*> current_;
  std::mutex mu_;
  std::vector<std::unique_ptr<const T>> kept_;
};

published<FactoryInfo>& factoryInfoSlot() {
  // Declared before the slot that points to it, so it is built first and destroyed last.
  static const FactoryInfo defaults{"Tarnic", "https://tarnic.dev", "support@tarnic.dev"};
  static published<FactoryInfo> slot(&defaults);
  return slot;
}

published<factoryClassList>& classListSlot() {
  static published<factoryClassList> slot(nullptr);
  return slot;
}

}  // namespace

void SetFactoryInfo(const FactoryInfo& info) {
  factoryInfoSlot().store(std::make_unique<FactoryInfo>(info));
}

// Needs no null test, since the slot starts out with the defaults.
const FactoryInfo& globalFactoryInfo() { return *factoryInfoSlot().load(); }

// Null until a RegisterClasses call has succeeded.
const factoryClassList* factoryClasses() { return classListSlot().load(); }

support::Error RegisterClasses(const std::vector<std::shared_ptr<Plugin>>& plugins) {
  if (plugins.empty()) return errNoPlugins();
  auto list = std::make_unique<factoryClassList>();
  list->reserve(plugins.size());
  for (size_t i = 0; i < plugins.size(); ++i) {
    const auto& plugin = plugins[i];
    if (!plugin) return support::errorf("register class %d: plugin is nil", i);
    Info info = plugin->GetInfo();
    if (support::Error err = info.ValidateUID()) {
      return support::errorf("register class %d: %w", i, err);
    }
    std::array<uint8_t, 16> cid = info.UID();
    // Compares the 16 ID bytes with those of the classes accepted so far in this call. If plugins
    // 0 and 2 share an ID, the error names class 2.
    for (const factoryClass& earlier : *list) {
      if (earlier.cid == cid) {
        return support::errorf("register class %d: duplicate class ID for %q", i, info.ID);
      }
    }
    list->push_back(factoryClass{plugin, cid, info.Name, info});
  }
  classListSlot().store(std::move(list));
  return {};
}

}  // namespace tarnic
