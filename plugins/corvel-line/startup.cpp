// Load-time start-up of the bundle: registers the product before the
// exported entry points answer. A registration failure escapes the static
// initialiser and stops the library from coming up.
#include "tarnic/startup.h"
#include "plugins/corvel-line/product.h"

namespace {

struct startup {
  startup() {
    corvelline::corvelLineProduct().MustRegister();
    tarnic::StartupFinished();
  }
};

const startup registerAtLoad;

}  // namespace
