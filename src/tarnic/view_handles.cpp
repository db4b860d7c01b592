#include "tarnic/view_handles.h"

#include <mutex>
#include <unordered_map>
#include <variant>

namespace tarnic {
namespace {

using entry = std::variant<std::shared_ptr<editorViewBridge>, std::shared_ptr<editorTickAction>>;

struct handleMap {
  std::mutex mu;
  std::unordered_map<Handle, entry> live;
  Handle next = 1;
};

// Freed with the module's statics (at dlclose or exit) only when nothing
// is left in it: views released by a host during process exit must still
// find the map, but a host that loads and unloads the module again and
// again would otherwise lose one map each time.
struct mapOwner {
  handleMap* map = new handleMap;
  ~mapOwner() {
    bool empty = false;
    {
      std::lock_guard lock(map->mu);
      empty = map->live.empty();
    }
    if (empty) {
      delete map;
      map = nullptr;
    }
  }
};

handleMap& viewHandles() {
  static mapOwner owner;
  // Reached again after the owner's destructor (a call from an exit
  // handler that runs later): a map of its own, never freed.
  if (owner.map == nullptr) owner.map = new handleMap;
  return *owner.map;
}

Handle insert(entry e) {
  handleMap& m = viewHandles();
  std::lock_guard lock(m.mu);
  Handle h = m.next++;
  m.live.emplace(h, std::move(e));
  return h;
}

template <class T>
std::shared_ptr<T> find(Handle h) {
  handleMap& m = viewHandles();
  std::lock_guard lock(m.mu);
  auto it = m.live.find(h);
  if (it == m.live.end()) return nullptr;
  auto* p = std::get_if<std::shared_ptr<T>>(&it->second);
  return p ? *p : nullptr;
}

}  // namespace

Handle registerViewBridge(std::shared_ptr<editorViewBridge> bridge) {
  return insert(std::move(bridge));
}

Handle registerTickAction(std::shared_ptr<editorTickAction> action) {
  return insert(std::move(action));
}

std::shared_ptr<editorViewBridge> viewBridgeOf(Handle v) { return find<editorViewBridge>(v); }

std::shared_ptr<editorTickAction> tickActionOf(Handle id) { return find<editorTickAction>(id); }

void deleteViewHandle(Handle h) {
  entry gone;
  {
    handleMap& m = viewHandles();
    std::lock_guard lock(m.mu);
    auto it = m.live.find(h);
    if (it == m.live.end()) return;
    gone = std::move(it->second);
    m.live.erase(it);
  }
}

size_t liveViewHandleCount() {
  handleMap& m = viewHandles();
  std::lock_guard lock(m.mu);
  return m.live.size();
}

}  // namespace tarnic
