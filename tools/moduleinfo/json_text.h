// The JSON texts moduleinfo.json is made of: quoted strings and an indented
// writer of objects and arrays. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moduleinfo {

// `text` (UTF-8, passed through) in double quotes, with ", \ and control
// characters escaped.
std::string quoted(std::string_view text);

// Builds pretty-printed JSON with two-space indentation, members in the
// order they are written.
class JsonWriter {
 public:
  void beginObject(std::string_view key = {});
  void endObject();
  void beginArray(std::string_view key = {});
  void endArray();
  void string(std::string_view key, std::string_view value);
  void integer(std::string_view key, int64_t value);
  void boolean(std::string_view key, bool value);

  // The finished text, ending with a newline.
  std::string text() const { return out_ + "\n"; }

 private:
  void member(std::string_view key);

  std::string out_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
};

}  // namespace moduleinfo
