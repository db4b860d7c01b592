// COM-style plumbing for the host objects and for holding plug-in objects.
//
// A host object derives from RefCounted (atomic count, starts at 1, deletes
// itself at 0) and exposes each interface as an InterfaceFace: the interface record
// (its table pointer first, as the plug-in expects) followed by a pointer
// back to the owner, so a slot can find its object from `self` alone.
// ObjectRef<T> holds one reference to a host object; ComPtr<I> holds one reference
// to an interface of a plug-in object. Any thread; counts are atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "vst3/base.h"

namespace host {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  uint32_t addRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t release() {
    uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  uint32_t refCount() const { return refs_.load(std::memory_order_acquire); }

 protected:
  virtual ~RefCounted() = default;

 private:
  std::atomic<uint32_t> refs_{1};
};

template <class Vtbl, class Owner>
struct InterfaceFace {
  const Vtbl* vtbl;
  Owner* owner;

  template <class I>
  I* as() {
    return reinterpret_cast<I*>(this);
  }
  static Owner* from(void* self) { return static_cast<InterfaceFace*>(self)->owner; }

  // The FUnknown slots of a face whose owner is the RefCounted object.
  static uint32_t addRefSlot(void* self) { return self ? from(self)->addRef() : 0; }
  static uint32_t releaseSlot(void* self) { return self ? from(self)->release() : 0; }
  // queryInterface of an owner with this one interface: `Own` and FUnknown.
  template <const vst3::Iid& Own>
  static vst3::tresult queryOwn(void* self, const uint8_t* iid, void** obj) {
    if (self == nullptr || obj == nullptr) return vst3::kInvalidArgument;
    if (vst3::iidEqual(iid, Own) || vst3::iidEqual(iid, vst3::FUnknown_iid)) {
      from(self)->addRef();
      *obj = self;
      return vst3::kResultOk;
    }
    *obj = nullptr;
    return vst3::kNoInterface;
  }
};

// Adopts the reference a new host object starts with.
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(T* adopt) : p_(adopt) {}
  ObjectRef(const ObjectRef& o) : p_(o.p_) {
    if (p_) p_->addRef();
  }
  ObjectRef(ObjectRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ObjectRef& operator=(ObjectRef o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~ObjectRef() {
    if (p_) p_->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// One reference to a plug-in interface (any record whose table starts with
// the three FUnknown slots).
template <class I>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(I* adopt) : p_(adopt) {}
  ComPtr(const ComPtr& o) : p_(o.p_) {
    if (p_) unknown()->vtbl->addRef(p_);
  }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~ComPtr() { reset(); }

  void reset() {
    if (I* p = std::exchange(p_, nullptr)) reinterpret_cast<vst3::FUnknown*>(p)->vtbl->release(p);
  }
  I* get() const { return p_; }
  I* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Gives up the reference without releasing it.
  I* detach() { return std::exchange(p_, nullptr); }

  // queryInterface on any plug-in object; empty when it answers no.
  template <class From>
  static ComPtr query(From* from, const vst3::Iid& iid) {
    if (from == nullptr) return {};
    auto* u = reinterpret_cast<vst3::FUnknown*>(from);
    if (u->vtbl == nullptr || u->vtbl->queryInterface == nullptr) return {};
    void* obj = nullptr;
    if (u->vtbl->queryInterface(from, iid.bytes, &obj) != vst3::kResultOk || obj == nullptr)
      return {};
    return ComPtr(static_cast<I*>(obj));
  }

 private:
  vst3::FUnknown* unknown() const { return reinterpret_cast<vst3::FUnknown*>(p_); }
  I* p_ = nullptr;
};

}  // namespace host
