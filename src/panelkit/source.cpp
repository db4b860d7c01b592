/*
 * Forwards each lookup to the registry and keeps no result.
 */
#include "panelkit/source.h"

#include "framework/param/registry.h"

namespace panelkit {

param::Parameter* RegistrySource::Get(uint32_t id) const { return registry_.Get(id); }

}  // namespace panelkit
