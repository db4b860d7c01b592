// The plug view object: one heap record per view the host asked for, at once
// its IPlugView and, for an editor that scales, its
// IPlugViewContentScaleSupport; and the timer object the view registers with
// the host's Linux run loop.
//
// Both faces of a view share one atomic count. The view holds one reference
// on the controller face it came from (the instance outlives its views) and
// one on the frame the host last gave it. At count zero the core is told
// first (CorePlugViewDestroy), then the frame and the controller are
// released and the record freed. Every view method forwards to the core
// entry named after it with the view handle; setFrame stays here.
//
// Threads: the host's UI thread for view calls and timer ticks; the counts
// are atomic all the same.
#pragma once

#include <atomic>
#include <cstdint>

#include "tarnic/format_layer/core_entries.h"
#include "vst3/controller_interfaces.h"
#include "vst3/view_interfaces.h"

namespace bridge {

struct PlugView;

struct ViewScale {
  const vst3::IPlugViewContentScaleSupportVtbl* lpVtbl;
  PlugView* view;
};

struct PlugView {
  const vst3::IPlugViewVtbl* iface;  // the object's address is its IPlugView face
  ViewScale scale;
  std::atomic<int32_t> references;
  tarnic::Handle coreView;
  vst3::IEditController* owner;
  vst3::IPlugFrame* frame;
  uint8_t scalable;
};

struct PlugViewTimer {
  const vst3::ITimerHandlerVtbl* iface;
  vst3::IRunLoop* loop;  // one reference, given back when stopped
  std::atomic<int32_t> references;
  tarnic::Handle id;  // the core's tick handle; 0 once stopped
};

extern const vst3::IPlugViewVtbl view_vtable;
extern const vst3::IPlugViewContentScaleSupportVtbl view_scale_vtable;
extern const vst3::ITimerHandlerVtbl timer_vtable;

// The view of the instance's editor with one reference, or null when the
// instance has no editor (nothing stays allocated then). Called by the
// controller face's createView("editor").
vst3::IPlugView* createPlugView(vst3::IEditController* owner, tarnic::Handle instance);

// Shared by both faces.
vst3::tresult viewQueryInterface(PlugView* v, const uint8_t* iid, void** obj);
uint32_t viewAddRef(PlugView* v);
uint32_t viewRelease(PlugView* v);

inline PlugView* viewOf(void* self) { return static_cast<PlugView*>(self); }

// The core's view services (its AbiLayer table, tarnic/format_layer/abi_layer.h).
vst3::tresult requestPlugViewResize(vst3::IPlugView* view, const vst3::ViewRect& rect);
vst3::ITimerHandler* startPlugViewTimer(vst3::IPlugView* view, tarnic::Handle id,
                                        uint64_t milliseconds);
void stopPlugViewTimer(vst3::ITimerHandler* timer);

}  // namespace bridge
