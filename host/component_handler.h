// The host's component handler (IComponentHandler and IComponentHandler2 on
// one object) that records every call it receives, in order, for the render
// command and for tests. Calls may come from the main or the UI thread; the
// record is guarded by a mutex (never reached from the audio thread, which
// does not call the handler). Every call answers kResultOk.
//
// An observer, set before the handler is given to the plug-in, sees each
// call after it was recorded, on the calling thread and outside the lock.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/com.h"
#include "vst3/controller_interfaces.h"

namespace host {

struct HandlerCall {
  enum class Kind {
    BeginEdit,
    PerformEdit,
    EndEdit,
    RestartComponent,
    SetDirty,
    RequestOpenEditor,
    StartGroupEdit,
    FinishGroupEdit,
  };
  Kind kind;
  vst3::ParamID id = 0;  // edits
  double value = 0;      // performEdit
  int32_t flags = 0;     // restartComponent; setDirty's state as 0/1
  std::string name;      // requestOpenEditor

  bool operator==(const HandlerCall&) const = default;
};

class ComponentHandler final : public RefCounted {
 public:
  static ObjectRef<ComponentHandler> create();

  vst3::IComponentHandler* handler() { return face1_.as<vst3::IComponentHandler>(); }
  vst3::IComponentHandler2* handler2() { return face2_.as<vst3::IComponentHandler2>(); }

  std::vector<HandlerCall> calls() const;
  void clear();
  void setObserver(std::function<void(const HandlerCall&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  ComponentHandler();
  void record(HandlerCall::Kind kind, vst3::ParamID id = 0, double value = 0, int32_t flags = 0,
              std::string name = {});

  static vst3::tresult queryInterface(void* self, const uint8_t* iid, void** obj);
  static vst3::tresult queryInterface2(void* self, const uint8_t* iid, void** obj);
  static vst3::tresult beginEdit(void* self, vst3::ParamID id);
  static vst3::tresult performEdit(void* self, vst3::ParamID id, double value);
  static vst3::tresult endEdit(void* self, vst3::ParamID id);
  static vst3::tresult restartComponent(void* self, int32_t flags);
  static vst3::tresult setDirty(void* self, vst3::TBool state);
  static vst3::tresult requestOpenEditor(void* self, vst3::FIDString name);
  static vst3::tresult startGroupEdit(void* self);
  static vst3::tresult finishGroupEdit(void* self);
  static vst3::tresult answer(ComponentHandler* h, const uint8_t* iid, void** obj);
  static const vst3::IComponentHandlerVtbl kVtbl1;
  static const vst3::IComponentHandler2Vtbl kVtbl2;

  InterfaceFace<vst3::IComponentHandlerVtbl, ComponentHandler> face1_;
  InterfaceFace<vst3::IComponentHandler2Vtbl, ComponentHandler> face2_;
  mutable std::mutex mu_;
  std::vector<HandlerCall> calls_;
  std::function<void(const HandlerCall&)> observer_;
};

}  // namespace host
