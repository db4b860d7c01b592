// "clap.params": the processor's registry with plain values. Ranges,
// defaults and texts are those the VST3 controller shows: min and max the
// parameter's plain range, the default its normalised default made plain,
// texts through the parameter's own formatter and parser without a trip
// through the normalised range. CLAP has no unit field, so the unit is
// part of the text ("25.00 %"); text_to_value takes it with or without.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "clap/ext/params.h"
#include "clapbridge/clap_extensions.h"
#include "clapbridge/clap_params.h"
#include "clapbridge/clap_plugin_instance.h"
#include "framework/param/param_text.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "support/strcopy.h"
#include "tarnic/api/editor_parameters.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/instances/guard.h"

namespace clapbridge {
namespace {

// The text without a trailing unit (any case, spaces before it allowed).
std::string_view withoutUnit(std::string_view text, std::string_view unit) {
  text = param::trimSpace(text);
  if (unit.empty() || text.size() <= unit.size()) return text;
  if (!param::equalFold(text.substr(text.size() - unit.size()), unit)) return text;
  return param::trimSpace(text.substr(0, text.size() - unit.size()));
}

}  // namespace

const clap::event_param_value* paramValueEvent(const clap::event_header* header) {
  if (header == nullptr || header->space_id != clap::CORE_EVENT_SPACE_ID ||
      header->type != clap::EVENT_PARAM_VALUE || header->size < sizeof(clap::event_param_value)) {
    return nullptr;
  }
  return reinterpret_cast<const clap::event_param_value*>(header);
}

double plainMax(const param::Parameter& p) {
  return p.StepCount > 0 ? p.Min + static_cast<double>(p.StepCount) : p.Max;
}

namespace {

// The registry behind a plug-in record, or null.
param::Registry* registryOf(const clap::plugin* plugin) {
  tarnic::componentImpl* c = coreOf(plugin);
  return c ? c->registry() : nullptr;
}

param::Parameter* parameterOf(const clap::plugin* plugin, clap::id id) {
  param::Registry* reg = registryOf(plugin);
  return reg ? reg->Get(id) : nullptr;
}

uint32_t paramsCount(const clap::plugin* plugin) {
  param::Registry* reg = registryOf(plugin);
  const int32_t n = reg ? reg->Count() : 0;
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

bool paramsGetInfo(const clap::plugin* plugin, uint32_t index, clap::param_info* info) {
  param::Registry* reg = registryOf(plugin);
  if (reg == nullptr || info == nullptr || index > static_cast<uint32_t>(INT32_MAX)) return false;
  return tarnic::recoverPanic(
      "clap params.get_info",
      [&]() -> bool {
        param::Parameter* p = reg->GetByIndex(static_cast<int32_t>(index));
        if (p == nullptr) return false;
        *info = clap::param_info{};
        info->id = p->ID;
        clap::param_info_flags flags = 0;
        if ((p->Flags & param::kCanAutomate) != 0) flags |= clap::PARAM_IS_AUTOMATABLE;
        if ((p->Flags & param::kIsReadOnly) != 0) flags |= clap::PARAM_IS_READONLY;
        if (p->StepCount > 0) {
          flags |= clap::PARAM_IS_STEPPED;
          if ((p->Flags & param::kIsList) != 0) flags |= clap::PARAM_IS_ENUM;
        }
        info->flags = flags;
        info->cookie = nullptr;
        support::copyTruncated(info->name, sizeof info->name, p->Name);
        info->min_value = p->Min;
        info->max_value = plainMax(*p);
        info->default_value = p->Denormalize(p->DefaultValue);
        return true;
      },
      false);
}

bool paramsGetValue(const clap::plugin* plugin, clap::id id, double* out) {
  param::Parameter* p = parameterOf(plugin, id);
  if (p == nullptr || out == nullptr) return false;
  *out = p->GetPlain();
  return true;
}

bool paramsValueToText(const clap::plugin* plugin, clap::id id, double value, char* out,
                       uint32_t capacity) {
  param::Parameter* p = parameterOf(plugin, id);
  if (p == nullptr || out == nullptr || capacity == 0 || !std::isfinite(value)) return false;
  return tarnic::recoverPanic(
      "clap params.value_to_text",
      [&]() -> bool {
        const double plain = std::clamp(value, p->Min, plainMax(*p));
        std::string text = p->FormatPlain(plain);
        if (!p->Unit.empty()) text += " " + p->Unit;
        support::copyTruncated(out, capacity, text);
        return true;
      },
      false);
}

bool paramsTextToValue(const clap::plugin* plugin, clap::id id, const char* text, double* out) {
  param::Parameter* p = parameterOf(plugin, id);
  if (p == nullptr || text == nullptr || out == nullptr) return false;
  return tarnic::recoverPanic(
      "clap params.text_to_value",
      [&]() -> bool {
        // "nan" and "inf" read as numbers, but no parameter has such a
        // value; refused before any parser sees them, as VST3 refuses them.
        const std::string_view bare = withoutUnit(text, p->Unit);
        double number = 0;
        if (param::parseNumber(bare, number) && !std::isfinite(number)) return false;
        param::ParseResult r = p->ParsePlain(bare);
        if (r.Err || !std::isfinite(r.Value)) return false;
        *out = std::clamp(r.Value, p->Min, plainMax(*p));
        return true;
      },
      false);
}

// Outside process the host's values go straight to the registry, as the
// VST3 controller's setParamNormalized puts them (the program selector
// through the factory programs); then the editor's queued edits and the
// values program loads changed go out.
void paramsFlush(const clap::plugin* plugin, const clap::input_events* in,
                 const clap::output_events* out) {
  instance* inst = instanceOf(plugin);
  tarnic::componentImpl* c = inst ? coreOf(*inst) : nullptr;
  if (c == nullptr) return;
  // Inside process the events come with the block; a flush then breaks
  // the rules.
  if (inst->processing.load(std::memory_order_acquire)) return;
  param::Registry* reg = c->registry();
  if (reg != nullptr && in != nullptr && in->size != nullptr && in->get != nullptr) {
    tarnic::recoverPanic("clap params.flush", [&] {
      const uint32_t n = in->size(in);
      for (uint32_t i = 0; i < n; ++i) {
        const clap::event_param_value* ev = paramValueEvent(in->get(in, i));
        if (ev == nullptr || !std::isfinite(ev->value)) continue;
        param::Parameter* p = reg->AudioLookup(ev->param_id);
        if (p == nullptr) continue;
        (void)tarnic::controllerSetParamNormalized(*c, ev->param_id, p->Normalize(ev->value));
      }
    });
  }
  inst->edits.emit(out);
}

}  // namespace

const clap::plugin_params paramsExtension = {paramsCount,       paramsGetInfo,     paramsGetValue,
                                             paramsValueToText, paramsTextToValue, paramsFlush};

}  // namespace clapbridge
