// The instance handle table: handles from 1 upward, never reused, 0 never
// valid.
//
// getComponent is lock-free and allocation-free (one atomic load, then plain
// reads of an array that is never changed after publication): it is what the
// audio thread calls. Writers serialise on componentsMu and copy the array;
// replaced arrays are kept until the library unloads, because a reader may
// still be looking at one.
#pragma once

#include <memory>

#include "tarnic/component_wrapper.h"

namespace tarnic {

// Takes ownership, stores it under a new handle (also written to wrapper.id)
// and returns the handle.
Handle registerComponent(std::unique_ptr<componentWrapper> wrapper);

// Empties the slot and hands the wrapper back; none for 0, unknown or
// already released handles.
std::unique_ptr<componentWrapper> unregisterComponent(Handle id);

// The live wrapper for id, or null.
componentWrapper* getComponent(Handle id) noexcept;

}  // namespace tarnic
