// The parameters of one processor, found by id and in registration order.
//
// Threads: Add takes the reader/writer lock for writing; Get, GetOK,
// GetNormalized, GetByIndex, Count and All take it for reading (main and UI
// threads). AudioLookup is for the audio thread: one atomic acquire load of
// an immutable id table republished by every Add, then a binary search; no
// lock, no allocation. Tables replaced by a later Add are kept until the
// registry is destroyed, so a reader never sees freed memory.
//
// The registry refers to parameters it does not own (they live as long as
// the processor that built them), except those handed over with AddOwned.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <shared_mutex>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/param/parameter.h"
#include "support/error.h"

namespace param {

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Registers in order; a duplicate id fails with "%w: %d" (ErrDuplicateID,
  // id): earlier parameters of the call stay, later ones are not added.
  // Null pointers are skipped.
  support::Error Add(std::span<Parameter* const> params);
  support::Error Add(std::initializer_list<Parameter*> params);
  template <class... P>
  support::Error Add(P*... params) {
    Parameter* list[] = {params...};
    return Add(std::span<Parameter* const>(list, sizeof...(P)));
  }
  // Registers and keeps ownership; on failure the parameter is destroyed.
  support::Error AddOwned(std::unique_ptr<Parameter> p);

  Parameter* Get(uint32_t id) const;
  std::pair<Parameter*, bool> GetOK(uint32_t id) const;
  // (value, found); (0, false) for an unknown id.
  std::pair<double, bool> GetNormalized(uint32_t id) const;
  // Null for a negative index or one not below Count().
  Parameter* GetByIndex(int32_t index) const;
  int32_t Count() const;
  // A new list in registration order.
  std::vector<Parameter*> All() const;

  // Lock-free lookup for the audio thread; null when unknown.
  Parameter* AudioLookup(uint32_t id) const;

 private:
  struct Table;
  void publishLocked();

  mutable std::shared_mutex mu_;
  std::unordered_map<uint32_t, Parameter*> params_;
  std::vector<uint32_t> order_;
  std::vector<std::unique_ptr<Parameter>> owned_;
  std::vector<std::unique_ptr<const Table>> tables_;  // every table published
  std::atomic<const Table*> table_{nullptr};
};

std::unique_ptr<Registry> NewRegistry();

}  // namespace param
