// Program-list entries behind the unit-info face: one list, one unit.
#include <cstring>

#include "support/utf16.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/controller_interfaces.h"

namespace tarnic {
namespace {

// Null stands both for a handle without a component and for a component without factory programs,
// so the entries below treat the two alike.
factoryPrograms* programsOf(Handle h) {
  componentImpl* c = implOf(getComponent(h));
  return c ? c->programs.get() : nullptr;
}

}  // namespace

int32_t CoreFactoryProgramListCount(Handle h) {
  return recoverPanic("CoreFactoryProgramListCount",
                      [&]() -> int32_t { return programsOf(h) ? 1 : 0; });
}

vst3::tresult CoreFactoryProgramListInfo(Handle h, vst3::ProgramListInfo* info) {
  return recoverPanicResult("CoreFactoryProgramListInfo", [&]() -> vst3::tresult {
    factoryPrograms* p = programsOf(h);
    if (!p || !info) return vst3::kResultFalse;
    // Clears the whole record first, so a field not set below reads as zero rather than as the
    // caller's old memory.
    std::memset(info, 0, sizeof *info);
    info->id = p->list().ID;
    info->programCount = p->count();
    support::putUTF16(info->name, p->list().Name);
    return vst3::kResultOk;
  });
}

vst3::tresult CoreFactoryProgramName(Handle h, int32_t listId, int32_t programIndex,
                                     char16_t* name) {
  return recoverPanicResult("CoreFactoryProgramName", [&]() -> vst3::tresult {
    factoryPrograms* p = programsOf(h);
    // The null tests come first because the later ones read through p. The index is checked while
    // still signed: -1 cast to size_t would become a huge subscript. With 8 programs, 0 to 7 pass
    // and 8 is refused.
    if (!p || !name || listId != p->list().ID || programIndex < 0 || programIndex >= p->count()) {
      return vst3::kResultFalse;
    }
    support::putUTF16(name, p->list().Names[static_cast<size_t>(programIndex)]);
    return vst3::kResultOk;
  });
}

}  // namespace tarnic
