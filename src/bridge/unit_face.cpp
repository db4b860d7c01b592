// IUnitInfo face: one root unit holding the instance's factory program list.
// Offered only when the instance has factory programs.
#include <cstring>

#include "bridge/component_object.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// Every entry below that needs the instance gets it here, so self has to be the component's
// ProgramInfoInterface face; passing the component's own address would make fromFace yield a wrong
// pointer.
Component* owner(void* self) { return fromFace<ProgramInfoInterface>(self); }
tarnic::Handle handleOf(void* self) { return owner(self)->coreComponent; }

// Queries and counting are forwarded to the component, so this face has no lifetime of its own: a
// reference taken here keeps the whole component alive.
vst3::tresult programs_queryInterface(void* self, const uint8_t* iid, void** obj) {
  return componentQueryInterface(owner(self), iid, obj);
}
uint32_t programs_addRef(void* self) { return componentAddRef(owner(self)); }
uint32_t programs_release(void* self) { return componentRelease(owner(self)); }

int32_t programs_unit_count(void*) { return 1; }

// Describes the single unit by asking the core for its program list. The list goes into a local
// first, so when the core fails its code is returned and the caller's record stays untouched.
vst3::tresult programs_unit_info(void* self, int32_t unitIndex, vst3::UnitInfo* info) {
  if (unitIndex != 0 || info == nullptr) return vst3::kInvalidArgument;
  vst3::ProgramListInfo list{};
  vst3::tresult r = tarnic::CoreFactoryProgramListInfo(handleOf(self), &list);
  if (r != vst3::kResultOk) return r;
  // Clears the record so that bytes not assigned below, padding included, reach the host as zero.
  std::memset(info, 0, sizeof(*info));
  info->id = vst3::kRootUnitId;
  info->parentUnitId = vst3::kNoParentUnitId;
  // Copies as many bytes as the unit's name array holds, so the list's name array must be at least
  // that large.
  std::memcpy(info->name, list.name, sizeof(info->name));
  info->programListId = list.id;
  return vst3::kResultOk;
}

int32_t programs_list_count(void* self) {
  return tarnic::CoreFactoryProgramListCount(handleOf(self));
}

vst3::tresult programs_list_info(void* self, int32_t listIndex, vst3::ProgramListInfo* info) {
  // Index 0 is the one list answered, the same list whose id programs_unit_info puts into the root
  // unit.
  if (listIndex != 0 || info == nullptr) return vst3::kInvalidArgument;
  return tarnic::CoreFactoryProgramListInfo(handleOf(self), info);
}

// Only the output pointer is checked here; listId and programIndex go to the core as given, and
// its result is returned unchanged.
vst3::tresult programs_name(void* self, int32_t listId, int32_t programIndex, vst3::TChar* name) {
  if (name == nullptr) return vst3::kInvalidArgument;
  return tarnic::CoreFactoryProgramName(handleOf(self), listId, programIndex, name);
}

// The text buffer is not written, so a caller must look at the result before reading it.
vst3::tresult programs_attribute(void*, int32_t, int32_t, vst3::FIDString, vst3::TChar*) {
  return vst3::kResultFalse;
}
vst3::tresult programs_has_pitch_names(void*, int32_t, int32_t) { return vst3::kResultFalse; }
vst3::tresult programs_pitch_name(void*, int32_t, int32_t, int16_t, vst3::TChar*) {
  return vst3::kResultFalse;
}
int32_t programs_selected_unit(void*) { return vst3::kRootUnitId; }
// With one unit there is no selection to store: choosing the root succeeds without effect, and
// programs_selected_unit keeps answering the root.
vst3::tresult programs_select_unit(void*, int32_t unitId) {
  return unitId == vst3::kRootUnitId ? vst3::kResultOk : vst3::kInvalidArgument;
}
// The unit id output stays unwritten, as no bus is tied to a unit here.
vst3::tresult programs_unit_by_bus(void*, int32_t, int32_t, int32_t, int32_t, int32_t*) {
  return vst3::kResultFalse;
}
vst3::tresult programs_set_data(void*, int32_t, int32_t, vst3::IBStream*) {
  return vst3::kNotImplemented;
}

}  // namespace

// Designated initializers must follow the declaration order of IUnitInfoVtbl, and an entry left
// out would become a null function pointer.
const vst3::IUnitInfoVtbl programs_vtable = {
    .queryInterface = programs_queryInterface,
    .addRef = programs_addRef,
    .release = programs_release,
    .getUnitCount = programs_unit_count,
    .getUnitInfo = programs_unit_info,
    .getProgramListCount = programs_list_count,
    .getProgramListInfo = programs_list_info,
    .getProgramName = programs_name,
    .getProgramInfo = programs_attribute,
    .hasProgramPitchNames = programs_has_pitch_names,
    .getProgramPitchName = programs_pitch_name,
    .getSelectedUnit = programs_selected_unit,
    .selectUnit = programs_select_unit,
    .getUnitByBus = programs_unit_by_bus,
    .setUnitProgramData = programs_set_data,
};

}  // namespace bridge
