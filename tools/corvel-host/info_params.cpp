/*
 * Creates a temporary instance of one class and prints its parameters and program lists. The
 * component is initialised first, its controller and unit interfaces are then queried from that
 * same object, and it is terminated at the end. An entry that cannot be read is marked and
 * skipped, whereas a failure to create, initialise or find the controller ends with fail().
 */
#include "tools/corvel-host/info_params.h"

#include <string>

#include "host/com.h"
#include "support/format.h"
#include "support/utf16.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/flag_names.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"

namespace host {
namespace {

std::string parameterFlags(int32_t flags) {
  return flagNames(flags, {
                              {vst3::ParameterInfo::kCanAutomate, "automate"},
                              {vst3::ParameterInfo::kIsReadOnly, "read-only"},
                              {vst3::ParameterInfo::kIsWrapAround, "wrap-around"},
                              {vst3::ParameterInfo::kIsList, "list"},
                              {vst3::ParameterInfo::kIsHidden, "hidden"},
                              {vst3::ParameterInfo::kIsProgramChange, "program-change"},
                              {vst3::ParameterInfo::kIsBypass, "bypass"},
                          });
}

// Expects an initialised component. "none" means that the component does not offer IUnitInfo at
// all; a component that offers it without any lists prints 0.
void printPrograms(vst3::IComponent* component, std::FILE* out) {
  auto units = ComPtr<vst3::IUnitInfo>::query(component, vst3::IUnitInfo_iid);
  if (!units) {
    std::fprintf(out, "  Program lists: none\n");
    return;
  }
  const int32_t lists = units->vtbl->getProgramListCount(units.get());
  std::fprintf(out, "  Program lists: %d\n", lists);
  for (int32_t i = 0; i < lists; ++i) {
    vst3::ProgramListInfo list{};
    // A failed read leaves no list id to ask programs for, so only this list is skipped and the
    // index still shows its place.
    if (units->vtbl->getProgramListInfo(units.get(), i, &list) != vst3::kResultOk) {
      std::fprintf(out, "    [%d] (unreadable)\n", i);
      continue;
    }
    std::fprintf(out, "    [%d] id %d, %s, %d programs\n", i, list.id,
                 support::takeUTF16(list.name).c_str(), list.programCount);
    // Names are asked for by the list's id, not by its index i, and one unreadable name does not
    // stop the rest.
    for (int32_t p = 0; p < list.programCount; ++p) {
      vst3::String128 name{};
      if (units->vtbl->getProgramName(units.get(), list.id, p, name) != vst3::kResultOk) {
        std::fprintf(out, "        %d: (unreadable)\n", p);
      } else {
        std::fprintf(out, "        %d: %s\n", p, support::takeUTF16(name).c_str());
      }
    }
  }
}

}  // namespace

int printParameters(vst3::IPluginFactory* factory, const ClassInfo& cls, std::FILE* out) {
  void* obj = nullptr;
  // The null test comes first because the call goes through the factory's own vtable. A success
  // code with a null object is treated as a failure as well.
  if (factory == nullptr ||
      factory->vtbl->createInstance(factory, cls.cid.data(), vst3::IComponent_iid.bytes, &obj) !=
          vst3::kResultOk ||
      obj == nullptr) {
    return fail("info: cannot create an instance of " + cls.name);
  }
  ComPtr<vst3::IComponent> component(static_cast<vst3::IComponent*>(obj));
  // Initialised without a host context. From here on, the paths that return after success must
  // call terminate first.
  if (component->vtbl->initialize(component.get(), nullptr) != vst3::kResultOk) {
    return fail("info: cannot initialize " + cls.name);
  }
  // The controller is looked for on the component object only; a class whose controller is a
  // separate object ends in the error below.
  auto controller =
      ComPtr<vst3::IEditController>::query(component.get(), vst3::IEditController_iid);
  if (!controller) {
    component->vtbl->terminate(component.get());
    return fail("info: " + cls.name + " has no edit controller on its component");
  }
  const auto* c = controller->vtbl;
  const int32_t count = c->getParameterCount(controller.get());
  std::fprintf(out, "  Parameters: %d\n", count);
  for (int32_t i = 0; i < count; ++i) {
    vst3::ParameterInfo info{};
    if (c->getParameterInfo(controller.get(), i, &info) != vst3::kResultOk) {
      std::fprintf(out, "    [%d] (unreadable)\n", i);
      continue;
    }
    // The value is read by parameter id, while the record came by index; the two need not be
    // equal.
    const double value = c->getParamNormalized(controller.get(), info.id);
    vst3::String128 text{};
    // The text describes the current value, not the default, which is printed as a plain
    // normalized number.
    std::string shown =
        c->getParamStringByValue(controller.get(), info.id, value, text) == vst3::kResultOk
            ? support::takeUTF16(text)
            : "(no text)";
    std::fprintf(out, "    [%d] id %u: %s\n", i, info.id, support::takeUTF16(info.title).c_str());
    std::fprintf(out, "        Short title: %s\n", support::takeUTF16(info.shortTitle).c_str());
    std::fprintf(out, "        Units:       %s\n", support::takeUTF16(info.units).c_str());
    std::fprintf(out, "        Steps:       %d\n", info.stepCount);
    std::fprintf(out, "        Default:     %s\n",
                 support::formatFloat(info.defaultNormalizedValue).c_str());
    std::fprintf(out, "        Flags:       0x%X (%s)\n", unsigned(info.flags),
                 parameterFlags(info.flags).c_str());
    std::fprintf(out, "        Value:       %s (%s)\n", support::formatFloat(value).c_str(),
                 shown.c_str());
  }
  printPrograms(component.get(), out);
  // The controller reference is dropped before terminate, while the component's own pointer keeps
  // the object alive for that call.
  controller.reset();
  component->vtbl->terminate(component.get());
  return 0;
}

}  // namespace host
