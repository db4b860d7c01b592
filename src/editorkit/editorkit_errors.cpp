/*
 * Defines the kit's sentinel errors through one macro, which makes an accessor function for each
 * name and text.
 */
#include "editorkit/editorkit_errors.h"

namespace editorkit {

// The static is built on the first call, which C++ makes thread-safe, and later calls return the
// same object. That avoids depending on initialisation order between source files.
#define EDITORKIT_SENTINEL(name, text)                       \
  const support::Error& name() {                             \
    static const support::Error e = support::newError(text); \
    return e;                                                \
  }

EDITORKIT_SENTINEL(ErrUnknownParameter, "editorkit: unknown parameter")
EDITORKIT_SENTINEL(ErrInvalidAttachment, "editorkit: invalid attachment")
EDITORKIT_SENTINEL(ErrRemovedDuringAttachment, "editorkit: view removed during attachment")
EDITORKIT_SENTINEL(ErrParentDestroyed, "editorkit: parent destroyed during attachment")
EDITORKIT_SENTINEL(ErrRemovedDuringTimer, "editorkit: view removed during timer registration")
EDITORKIT_SENTINEL(ErrInvalidSize, "editorkit: invalid size")
EDITORKIT_SENTINEL(ErrFixedSize, "editorkit: the editor has a fixed size")
EDITORKIT_SENTINEL(ErrScaleOutOfRange, "editorkit: scale out of range")
EDITORKIT_SENTINEL(ErrScalingNotSupported, "editorkit: content scaling not supported")

#undef EDITORKIT_SENTINEL

}  // namespace editorkit
