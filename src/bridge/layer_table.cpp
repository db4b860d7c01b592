// The bridge's services to the core, handed over as the core's AbiLayer
// table while the library loads. Every program that links the bridge links
// all of it (a whole archive), so the table is installed before any entry
// runs, in the bundle and in the in-process tests alike.
#include "bridge/component_object.h"
#include "bridge/plug_view.h"
#include "tarnic/format_layer/abi_layer.h"

namespace bridge {
namespace {

constexpr tarnic::AbiLayer vst3Layer{createComponent, requestPlugViewResize, startPlugViewTimer,
                                     stopPlugViewTimer};

// A pointer store: nothing here can fail or throw into the host's dlopen.
[[maybe_unused]] const bool installed = (tarnic::installAbiLayer(vst3Layer), true);

}  // namespace
}  // namespace bridge
