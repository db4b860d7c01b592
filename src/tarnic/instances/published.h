// Publishing a value to lock-free readers. A published value is never
// changed or freed while the library is loaded: a reader on another thread
// may still hold an earlier one, so every value is kept until unload.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

namespace tarnic {

// Keeps `value` in `kept`, then makes it the one `current` points at. The
// caller serialises writers. Kept before it is published, so a failed
// push_back frees nothing a reader can see.
template <class T>
void keepAndPublish(std::vector<std::unique_ptr<const T>>& kept, std::atomic<const T*>& current,
                    std::unique_ptr<const T> value) {
  const T* next = value.get();
  kept.push_back(std::move(value));
  current.store(next, std::memory_order_release);
}

}  // namespace tarnic
