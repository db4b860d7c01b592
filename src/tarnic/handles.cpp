#include "tarnic/handles.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>

#include "tarnic/reader_gate.h"

namespace tarnic {

namespace {

// Small enough to cost nothing, large enough that a host creating and
// releasing one instance at a time rebuilds only every 64 creations.
constexpr size_t kMinCapacity = 64;

struct entry {
  Handle id = 0;  // written before `count` covers the entry, then fixed
  std::atomic<componentWrapper*> wrapper{nullptr};  // null once released
};

// Entries [0, count) in rising handle order; only the writer appends.
struct table {
  size_t capacity = 0;
  std::atomic<size_t> count{0};
  std::unique_ptr<entry[]> entries;

  static std::unique_ptr<table> make(size_t capacity) {
    std::unique_ptr<table> t(new (std::nothrow) table);
    if (!t) return nullptr;
    t->entries.reset(new (std::nothrow) entry[capacity]);
    if (!t->entries) return nullptr;
    t->capacity = capacity;
    return t;
  }

  const entry* find(Handle id) const noexcept {
    const entry* first = entries.get();
    const entry* last = first + count.load(std::memory_order_acquire);
    const entry* e =
        std::lower_bound(first, last, id, [](const entry& x, Handle h) { return x.id < h; });
    return e != last && e->id == id ? e : nullptr;
  }
  entry* find(Handle id) noexcept {
    return const_cast<entry*>(static_cast<const table*>(this)->find(id));
  }
};

// The table pointer and the gate on lines of their own: lookups only read
// them (and their own gate slot), writers' bookkeeping lives elsewhere.
alignas(64) std::atomic<table*> componentTable{nullptr};
readerGate tableReaders;
alignas(64) std::mutex componentsMu;
Handle nextID = 1;     // guarded by componentsMu
size_t liveCount = 0;  // guarded by componentsMu

// Instances a host never released stay leaked; the table itself goes.
struct tableAtUnload {
  ~tableAtUnload() { delete componentTable.exchange(nullptr); }
} const freeTableAtUnload;

size_t capacityFor(size_t live) { return std::max(kMinCapacity, 2 * (live + 1)); }

// Replaces the table by one holding only the live entries, then frees the
// old one once no lookup can still be reading it. False (nothing changed)
// when memory runs out. The caller holds componentsMu.
bool rebuild(size_t capacity) {
  table* old = componentTable.load(std::memory_order_relaxed);
  std::unique_ptr<table> next = table::make(capacity);
  if (!next) return false;
  size_t n = 0;
  if (old) {
    const size_t count = old->count.load(std::memory_order_relaxed);
    for (size_t i = 0; i < count; ++i) {
      componentWrapper* w = old->entries[i].wrapper.load(std::memory_order_relaxed);
      if (!w) continue;
      next->entries[n].id = old->entries[i].id;
      next->entries[n].wrapper.store(w, std::memory_order_relaxed);
      ++n;
    }
  }
  next->count.store(n, std::memory_order_relaxed);
  componentTable.store(next.release(), std::memory_order_seq_cst);
  tableReaders.waitForReaders();
  delete old;
  return true;
}

}  // namespace

Handle registerComponent(std::unique_ptr<componentWrapper> wrapper) {
  std::lock_guard<std::mutex> lock(componentsMu);
  table* t = componentTable.load(std::memory_order_relaxed);
  if (!t || t->count.load(std::memory_order_relaxed) == t->capacity) {
    if (!rebuild(capacityFor(liveCount))) throw std::bad_alloc();
    t = componentTable.load(std::memory_order_relaxed);
  }
  const Handle id = nextID++;
  wrapper->id = id;
  const size_t n = t->count.load(std::memory_order_relaxed);
  t->entries[n].id = id;
  t->entries[n].wrapper.store(wrapper.release(), std::memory_order_relaxed);
  t->count.store(n + 1, std::memory_order_release);
  ++liveCount;
  return id;
}

std::unique_ptr<componentWrapper> unregisterComponent(Handle id) {
  std::lock_guard<std::mutex> lock(componentsMu);
  table* t = componentTable.load(std::memory_order_relaxed);
  entry* e = t && id != 0 ? t->find(id) : nullptr;
  componentWrapper* former = e ? e->wrapper.load(std::memory_order_relaxed) : nullptr;
  if (!former) return nullptr;
  e->wrapper.store(nullptr, std::memory_order_release);
  --liveCount;
  // Shrinking is only for memory: when it cannot be had, the larger table
  // simply stays.
  if (t->capacity > kMinCapacity && liveCount * 8 < t->capacity) rebuild(capacityFor(liveCount));
  return std::unique_ptr<componentWrapper>(former);
}

componentWrapper* getComponent(Handle id) noexcept {
  if (id == 0) return nullptr;
  readerGate::pass pass(tableReaders);
  const table* t = componentTable.load(std::memory_order_seq_cst);
  if (!t) return nullptr;
  const entry* e = t->find(id);
  return e ? e->wrapper.load(std::memory_order_acquire) : nullptr;
}

}  // namespace tarnic
