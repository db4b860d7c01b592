// The editor kit's sentinel errors; test them with support::is.
#pragma once

#include "support/error.h"

namespace editorkit {

// "editorkit: unknown parameter": an edit gesture on an id Params does not know.
const support::Error& ErrUnknownParameter();

}  // namespace editorkit
