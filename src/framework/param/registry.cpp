/*
 * Keeps parameters in two views: a locked map with a registration order list, and a sorted table
 * behind an atomic pointer for the audio thread. An Add that registers something updates the map
 * and list under the lock, then publishes a fresh table before releasing it, so the views agree
 * once the call returns.
 */
#include "framework/param/registry.h"

#include <algorithm>
#include <mutex>

#include "support/format.h"

namespace param {

// Sorted by id; never changed once published.
struct Registry::Table {
  std::vector<std::pair<uint32_t, Parameter*>> entries;
};

Registry::Registry() = default;
// Defined here because destroying tables_ needs the complete Table type.
Registry::~Registry() = default;

std::unique_ptr<Registry> NewRegistry() { return std::make_unique<Registry>(); }

support::Error Registry::Add(std::initializer_list<Parameter*> params) {
  return Add(std::span<Parameter* const>(params.begin(), params.size()));
}

support::Error Registry::Add(std::span<Parameter* const> params) {
  std::unique_lock lock(mu_);
  support::Error err;
  bool changed = false;
  for (Parameter* p : params) {
    if (!p) continue;
    if (params_.count(p->ID)) {
      err = support::errorf("%w: %d", ErrDuplicateID(), p->ID);
      break;
    }
    params_.emplace(p->ID, p);
    order_.push_back(p->ID);
    changed = true;
  }
  // Runs once per call, and also after a duplicate, because the parameters added before it stay
  // registered.
  if (changed) publishLocked();
  return err;
}

support::Error Registry::AddOwned(std::unique_ptr<Parameter> p) {
  if (!p) return {};
  // Add locks mu_ itself and the mutex is not recursive, so the lock for owned_ is taken only
  // afterwards.
  support::Error err = Add({p.get()});
  if (err) return err;
  std::unique_lock lock(mu_);
  owned_.push_back(std::move(p));
  return {};
}

void Registry::publishLocked() {
  auto table = std::make_unique<Table>();
  table->entries.assign(params_.begin(), params_.end());
  std::sort(table->entries.begin(), table->entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The release store pairs with the acquire load in AudioLookup, so a reader of the pointer sees
  // the filled, sorted table. Moving the unique_ptr afterwards leaves the table's address
  // unchanged.
  table_.store(table.get(), std::memory_order_release);
  tables_.push_back(std::move(table));
}

Parameter* Registry::AudioLookup(uint32_t id) const {
  const Table* t = table_.load(std::memory_order_acquire);
  if (!t) return nullptr;
  const auto& e = t->entries;
  auto it = std::lower_bound(e.begin(), e.end(), id,
                             [](const auto& entry, uint32_t key) { return entry.first < key; });
  // lower_bound yields the first id not below the key: looking up 15 among 10 and 20 lands on 20,
  // which is no match.
  return (it != e.end() && it->first == id) ? it->second : nullptr;
}

Parameter* Registry::Get(uint32_t id) const {
  std::shared_lock lock(mu_);
  auto it = params_.find(id);
  return it == params_.end() ? nullptr : it->second;
}

std::pair<Parameter*, bool> Registry::GetOK(uint32_t id) const {
  Parameter* p = Get(id);
  return {p, p != nullptr};
}

std::pair<double, bool> Registry::GetNormalized(uint32_t id) const {
  Parameter* p = Get(id);
  if (!p) return {0, false};
  return {p->GetNormalized(), true};
}

Parameter* Registry::GetByIndex(int32_t index) const {
  std::shared_lock lock(mu_);
  if (index < 0 || static_cast<size_t>(index) >= order_.size()) return nullptr;
  // at() finds the id, since Add fills params_ and order_ together.
  return params_.at(order_[static_cast<size_t>(index)]);
}

int32_t Registry::Count() const {
  std::shared_lock lock(mu_);
  return static_cast<int32_t>(order_.size());
}

std::vector<Parameter*> Registry::All() const {
  std::shared_lock lock(mu_);
  std::vector<Parameter*> out;
  out.reserve(order_.size());
  for (uint32_t id : order_) out.push_back(params_.at(id));
  return out;
}

}  // namespace param
