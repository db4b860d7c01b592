#include <cstring>

#include "tarnic/api/plugin.h"
#include "tarnic/instances/md5.h"

namespace tarnic {

namespace {
// Function-local: classes register from static initialisers of other files.
const support::Error& errEmptyID() {
  static const support::Error err = support::newError("plugin ID cannot be empty");
  return err;
}
}  // namespace

support::Error Info::ValidateUID() const {
  if (ID.empty()) return errEmptyID();
  return {};
}

// The MD5 of the id with the version-4 and variant bits of an RFC 4122 UUID,
// so an id string names the same class in every build.
std::array<uint8_t, 16> Info::UID() const {
  std::array<uint8_t, 16> uid = md5(ID);
  uid[6] = uint8_t((uid[6] & 0x0F) | 0x40);
  uid[8] = uint8_t((uid[8] & 0x3F) | 0x80);
  return uid;
}

}  // namespace tarnic
