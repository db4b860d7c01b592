/*
 * Brings up a plug-in instance for the editor commands, applies settings to it and words its
 * handler calls. openEditorInstance must succeed first, since the other two functions use the
 * driver and the parameter list without checking them.
 */
#include "tools/corvel-host/editor_instance.h"

#include <cstdlib>

#include "host/class_selection.h"
#include "support/format.h"
#include "support/utf16.h"

namespace host {

// The driver was built on the module's factory, so it is stopped and destroyed while the module is
// still loaded. It may be null when opening failed early.
EditorInstance::~EditorInstance() {
  if (driver) driver->stop();
  driver.reset();
  module.reset();
}

support::Error openEditorInstance(const std::string& bundle, const std::string& classSelector,
                                  EditorInstance& out) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    return support::errorf("no X display (DISPLAY is not set); the editor needs one");
  }
  // Members are filled in step by step; after an error `out` stays partly filled and its
  // destructor cleans up.
  if (auto err = Module::Load(bundle, &out.module)) return err;
  if (auto err = selectClass(*out.module, classSelector, out.cls)) return err;
  out.driver = std::make_unique<Driver>(out.module->factory());
  Driver::Config config;
  config.sampleRate = 44100;
  config.maxBlock = 256;
  if (auto err = out.driver->start(out.cls->cid.data(), config)) return err;
  if (out.driver->controller() == nullptr) {
    return support::errorf("%s has no edit controller", out.cls->name);
  }
  return out.params.read(out.driver->controller());
}

support::Error applySettings(EditorInstance& inst, const std::vector<Assignment>& sets,
                             bool normalized) {
  if (sets.empty()) return {};
  vst3::IEditController* c = inst.driver->controller();
  // A failure at the third setting returns with the first two already set on the controller and
  // queued for the processor, but not processed.
  for (const Assignment& a : sets) {
    const ParameterEntry* p = inst.params.find(a.target);
    if (p == nullptr) {
      return support::errorf("unknown parameter %q (parameters: %s)", a.target,
                             inst.params.titles());
    }
    double v = 0;
    if (auto err = inst.params.resolve(*p, a.value, normalized, v)) return err;
    c->vtbl->setParamNormalized(c, p->id, v);
    if (!inst.driver->inputChanges().add(p->id, 0, v)) return support::errorf("too many settings");
  }
  // One block carries all the queued changes to the processor together, after the last setting has
  // been resolved.
  const vst3::tresult r = inst.driver->process(inst.driver->config().maxBlock);
  if (r != vst3::kResultOk) return support::errorf("process failed (tresult %d)", r);
  return {};
}

std::string describeCall(EditorInstance& inst, const HandlerCall& call) {
  const ParameterEntry* param = nullptr;
  for (const ParameterEntry& p : inst.params.entries()) {
    if (p.id == call.id) param = &p;
  }
  // A parameter id that is not in the list is shown as its number instead of a quoted title.
  auto name = [&] { return param ? support::quote(param->title) : std::to_string(call.id); };
  switch (call.kind) {
    case HandlerCall::Kind::BeginEdit:
      return "beginEdit " + name();
    case HandlerCall::Kind::PerformEdit: {
      vst3::IEditController* c = inst.driver->controller();
      vst3::String128 text{};
      std::string shown;
      // Without a text from the controller `shown` stays empty and the line ends after the value.
      if (c->vtbl->getParamStringByValue(c, call.id, call.value, text) == vst3::kResultOk) {
        shown = " (" + support::takeUTF16(text);
        if (param && !param->units.empty()) shown += " " + param->units;
        shown += ")";
      }
      return support::format("performEdit %s %v%s", name(), call.value, shown);
    }
    case HandlerCall::Kind::EndEdit:
      return "endEdit " + name();
    case HandlerCall::Kind::RestartComponent:
      return support::format("restartComponent 0x%X", call.flags);
    case HandlerCall::Kind::SetDirty:
      return call.flags ? "setDirty true" : "setDirty false";
    case HandlerCall::Kind::RequestOpenEditor:
      return "requestOpenEditor " + support::quote(call.name);
    case HandlerCall::Kind::StartGroupEdit:
      return "startGroupEdit";
    case HandlerCall::Kind::FinishGroupEdit:
      return "finishGroupEdit";
  }
  return "?";
}

}  // namespace host
