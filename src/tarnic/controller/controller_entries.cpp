// Edit-controller entries: parameter enumeration, text conversion,
// normalisation, get/set of normalised values, the host's component handler
// and the controller state. The instance is its own controller, so every
// call works on the processor's one registry.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "framework/param/param_text.h"
#include "support/io.h"
#include "support/utf16.h"
#include "tarnic/api/editor_parameters.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/component/stream_wrapper.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/controller_interfaces.h"

namespace tarnic {
namespace {

// The bodies below report failure as kResultFalse, whatever the inner error was; the one exception
// is the missing text buffer in CoreEditControllerGetParamStringByValue.
constexpr vst3::tresult ok = vst3::kResultOk;
constexpr vst3::tresult fail = vst3::kResultFalse;

// Every entry starts here and tests for null before it touches the instance.
componentImpl* lookup(Handle h) { return implOf(getComponent(h)); }

// Null stands for both a missing registry and an id for which the registry has no parameter, so
// callers need a single test.
param::Parameter* parameterOf(const componentImpl& c, uint32_t id) {
  param::Registry* reg = c.registry();
  return reg ? reg->Get(id) : nullptr;
}

// "nan", "inf", "Infinity" and their signed forms read as numbers, but no
// parameter has such a value: the default parser would turn them into 0 or
// 1. Refused before any parser sees them, as the editor refuses them.
bool nonFiniteNumber(std::string_view text) {
  double v = 0;
  // Spaces are trimmed first, so " inf " is caught too. Text that is no number, such as "abc",
  // gives false and goes on to the parameter's own parser, which may know it as a name.
  return param::parseNumber(param::trimSpace(text), v) && !std::isfinite(v);
}

// Null when the processor keeps no editor state. CoreEditControllerSetState and
// CoreEditControllerGetState both choose their format by this test, so what one writes the other
// can read; a change to the choice must be made in both.
EditorStateProvider* editorStateOf(const componentImpl& c) {
  return dynamic_cast<EditorStateProvider*>(c.processor.get());
}

}  // namespace

support::Error controllerSetParamNormalized(componentImpl& c, uint32_t id, double value) {
  // The program selector must not be set directly like other parameters: its new value has to come
  // with a program load, which waits for the audio thread while processing is on. This path also
  // skips the ControllerParameterChanged call below.
  if (c.programs && id == c.programs->parameterID()) {
    return c.programs->selectFromController(value);
  }
  param::Parameter* p = parameterOf(c, id);
  if (!p) return ErrInvalidArgument();
  // Nothing changes, so the host must not be told it did.
  if (!std::isfinite(value)) return ErrInvalidArgument();
  // Finite values outside the range are pulled in, not refused: 1.2 is stored as 1.0. The
  // parameter and the processor are both given the clamped value.
  const double v = std::clamp(value, 0.0, 1.0);
  p->SetNormalized(v);
  // Told after the parameter holds the value, so a processor that reads the parameter inside the
  // call sees the new one.
  if (auto* cp = dynamic_cast<ControllerParameterProcessor*>(c.processor.get())) {
    cp->ControllerParameterChanged(id, v);
  }
  return {};
}

// Component and controller share one instance, so this is the full component load again, with the
// same latency notice and the same dropping of a pending program. A host that hands the state to
// both sides loads it twice.
vst3::tresult CoreEditControllerSetComponentState(Handle h, vst3::IBStream* stream) {
  return recoverPanicResult("CoreEditControllerSetComponentState", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.setComponentState");
    // An Error tests true when it holds a failure, so the true branch is the failing one here and
    // in the similar returns below.
    return c->SetStateFromStream(stream) ? fail : ok;
  });
}

vst3::tresult CoreEditControllerSetState(Handle h, vst3::IBStream* stream) {
  return recoverPanicResult("CoreEditControllerSetState", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.setState");
    EditorStateProvider* esp = editorStateOf(*c);
    // Without editor state of its own the controller state is a full copy of
    // the component state.
    if (!esp) return c->SetStateFromStream(stream) ? fail : ok;
    // A null stream needs no test of its own: ReadAll answers it with an error.
    StreamWrapper sw(stream);
    auto [bytes, err] = sw.ReadAll();
    if (err) return fail;
    // The reader works on the local bytes, so LoadEditorState must finish with it before this call
    // returns.
    support::BytesReader r(bytes);
    return esp->LoadEditorState(r) ? fail : ok;
  });
}

vst3::tresult CoreEditControllerGetState(Handle h, vst3::IBStream* stream) {
  return recoverPanicResult("CoreEditControllerGetState", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.getState");
    EditorStateProvider* esp = editorStateOf(*c);
    if (!esp) return c->WriteStateToStream(stream) ? fail : ok;
    support::BytesWriter buf;
    // Saved into memory first, so an editor save that fails leaves the host's stream untouched.
    if (esp->SaveEditorState(buf)) return fail;
    if (!stream) return fail;
    StreamWrapper sw(stream);
    return sw.WriteAll(buf.bytes()).err ? fail : ok;
  });
}

int32_t CoreEditControllerGetParameterCount(Handle h) {
  return recoverPanic("CoreEditControllerGetParameterCount", [&]() -> int32_t {
    componentImpl* c = lookup(h);
    if (!c) return 0;
    c->trace("IEditController.getParameterCount");
    param::Registry* reg = c->registry();
    // With no registry the count is 0 and the host has nothing to enumerate.
    return reg ? reg->Count() : 0;
  });
}

vst3::tresult CoreEditControllerGetParameterInfo(Handle h, int32_t index,
                                                 vst3::ParameterInfo* info) {
  return recoverPanicResult("CoreEditControllerGetParameterInfo", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.getParameterInfo", index);
    param::Registry* reg = c->registry();
    // The index goes to the registry unchecked; a null from GetByIndex is what marks it as bad. On
    // that path the host's record is left as it was.
    param::Parameter* p = reg ? reg->GetByIndex(index) : nullptr;
    if (!p || !info) return fail;
    // Every field is written; the record is not cleared first.
    info->id = p->ID;
    support::putUTF16(info->title, p->Name);
    support::putUTF16(info->shortTitle, p->ShortName);
    support::putUTF16(info->units, p->Unit);
    info->stepCount = p->StepCount;
    info->defaultNormalizedValue = p->DefaultValue;
    info->unitId = p->UnitID;
    info->flags = static_cast<int32_t>(p->Flags);
    return ok;
  });
}

// Formats the value passed in, not the one the parameter holds, so a host can ask for the text of
// any position without moving the parameter.
vst3::tresult CoreEditControllerGetParamStringByValue(Handle h, uint32_t id, char16_t* string,
                                                      double value) {
  return recoverPanicResult("CoreEditControllerGetParamStringByValue", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.getParamStringByValue", id, 0, 0, value);
    // Nowhere to write the text: not a success.
    if (!string) return vst3::kInvalidArgument;
    param::Parameter* p = parameterOf(*c, id);
    if (!p) return fail;
    support::putUTF16(string, p->FormatValue(value));
    return ok;
  });
}

vst3::tresult CoreEditControllerGetParamValueByString(Handle h, uint32_t id, const char16_t* string,
                                                      double* value) {
  return recoverPanicResult("CoreEditControllerGetParamValueByString", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.getParamValueByString", id);
    // A null string is treated as empty text, and the parameter's parser decides whether that is a
    // value.
    std::string text = string ? support::takeUTF16(string) : std::string();
    param::Parameter* p = parameterOf(*c, id);
    if (!p || nonFiniteNumber(text)) return fail;
    // The result is checked in full before the out-pointer is written, so a refused text leaves
    // the host's variable alone.
    param::ParseResult r = p->ParseValue(text);
    if (r.Err) return fail;
    // A null out-pointer has nowhere to take the value; refuse it rather than
    // crash inside the host's call.
    if (!value) return fail;
    *value = r.Value;
    return ok;
  });
}

double CoreEditControllerNormalizedParamToPlain(Handle h, uint32_t id, double value) {
  return recoverPanic(
      "CoreEditControllerNormalizedParamToPlain",
      [&]() -> double {
        componentImpl* c = lookup(h);
        // There is no status to return, so a missing instance or parameter hands the value back
        // unconverted: 0.25 in gives 0.25 out. The reverse conversion below does the same.
        if (!c) return value;
        c->trace("IEditController.normalizedParamToPlain", id, 0, 0, value);
        param::Parameter* p = parameterOf(*c, id);
        return p ? p->Denormalize(value) : value;
      },
      0.0);
}

double CoreEditControllerPlainParamToNormalized(Handle h, uint32_t id, double plain) {
  return recoverPanic(
      "CoreEditControllerPlainParamToNormalized",
      [&]() -> double {
        componentImpl* c = lookup(h);
        if (!c) return plain;
        c->trace("IEditController.plainParamToNormalized", id, 0, 0, plain);
        param::Parameter* p = parameterOf(*c, id);
        return p ? p->Normalize(plain) : plain;
      },
      0.0);
}

double CoreEditControllerGetParamNormalized(Handle h, uint32_t id) {
  return recoverPanic("CoreEditControllerGetParamNormalized", [&]() -> double {
    componentImpl* c = lookup(h);
    if (!c) return 0;
    param::Registry* reg = c->registry();
    // Only the value half of the pair is passed on. Without a registry the answer is 0, which the
    // host cannot tell from a real 0.
    const double v = reg ? reg->GetNormalized(id).first : 0;
    // Traced after the read, unlike in the other entries, so that the trace can carry the result.
    c->trace("IEditController.getParamNormalized", id, 0, 0, v);
    return v;
  });
}

vst3::tresult CoreEditControllerSetParamNormalized(Handle h, uint32_t id, double value) {
  return recoverPanicResult("CoreEditControllerSetParamNormalized", [&]() -> vst3::tresult {
    componentImpl* c = lookup(h);
    if (!c) return fail;
    c->trace("IEditController.setParamNormalized", id, 0, 0, value);
    // Success for the program selector may only mean that the choice is pending. Until a process
    // call applies it, the selector parameter still holds its old value.
    return controllerSetParamNormalized(*c, id, value) ? fail : ok;
  });
}

vst3::tresult CoreEditControllerSetComponentHandler(Handle h, vst3::IComponentHandler* handler) {
  return recoverPanicResult("CoreEditControllerSetComponentHandler", [&]() -> vst3::tresult {
    // The wrapper is fetched as well as the impl because the handler is stored on the wrapper.
    componentWrapper* w = getComponent(h);
    componentImpl* c = implOf(w);
    if (!c) return fail;
    c->trace("IEditController.setComponentHandler", handler ? 1 : 0);
    // A null handler is accepted and clears the one held. The callee takes its own reference to
    // the new handler and releases the previous one.
    setComponentHandler(*w, handler);
    return ok;
  });
}

}  // namespace tarnic
