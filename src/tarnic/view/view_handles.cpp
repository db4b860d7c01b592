#include "tarnic/view/view_handles.h"

#include <atomic>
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

// Made on first use. A host that unloads the module has released its views
// first, and the loader then runs releaseAtUnload, which frees the map; a
// host that still releases views while the process exits (after the static
// destructors) needs the map, so one with live handles is kept.
std::atomic<handleMap*> theMap{nullptr};

handleMap& viewHandles() {
  handleMap* m = theMap.load(std::memory_order_acquire);
  if (m) return *m;
  auto* fresh = new handleMap;
  if (theMap.compare_exchange_strong(m, fresh, std::memory_order_acq_rel)) return *fresh;
  delete fresh;
  return *m;
}

struct releaseAtUnload {
  ~releaseAtUnload() {
    handleMap* m = theMap.load(std::memory_order_acquire);
    if (!m) return;
    {
      std::lock_guard lock(m->mu);
      if (!m->live.empty()) return;
    }
    theMap.store(nullptr, std::memory_order_release);
    delete m;
  }
};
const releaseAtUnload releaseMap;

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
