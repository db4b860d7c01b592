#include "tarnic/handles.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "tarnic/published.h"

namespace tarnic {

namespace {

std::mutex componentsMu;

struct tableSlots {
  std::vector<componentWrapper*> slots;  // index = handle; slot 0 unused
};

std::atomic<const tableSlots*> componentTable{nullptr};
Handle nextID = 1;  // guarded by componentsMu

// Replaced tables, kept for readers that may still hold them, and freed
// when the library unloads. Guarded by componentsMu. Instances are created
// rarely, so this stays small.
struct keptTableList {
  std::vector<std::unique_ptr<const tableSlots>> tables;
  ~keptTableList() { componentTable.store(nullptr, std::memory_order_release); }
};

std::vector<std::unique_ptr<const tableSlots>>& keptTables() {
  static keptTableList kept;
  return kept.tables;
}

// Puts wrapper (or none) at id; the caller holds componentsMu.
void storeComponent(Handle id, componentWrapper* wrapper) {
  const tableSlots* current = componentTable.load(std::memory_order_relaxed);
  auto next = std::make_unique<tableSlots>();
  size_t length = current ? current->slots.size() : 0;
  if (id + 1 > length) length = id + 1;
  next->slots.assign(length, nullptr);
  if (current) std::copy(current->slots.begin(), current->slots.end(), next->slots.begin());
  next->slots[id] = wrapper;
  keepAndPublish<tableSlots>(keptTables(), componentTable, std::move(next));
}

}  // namespace

Handle registerComponent(std::unique_ptr<componentWrapper> wrapper) {
  std::lock_guard<std::mutex> lock(componentsMu);
  Handle id = nextID++;
  wrapper->id = id;
  storeComponent(id, wrapper.get());
  wrapper.release();  // owned by the table now
  return id;
}

std::unique_ptr<componentWrapper> unregisterComponent(Handle id) {
  std::lock_guard<std::mutex> lock(componentsMu);
  const tableSlots* table = componentTable.load(std::memory_order_relaxed);
  if (!table || id < 1 || id >= table->slots.size() || !table->slots[id]) return nullptr;
  componentWrapper* former = table->slots[id];
  storeComponent(id, nullptr);
  return std::unique_ptr<componentWrapper>(former);
}

componentWrapper* getComponent(Handle id) noexcept {
  if (id == 0) return nullptr;
  const tableSlots* table = componentTable.load(std::memory_order_acquire);
  if (!table || id >= table->slots.size()) return nullptr;
  return table->slots[id];
}

}  // namespace tarnic
