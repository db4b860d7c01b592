/*
 * Builds an effect's parameters into the registry it owns and raises any failure as a panic.
 */
#include "tarnic/api/effect_processor.h"

#include <utility>

#include "tarnic/instances/guard.h"

namespace tarnic {

EffectProcessor::EffectProcessor(std::optional<bus::Configuration> buses)
    : base_(std::move(buses)) {}

param::Parameter& EffectProcessor::AddParameter(param::Builder& builder) {
  param::BuildResult built = builder.TryBuild();
  if (built.Err) panic(built.Err);
  // Taken before the move below, which leaves built.Param without the object.
  param::Parameter& p = *built.Param;
  if (support::Error err = base_.GetParameters()->AddOwned(std::move(built.Param))) {
    panic(err);
  }
  return p;
}

}  // namespace tarnic
