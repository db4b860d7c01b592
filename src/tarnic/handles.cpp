#include "tarnic/handles.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace tarnic {

std::mutex componentsMu;

namespace {

struct componentTable {
  std::vector<componentWrapper*> slots;  // index = handle; slot 0 unused
};

std::atomic<const componentTable*> currentTable{nullptr};
Handle nextID = 1;  // guarded by componentsMu

// Replaced tables, kept for readers that may still hold them. Guarded by
// componentsMu. Instances are created rarely, so this stays small.
std::vector<std::unique_ptr<const componentTable>>& keptTables() {
  static auto* kept = new std::vector<std::unique_ptr<const componentTable>>();
  return *kept;
}

}  // namespace

void storeComponent(Handle id, componentWrapper* wrapper) {
  const componentTable* current = currentTable.load(std::memory_order_relaxed);
  auto next = std::make_unique<componentTable>();
  size_t length = current ? current->slots.size() : 0;
  if (id + 1 > length) length = id + 1;
  next->slots.assign(length, nullptr);
  if (current) std::copy(current->slots.begin(), current->slots.end(), next->slots.begin());
  next->slots[id] = wrapper;
  currentTable.store(next.get(), std::memory_order_release);
  keptTables().push_back(std::move(next));
}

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
  const componentTable* table = currentTable.load(std::memory_order_relaxed);
  if (!table || id < 1 || id >= table->slots.size() || !table->slots[id]) return nullptr;
  componentWrapper* former = table->slots[id];
  storeComponent(id, nullptr);
  return std::unique_ptr<componentWrapper>(former);
}

componentWrapper* getComponent(Handle id) noexcept {
  if (id == 0) return nullptr;
  const componentTable* table = currentTable.load(std::memory_order_acquire);
  if (!table || id >= table->slots.size()) return nullptr;
  return table->slots[id];
}

}  // namespace tarnic
