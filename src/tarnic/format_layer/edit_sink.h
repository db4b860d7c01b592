// Where an instance's editor gestures go when its format layer takes them
// itself rather than through a VST3 component handler: a layer whose host
// learns of edits from the plug-in's own event output hands one to
// CoreCreateHandle, and the instance keeps it for its whole life.
//
// Threads: the editor's thread (the host's UI thread), in the order the
// editor made the edits. The sink must outlive the instance.
#pragma once

#include <cstdint>

namespace tarnic {

class EditSink {
 public:
  virtual void BeginEdit(uint32_t id) = 0;
  // The value is already in the registry, clamped to 0..1.
  virtual void PerformEdit(uint32_t id, double normalized) = 0;
  virtual void EndEdit(uint32_t id) = 0;

 protected:
  ~EditSink() = default;
};

}  // namespace tarnic
