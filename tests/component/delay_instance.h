// A started delay instance (the real processor linked into the test
// binary under its own class) with preallocated host data, for the audio
// thread tests.
#pragma once

#include <array>
#include <cstdint>

#include "host/event_list.h"
#include "host/parameter_changes.h"
#include "tests/component/component_fixture.h"
#include "tests/component/host_fakes.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace param {
class Registry;
}

namespace comptest {

struct running : instance {
  static constexpr int32_t kBlock = 512;

  running();

  // One block with automation of three parameters, a program change every
  // tenth block, and two notes. Allocates nothing.
  vst3::tresult step(int i);
  param::Registry* registry() const;

  stereoBlock block;
  host::ObjectRef<host::ParameterChanges> changes;
  host::ObjectRef<host::EventList> events;
  vst3::ProcessContext pc{};
  vst3::ProcessData data{};
};

}  // namespace comptest
