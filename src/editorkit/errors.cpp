/*
 * Creates the unknown-parameter sentinel on first use and then shares it.
 */
#include "editorkit/errors.h"

namespace editorkit {

const support::Error& ErrUnknownParameter() {
  static const support::Error e = support::newError("editorkit: unknown parameter");
  return e;
}

}  // namespace editorkit
