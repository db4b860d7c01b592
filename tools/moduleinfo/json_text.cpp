/*
 * Builds JSON by appending to one string, with a stack that holds a flag for each open container.
 * Values and opening brackets pass through member, which sets comma, line break and indentation
 * from that stack. Begin and end calls must pair up, since an end call pops the innermost flag and
 * uses it to place its bracket.
 */
#include "tools/moduleinfo/json_text.h"

#include <cstdio>

namespace moduleinfo {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly fall under the
    // 0x20 test.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04X", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

void JsonWriter::member(std::string_view key) {
  // An empty stack means the outermost value, which gets no comma, line break or indentation.
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    out_ += '\n';
    out_.append(2 * first_.size(), ' ');
  }
  // Array elements come with an empty key and are written as bare values.
  if (!key.empty()) out_ += quoted(key) + ": ";
}

void JsonWriter::beginObject(std::string_view key) {
  member(key);
  out_ += '{';
  first_.push_back(true);
}

void JsonWriter::beginArray(std::string_view key) {
  member(key);
  out_ += '[';
  first_.push_back(true);
}

void JsonWriter::endObject() {
  const bool empty = first_.back();
  first_.pop_back();
  // An empty container stays on one line as {}. Otherwise the flag is already popped, so the
  // bracket lines up with the enclosing level: closing at depth 2 indents by two spaces.
  if (!empty) {
    out_ += '\n';
    out_.append(2 * first_.size(), ' ');
  }
  out_ += '}';
}

void JsonWriter::endArray() {
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(2 * first_.size(), ' ');
  }
  out_ += ']';
}

void JsonWriter::string(std::string_view key, std::string_view value) {
  member(key);
  out_ += quoted(value);
}

void JsonWriter::integer(std::string_view key, int64_t value) {
  member(key);
  out_ += std::to_string(value);
}

void JsonWriter::boolean(std::string_view key, bool value) {
  member(key);
  out_ += value ? "true" : "false";
}

}  // namespace moduleinfo
