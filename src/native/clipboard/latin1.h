// The STRING target's text is Latin-1; ours is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace native {

// Each character above U+00FF (and each invalid byte) becomes '?'.
std::string toLatin1(std::string_view utf8);
// Some character (or invalid byte) has no Latin-1 form.
bool beyondLatin1(std::string_view utf8);
std::string latin1ToUTF8(std::string_view latin1);

}  // namespace native
