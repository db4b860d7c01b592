/*
 * Carries an editor's parameter gestures to the host's notifications. Each method first resolves
 * its handle and id through knownParameter and stops there if either is unknown; only then does it
 * read the registry or notify through the component's wrapper.
 */
#include "tarnic/api/editor_parameters.h"

#include <algorithm>
#include <cmath>

#include "framework/param/registry.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/handles.h"

namespace tarnic {
namespace {

// The instance and the parameter, or null when either is unknown.
componentImpl* knownParameter(Handle instance, uint32_t id) {
  // Looked up afresh on every call, so no component pointer is held between calls.
  componentImpl* c = implOf(getComponent(instance));
  if (!c) return nullptr;
  param::Registry* reg = c->registry();
  if (!reg || !reg->Get(id)) return nullptr;
  return c;
}

}  // namespace

support::Error EditorParameters::BeginEdit(uint32_t id) const {
  componentImpl* c = knownParameter(instance_, id);
  if (!c) return ErrInvalidArgument();
  notifyParamBeginEdit(*c->wrapper, id);
  return {};
}

support::Error EditorParameters::EndEdit(uint32_t id) const {
  componentImpl* c = knownParameter(instance_, id);
  if (!c) return ErrInvalidArgument();
  notifyParamEndEdit(*c->wrapper, id);
  return {};
}

std::pair<double, bool> EditorParameters::Normalized(uint32_t id) const {
  componentImpl* c = knownParameter(instance_, id);
  if (!c) return {0, false};
  return c->registry()->GetNormalized(id);
}

support::Error EditorParameters::PerformEdit(uint32_t id, double normalized) const {
  componentImpl* c = knownParameter(instance_, id);
  // Tested before the clamp, which would pass NaN through and turn infinity into 0 or 1.
  if (!c || !std::isfinite(normalized)) return ErrInvalidArgument();
  const double value = std::clamp(normalized, 0.0, 1.0);
  // The value is set first, so the host never hears of one that was refused.
  if (support::Error err = controllerSetParamNormalized(*c, id, value)) return err;
  notifyParamPerformEdit(*c->wrapper, id, value);
  return {};
}

}  // namespace tarnic
