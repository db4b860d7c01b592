/*
 * Answers a view's resize request by asking the application's callback to resize the window, then
 * passing the same size to the view. The function table leads to static functions that get the
 * PlugFrame back from the interface pointer with Frame::from.
 */
#include "host/plug_frame.h"

namespace host {
namespace {

using Frame = InterfaceFace<vst3::IPlugFrameVtbl, PlugFrame>;

}  // namespace

const vst3::IPlugFrameVtbl PlugFrame::kVtbl = {
    &PlugFrame::queryInterface,
    &Frame::addRefSlot,
    &Frame::releaseSlot,
    &PlugFrame::resizeView,
};

PlugFrame::PlugFrame(ResizeWindow resize, vst3::IRunLoop* loop)
    : face_{&kVtbl, this}, resize_(std::move(resize)) {
  if (loop && loop->vtbl && loop->vtbl->addRef) {
    loop->vtbl->addRef(loop);
    loop_ = ComPtr<vst3::IRunLoop>(loop);
  }
}

ObjectRef<PlugFrame> PlugFrame::create(ResizeWindow resize, vst3::IRunLoop* loop) {
  return ObjectRef<PlugFrame>(new PlugFrame(std::move(resize), loop));
}

vst3::tresult PlugFrame::queryInterface(void* self, const uint8_t* iid, void** obj) {
  if (!self || !obj) return vst3::kInvalidArgument;
  PlugFrame* f = Frame::from(self);
  // The run loop is a separate object with its own count, so the caller's reference is added on
  // the loop, not on the frame. Without a loop the request falls through to queryOwn.
  if (vst3::iidEqual(iid, vst3::IRunLoop_iid) && f->loop_) {
    vst3::IRunLoop* loop = f->loop_.get();
    loop->vtbl->addRef(loop);
    *obj = loop;
    return vst3::kResultOk;
  }
  return Frame::queryOwn<vst3::IPlugFrame_iid>(self, iid, obj);
}

vst3::tresult PlugFrame::resizeView(void* self, vst3::IPlugView* view, vst3::ViewRect* newSize) {
  if (!self || !view || !newSize) return vst3::kInvalidArgument;
  PlugFrame* f = Frame::from(self);
  // Counts refused requests too, but not calls with a null argument.
  ++f->requests_;
  // Copied: the view may change the caller's record in onSize.
  vst3::ViewRect size = *newSize;
  // Our own reference for the call: the window callback may let go of the
  // host's last one.
  view->vtbl->addRef(view);
  ComPtr<vst3::IPlugView> held(view);
  // The window goes first: if it cannot resize, or no callback was given, the view is never told a
  // size it did not get.
  if (!f->resize_ || !f->resize_(size)) return vst3::kResultFalse;
  if (held->vtbl->onSize(held.get(), &size) != vst3::kResultOk) return vst3::kResultFalse;
  return vst3::kResultOk;
}

}  // namespace host
