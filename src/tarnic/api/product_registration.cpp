/*
 * Passes a product's vendor details and classes to the class registry, on request or from a static
 * object's constructor. The load-time path gathers returned errors and exceptions alike into one
 * string.
 */
#include "tarnic/api/product_registration.h"

#include <cstdio>

#include "support/format.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/startup_latch.h"

namespace tarnic {

support::Error Product::Register() const {
  if (Classes.empty()) return {};
  // One filled field is enough, and the empty ones are then passed along with it.
  if (!Factory.Vendor.empty() || !Factory.URL.empty() || !Factory.Email.empty()) {
    SetFactoryInfo(Factory);
  }
  if (support::Error err = RegisterClasses(Classes)) {
    return support::errorf("%s: %w", Name, err);
  }
  return {};
}

void Product::MustRegister() const {
  if (support::Error err = Register()) panic(err);
}

LoadTimeRegistration::LoadTimeRegistration(Product (*make)()) noexcept {
  beginStartup();
  std::string failure;
  try {
    if (support::Error err = make().Register()) failure = err.message();
  } catch (...) {
    failure = currentPanicValue();
  }
  if (!failure.empty()) {
    const std::string line = support::format("tarnic: register at load: %s\n", failure);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // Reached after a failure too, since the catch-all above absorbs whatever make or Register
  // throws.
  finishStartup();
}

}  // namespace tarnic
