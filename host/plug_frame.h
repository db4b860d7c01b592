// The host's IPlugFrame for one plug-in view. It resizes the view's window
// through a callback the host application supplies and then tells the view
// (onSize), as hosts do; it hands out the host's Linux run loop through
// queryInterface.
//
// Lifecycle: create with the window callback and the run loop (optional),
// give frame() to the view's setFrame. The frame holds one reference on the
// loop; it holds none on the view it is asked about.
//
// Threads: the host's UI thread.
#pragma once

#include <functional>

#include "host/com.h"
#include "vst3/view_interfaces.h"

namespace host {

class PlugFrame final : public RefCounted {
 public:
  // Resizes the host's window to `size` (left and top included); false when
  // it cannot. It may release the host's reference on the view.
  using ResizeWindow = std::function<bool(const vst3::ViewRect& size)>;

  // `loop` may be null: the frame then offers no run loop.
  static ObjectRef<PlugFrame> create(ResizeWindow resize, vst3::IRunLoop* loop);

  vst3::IPlugFrame* frame() { return face_.as<vst3::IPlugFrame>(); }
  int resizeRequests() const { return requests_; }

 private:
  PlugFrame(ResizeWindow resize, vst3::IRunLoop* loop);

  static vst3::tresult queryInterface(void* self, const uint8_t* iid, void** obj);
  // kResultOk when the window was resized and the view took the size.
  static vst3::tresult resizeView(void* self, vst3::IPlugView* view, vst3::ViewRect* newSize);
  static const vst3::IPlugFrameVtbl kVtbl;

  InterfaceFace<vst3::IPlugFrameVtbl, PlugFrame> face_;
  ResizeWindow resize_;
  ComPtr<vst3::IRunLoop> loop_;
  int requests_ = 0;
};

}  // namespace host
