// A strict JSON reader for the tests that check generated files: objects
// keep their members in order, numbers are kept as written and as double.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace integration {

struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;                // a string's value, or a number as written
  std::vector<Json> items;         // an array's values, or an object's
  std::vector<std::string> names;  // an object's keys, one per item

  // The member with that key, or null.
  const Json* get(std::string_view key) const;
  std::vector<std::string> keys() const;
};

// False, with `error` set, for anything that is not one JSON value.
bool parseJson(std::string_view input, Json& out, std::string& error);

}  // namespace integration
