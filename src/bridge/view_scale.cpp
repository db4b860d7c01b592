// IPlugViewContentScaleSupport face of the plug view; offered only for an
// editor that scales.
#include "bridge/plug_view.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// Unlike a face found by address arithmetic, ViewScale carries a pointer to its view, which must
// be set before the host can call through this table.
PlugView* owner(void* self) { return static_cast<ViewScale*>(self)->view; }

vst3::tresult view_scale_query_interface(void* self, const uint8_t* iid, void** obj) {
  return viewQueryInterface(owner(self), iid, obj);
}
// Counts on the view itself, so holding this face keeps the view alive.
uint32_t view_scale_add_ref(void* self) { return viewAddRef(owner(self)); }
uint32_t view_scale_release(void* self) { return viewRelease(owner(self)); }

// The factor reaches the core unaltered, and the core's result goes straight back to the host.
vst3::tresult view_scale_set(void* self, float factor) {
  return tarnic::CorePlugViewScale(owner(self)->coreView, factor);
}

}  // namespace

const vst3::IPlugViewContentScaleSupportVtbl view_scale_vtable = {
    .queryInterface = view_scale_query_interface,
    .addRef = view_scale_add_ref,
    .release = view_scale_release,
    .setContentScaleFactor = view_scale_set,
};

}  // namespace bridge
