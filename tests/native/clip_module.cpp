// A stand-in for a plug-in module: its own static copy of the window layer,
// copying a text the way an editor does, then closing its window.
#include <cstdint>

#include "native/window.h"

extern "C" __attribute__((visibility("default"))) int native_test_copy(uint32_t parent,
                                                                       const char* text) {
  native::Options o;
  o.Size = {10, 10};
  auto [w, err] = native::Window::Open(native::PlatformX11, parent, o);
  if (err) return 1;
  const bool ok = !w->SetClipboardText(text);
  w->Close();
  return ok ? 0 : 2;
}
