// MD5 message digest (RFC 1321). Used once per class at registration to
// derive class ids; not a security primitive.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnic {

using Digest = std::array<uint8_t, 16>;

// The 16-byte digest of `data`, in digest byte order.
Digest md5(std::string_view data);

}  // namespace tarnic
