/*
 * Two function tables lead into one object: each slot finds its owner through the face it was
 * called on and hands the call to record, which stores it and then tells the observer. Both faces
 * share the owner's reference count, and both queryInterface slots end in answer, so either
 * interface leads to the other.
 */
#include "host/component_handler.h"

namespace host {

using Face1 = InterfaceFace<vst3::IComponentHandlerVtbl, ComponentHandler>;
using Face2 = InterfaceFace<vst3::IComponentHandler2Vtbl, ComponentHandler>;
using Kind = HandlerCall::Kind;

// The order is the binary contract with the plug-in. beginEdit and endEdit have the same
// signature, so the compiler would not notice them swapped.
const vst3::IComponentHandlerVtbl ComponentHandler::kVtbl1 = {
    &ComponentHandler::queryInterface,
    &Face1::addRefSlot,
    &Face1::releaseSlot,
    &ComponentHandler::beginEdit,
    &ComponentHandler::performEdit,
    &ComponentHandler::endEdit,
    &ComponentHandler::restartComponent,
};

// Needs its own queryInterface, since the owner must be recovered through Face2; startGroupEdit
// and finishGroupEdit share a signature too.
const vst3::IComponentHandler2Vtbl ComponentHandler::kVtbl2 = {
    &ComponentHandler::queryInterface2,
    &Face2::addRefSlot,
    &Face2::releaseSlot,
    &ComponentHandler::setDirty,
    &ComponentHandler::requestOpenEditor,
    &ComponentHandler::startGroupEdit,
    &ComponentHandler::finishGroupEdit,
};

ComponentHandler::ComponentHandler() : face1_{&kVtbl1, this}, face2_{&kVtbl2, this} {}

// The new object's count of 1 passes to the ObjectRef, so no addRef is needed.
ObjectRef<ComponentHandler> ComponentHandler::create() {
  return ObjectRef<ComponentHandler>(new ComponentHandler());
}

// Returns a copy made under the lock, so the caller can walk it while more calls arrive.
std::vector<HandlerCall> ComponentHandler::calls() const {
  std::lock_guard<std::mutex> lock(mu_);
  return calls_;
}

void ComponentHandler::clear() {
  std::lock_guard<std::mutex> lock(mu_);
  calls_.clear();
}

void ComponentHandler::record(Kind kind, vst3::ParamID id, double value, int32_t flags,
                              std::string name) {
  HandlerCall call{kind, id, value, flags, std::move(name)};
  {
    std::lock_guard<std::mutex> lock(mu_);
    calls_.push_back(call);
  }
  // Runs after the lock is released because mu_ is not recursive: an observer may then use calls()
  // or clear() without deadlock. With two threads recording, observers can run in another order
  // than the stored one.
  if (observer_) observer_(call);
}

vst3::tresult ComponentHandler::answer(ComponentHandler* h, const uint8_t* iid, void** obj) {
  if (obj == nullptr) return vst3::kInvalidArgument;
  // FUnknown gives the first face whichever face was asked, which keeps the COM rule that an
  // object has one identity pointer.
  if (vst3::iidEqual(iid, vst3::IComponentHandler_iid) || vst3::iidEqual(iid, vst3::FUnknown_iid)) {
    *obj = h->handler();
  } else if (vst3::iidEqual(iid, vst3::IComponentHandler2_iid)) {
    *obj = h->handler2();
  } else {
    *obj = nullptr;
    return vst3::kNoInterface;
  }
  // Only a successful answer adds a reference, which the caller has to release.
  h->addRef();
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::queryInterface(void* self, const uint8_t* iid, void** obj) {
  return self ? answer(Face1::from(self), iid, obj) : vst3::kInvalidArgument;
}
vst3::tresult ComponentHandler::queryInterface2(void* self, const uint8_t* iid, void** obj) {
  return self ? answer(Face2::from(self), iid, obj) : vst3::kInvalidArgument;
}

vst3::tresult ComponentHandler::beginEdit(void* self, vst3::ParamID id) {
  if (!self) return vst3::kInvalidArgument;
  Face1::from(self)->record(Kind::BeginEdit, id);
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::performEdit(void* self, vst3::ParamID id, double value) {
  if (!self) return vst3::kInvalidArgument;
  Face1::from(self)->record(Kind::PerformEdit, id, value);
  return vst3::kResultOk;
}

// Pairing is not checked: an end without a begin is recorded like any other call.
vst3::tresult ComponentHandler::endEdit(void* self, vst3::ParamID id) {
  if (!self) return vst3::kInvalidArgument;
  Face1::from(self)->record(Kind::EndEdit, id);
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::restartComponent(void* self, int32_t flags) {
  if (!self) return vst3::kInvalidArgument;
  Face1::from(self)->record(Kind::RestartComponent, 0, 0, flags);
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::setDirty(void* self, vst3::TBool state) {
  if (!self) return vst3::kInvalidArgument;
  // Any non-zero state becomes 1, so a state of 5 and a state of 1 give equal records.
  Face2::from(self)->record(Kind::SetDirty, 0, 0, state ? 1 : 0);
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::requestOpenEditor(void* self, vst3::FIDString name) {
  if (!self) return vst3::kInvalidArgument;
  // A null name is recorded as "editor", while an empty one stays empty. The text is copied into
  // the record, so the plug-in's string may go after the call.
  Face2::from(self)->record(Kind::RequestOpenEditor, 0, 0, 0, name ? name : "editor");
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::startGroupEdit(void* self) {
  if (!self) return vst3::kInvalidArgument;
  Face2::from(self)->record(Kind::StartGroupEdit);
  return vst3::kResultOk;
}

vst3::tresult ComponentHandler::finishGroupEdit(void* self) {
  if (!self) return vst3::kInvalidArgument;
  Face2::from(self)->record(Kind::FinishGroupEdit);
  return vst3::kResultOk;
}

}  // namespace host
