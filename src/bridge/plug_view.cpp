/*
 * Connects the host's plug view calls to the core's view and carries resize requests the other
 * way. createPlugView obtains a core view handle and takes a reference on the controller, and the
 * table's methods then forward with that handle. The frame set by the host is kept in the record,
 * where requestPlugViewResize finds it. The last viewRelease ends the core view before giving back
 * the frame and the controller.
 */
#include "bridge/plug_view.h"

#include <new>

#include "bridge/component_object.h"

#include "hostcalls/host_calls.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

tarnic::Handle v(void* self) { return viewOf(self)->coreView; }

vst3::tresult view_query_interface(void* self, const uint8_t* iid, void** obj) {
  return viewQueryInterface(viewOf(self), iid, obj);
}
uint32_t view_add_ref(void* self) { return viewAddRef(viewOf(self)); }
uint32_t view_release(void* self) { return viewRelease(viewOf(self)); }

vst3::tresult view_supports_platform(void* self, vst3::FIDString type) {
  return tarnic::CorePlugViewSupportsPlatform(v(self), type);
}
vst3::tresult view_attach(void* self, void* parent, vst3::FIDString type) {
  return tarnic::CorePlugViewAttach(v(self), parent, type);
}
vst3::tresult view_remove(void* self) { return tarnic::CorePlugViewRemove(v(self)); }
vst3::tresult view_wheel(void* self, float distance) {
  return tarnic::CorePlugViewWheel(v(self), distance);
}
vst3::tresult view_key_down(void* self, vst3::char16 key, int16_t keyCode, int16_t modifiers) {
  // Key down and key up share one core entry; the last argument is true for a press and false for
  // a release.
  return tarnic::CorePlugViewKey(v(self), key, keyCode, modifiers, true);
}
vst3::tresult view_key_up(void* self, vst3::char16 key, int16_t keyCode, int16_t modifiers) {
  return tarnic::CorePlugViewKey(v(self), key, keyCode, modifiers, false);
}
vst3::tresult view_get_size(void* self, vst3::ViewRect* size) {
  return tarnic::CorePlugViewGetSize(v(self), size);
}
vst3::tresult view_resize(void* self, vst3::ViewRect* newSize) {
  return tarnic::CorePlugViewResize(v(self), newSize);
}
vst3::tresult view_focus(void* self, vst3::TBool state) {
  return tarnic::CorePlugViewFocus(v(self), lowByte(state));
}

vst3::tresult view_set_frame(void* self, vst3::IPlugFrame* frame) {
  PlugView* view = viewOf(self);
  // Setting the same frame again, or null when there is none, leaves the reference counts alone.
  if (frame == view->frame) return vst3::kResultOk;
  // The view needs its own reference because it uses the frame after this call, whenever a resize
  // is requested.
  if (frame) tarnic::funknown_addRef(frame);
  vst3::IPlugFrame* old = view->frame;
  // Stored before the old one goes: its release may call back into us.
  view->frame = frame;
  if (old) tarnic::funknown_release(old);
  return vst3::kResultOk;
}

vst3::tresult view_can_resize(void* self) { return tarnic::CorePlugViewCanResize(v(self)); }
vst3::tresult view_constrain_size(void* self, vst3::ViewRect* rect) {
  return tarnic::CorePlugViewConstrainSize(v(self), rect);
}

}  // namespace

const vst3::IPlugViewVtbl view_vtable = {
    .queryInterface = view_query_interface,
    .addRef = view_add_ref,
    .release = view_release,
    .isPlatformTypeSupported = view_supports_platform,
    .attached = view_attach,
    .removed = view_remove,
    .onWheel = view_wheel,
    .onKeyDown = view_key_down,
    .onKeyUp = view_key_up,
    .getSize = view_get_size,
    .onSize = view_resize,
    .onFocus = view_focus,
    .setFrame = view_set_frame,
    .canResize = view_can_resize,
    .checkSizeConstraint = view_constrain_size,
};

vst3::IPlugView* createPlugView(vst3::IEditController* owner, tarnic::Handle instance) {
  // The braces zero the record, so frame starts as null and scalable as 0.
  auto* view = new (std::nothrow) PlugView{};
  if (view == nullptr) return nullptr;
  auto* face = reinterpret_cast<vst3::IPlugView*>(view);
  // The core gets the view's address before the record is complete: iface is still null and the
  // count 0. Nothing may call through face until this function has filled them in. The core also
  // sets scalable, which decides whether the scaling interface is offered.
  view->coreView = tarnic::CoreEditControllerCreateView(instance, face, &view->scalable);
  if (view->coreView == 0) {
    // No reference has been taken on the controller yet, so deleting the record undoes everything.
    delete view;
    return nullptr;
  }
  view->iface = &view_vtable;
  // The scale face has its own address inside the record, so it carries a pointer back to the
  // view.
  view->scale = {&view_scale_vtable, view};
  view->owner = owner;
  view->references.store(1, std::memory_order_relaxed);
  // Matched by the release of owner in viewRelease. It is taken only once creation can no longer
  // fail.
  tarnic::funknown_addRef(owner);
  return face;
}

vst3::tresult viewQueryInterface(PlugView* view, const uint8_t* iid, void** obj) {
  if (obj == nullptr) return vst3::kInvalidArgument;
  *obj = nullptr;
  if (iid == nullptr) return vst3::kInvalidArgument;
  void* face = nullptr;
  if (vst3::iidEqual(iid, vst3::FUnknown_iid) || vst3::iidEqual(iid, vst3::IPlugView_iid)) {
    face = view;
  } else if (vst3::iidEqual(iid, vst3::IPlugViewContentScaleSupport_iid) && view->scalable) {
    // This address differs from the view's own, but the reference added below is on the one count
    // both faces share.
    face = &view->scale;
  }
  if (face == nullptr) return vst3::kNoInterface;
  viewAddRef(view);
  *obj = face;
  return vst3::kResultOk;
}

uint32_t viewAddRef(PlugView* view) {
  return static_cast<uint32_t>(view->references.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t viewRelease(PlugView* view) {
  // The release half of the ordering publishes this thread's changes, and the acquire half lets
  // whichever thread reaches zero see them all before it destroys the view.
  int32_t left = view->references.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) {
    // The frame and controller are still held while the core takes its view down. Both pointers
    // are read from the record, so the delete has to come last.
    tarnic::CorePlugViewDestroy(view->coreView);
    if (view->frame) tarnic::funknown_release(view->frame);
    tarnic::funknown_release(view->owner);
    delete view;
  }
  return static_cast<uint32_t>(left);
}

vst3::tresult requestPlugViewResize(vst3::IPlugView* face, const vst3::ViewRect& rect) {
  PlugView* view = viewOf(face);
  vst3::IPlugFrame* frame = view->frame;
  // Without a frame there is nobody to ask, and the request is declined without an error.
  if (frame == nullptr) return vst3::kResultFalse;
  if (frame->vtbl == nullptr || frame->vtbl->resizeView == nullptr) return vst3::kNotImplemented;
  // Both held across the call: the host may drop the frame (setFrame(null))
  // or its last view reference from inside resizeView.
  tarnic::funknown_addRef(frame);
  viewAddRef(view);
  // resizeView takes a non-const pointer, so the host gets a copy and the caller's rectangle stays
  // unchanged.
  vst3::ViewRect wanted = rect;
  vst3::tresult result = frame->vtbl->resizeView(frame, face, &wanted);
  // The local pointer is released, not view->frame, because the host may have set another frame
  // during the call.
  tarnic::funknown_release(frame);
  // This may free the view, so nothing after it touches the record; the result is already in a
  // local.
  viewRelease(view);
  return result;
}

}  // namespace bridge
