// The editor kit's sentinel errors; test them with support::is. Errors of
// the native window and of the host context are passed on unchanged, never
// wrapped in these.
#pragma once

#include "support/error.h"

namespace editorkit {

// "editorkit: unknown parameter": an edit gesture on an id Params does not know.
const support::Error& ErrUnknownParameter();
// "editorkit: invalid attachment": wrong platform, zero parent, or already
// attached.
const support::Error& ErrInvalidAttachment();
// "editorkit: view removed during attachment"
const support::Error& ErrRemovedDuringAttachment();
// "editorkit: parent destroyed during attachment": the window was closed or
// no longer alive once it had been opened.
const support::Error& ErrParentDestroyed();
// "editorkit: view removed during timer registration"
const support::Error& ErrRemovedDuringTimer();
// "editorkit: invalid size": a dimension not positive.
const support::Error& ErrInvalidSize();
// "editorkit: the editor has a fixed size"
const support::Error& ErrFixedSize();
// "editorkit: scale out of range"
const support::Error& ErrScaleOutOfRange();
// "editorkit: content scaling not supported"
const support::Error& ErrScalingNotSupported();

}  // namespace editorkit
