// The instance handle table: handles from 1 upward, never reused, 0 never
// valid.
//
// Threads: getComponent runs on any host thread, the audio thread included,
// and is wait-free: a reader pass on the calling thread's slot
// (reader_gate.h), one atomic load and a binary search over at most a few
// times the live instances; no lock, no allocation, no system call, and
// (slots apart) no write to a line that lookups on other threads write.
// registerComponent and unregisterComponent run on the host's main thread
// (any thread, serialised on componentsMu).
//
// Memory follows the live instances: a new handle is appended in place
// (handles only grow, so the table stays sorted), a release only clears its
// entry, and when the table is full or mostly released it is rebuilt with
// just the live entries; the replaced table is freed as soon as no reader
// can hold it (the writer waits for readers already inside a lookup). Each
// write thus costs amortised constant time.
#pragma once

#include <memory>

#include "tarnic/component_wrapper.h"

namespace tarnic {

// Takes ownership, stores it under a new handle (also written to wrapper.id)
// and returns the handle. Throws std::bad_alloc when a larger table cannot
// be had; the wrapper is then freed and the table unchanged.
Handle registerComponent(std::unique_ptr<componentWrapper> wrapper);

// Empties the slot and hands the wrapper back; none for 0, unknown or
// already released handles. Never fails for a live handle.
std::unique_ptr<componentWrapper> unregisterComponent(Handle id);

// The live wrapper for id, or null.
componentWrapper* getComponent(Handle id) noexcept;

}  // namespace tarnic
