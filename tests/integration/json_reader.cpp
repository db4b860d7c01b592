/*
 * Parses one JSON value by recursive descent over a string view and stores it in a tree of Json
 * nodes. parseJson() drives a reader whose value() picks a parser from the first character;
 * objects and arrays call value() again for their contents. All of these share one position that
 * only moves forward, and a false return passes straight up to the caller. Once the value is
 * complete, finish() rejects anything but whitespace after it.
 */
#include "tests/integration/json_reader.h"

#include <cstdlib>

namespace integration {

namespace {

// Keeps only a view of the input, so the text must outlive the reader.
class reader {
 public:
  explicit reader(std::string_view in) : in_(in) {}

  // Expects a freshly made node: the null and false cases rely on the defaults already being in
  // place.
  bool value(Json& out) {
    skipSpace();
    if (done()) return fail("unexpected end");
    switch (in_[pos_]) {
      case '{':
        return object(out);
      case '[':
        return array(out);
      case '"':
        out.kind = Json::Kind::String;
        return string(out.text);
      case 't':
        out.kind = Json::Kind::Bool;
        out.boolean = true;
        return word("true");
      case 'f':
        out.kind = Json::Kind::Bool;
        return word("false");
      case 'n':
        return word("null");
      default:
        return number(out);
    }
  }

  bool finish() {
    skipSpace();
    return done() || fail("data after the value");
  }

  const std::string& error() const { return error_; }

 private:
  bool done() const { return pos_ >= in_.size(); }
  // The first message wins, so the innermost cause survives when outer parsers fail in turn.
  // Returning false lets callers report and leave in one statement.
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(pos_);
    return false;
  }
  void skipSpace() {
    while (!done() &&
           (in_[pos_] == ' ' || in_[pos_] == '\n' || in_[pos_] == '\t' || in_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool take(char c) {
    skipSpace();
    if (done() || in_[pos_] != c) return fail(std::string("expected '") + c + "'");
    ++pos_;
    return true;
  }
  // Matches only the letters given: "truex" passes here and is then rejected by whatever expects a
  // comma, a bracket or the end.
  bool word(std::string_view w) {
    if (in_.substr(pos_, w.size()) != w) return fail("bad literal");
    pos_ += w.size();
    return true;
  }

  bool object(Json& out) {
    out.kind = Json::Kind::Object;
    ++pos_;
    skipSpace();
    // The empty object is accepted only here. After a comma a key is required, so {"a":1,} fails
    // with "expected a string".
    if (!done() && in_[pos_] == '}') return ++pos_, true;
    while (true) {
      skipSpace();
      std::string key;
      if (!string(key) || !take(':')) return false;
      Json v;
      if (!value(v)) return false;
      // Both lists grow together, and only after the value has parsed, so names[i] always belongs
      // to items[i]. Duplicate keys are kept.
      out.names.push_back(std::move(key));
      out.items.push_back(std::move(v));
      skipSpace();
      if (!done() && in_[pos_] == ',') {
        ++pos_;
        continue;
      }
      return take('}');
    }
  }

  bool array(Json& out) {
    out.kind = Json::Kind::Array;
    ++pos_;
    skipSpace();
    if (!done() && in_[pos_] == ']') return ++pos_, true;
    while (true) {
      // A new node each round, since value() does not reset what it is given. A trailing comma as
      // in [1,] fails because ']' starts no value.
      Json v;
      if (!value(v)) return false;
      out.items.push_back(std::move(v));
      skipSpace();
      if (!done() && in_[pos_] == ',') {
        ++pos_;
        continue;
      }
      return take(']');
    }
  }

  // Writes one to four bytes by size of the code point. U+00E9 takes the second branch: 0xC0 | 3
  // is 0xC3 and 0x80 | 0x29 is 0xA9.
  static void appendUTF8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += char(0xE0 | (cp >> 12));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xF0 | (cp >> 18));
      s += char(0x80 | ((cp >> 12) & 0x3F));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    }
  }

  // Starts just after the 'u' and, on success, leaves the position after the fourth digit.
  bool hex4(unsigned& out) {
    if (pos_ + 4 > in_.size()) return fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = in_[pos_++];
      out <<= 4;
      if (c >= '0' && c <= '9') {
        out |= unsigned(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        out |= unsigned(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        out |= unsigned(c - 'A' + 10);
      } else {
        return fail("bad \\u escape");
      }
    }
    return true;
  }

  // Appends to out without clearing it, so callers pass an empty string. Bytes from 0x80 up are
  // copied as they are.
  bool string(std::string& out) {
    if (done() || in_[pos_] != '"') return fail("expected a string");
    ++pos_;
    while (!done()) {
      const char c = in_[pos_++];
      if (c == '"') return true;
      // Without the cast, bytes of multi-byte characters would be negative where char is signed
      // and be taken for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as an unterminated string.
      if (done()) break;
      const char e = in_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
              return fail("unpaired surrogate");
            }
            // Joins the two halves of a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 +
            // 0x200, which is 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUTF8(out, cp);
          break;
        }
        default:
          return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }

  // Gathers every character that can occur in a number, then lets strtod judge the order. "1-2" is
  // gathered whole, but strtod stops after the 1, so it is a bad number.
  bool number(Json& out) {
    const size_t start = pos_;
    if (!done() && in_[pos_] == '-') ++pos_;
    size_t digits = 0;
    while (!done() &&
           ((in_[pos_] >= '0' && in_[pos_] <= '9') || in_[pos_] == '.' || in_[pos_] == 'e' ||
            in_[pos_] == 'E' || in_[pos_] == '+' || in_[pos_] == '-')) {
      ++pos_;
      ++digits;
    }
    // Also catches a lone minus sign, and any character that starts no JSON value.
    if (digits == 0) return fail("unexpected character");
    out.kind = Json::Kind::Number;
    out.text = std::string(in_.substr(start, pos_ - start));
    char* end = nullptr;
    out.number = std::strtod(out.text.c_str(), &end);
    if (end != out.text.c_str() + out.text.size()) return fail("bad number");
    return true;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

// Searches in file order, so the first of two equal keys is found. The pointer refers into items
// and lasts only while that vector is unchanged.
const Json* Json::get(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == key) return &items[i];
  }
  return nullptr;
}

std::vector<std::string> Json::keys() const {
  return kind == Kind::Object ? names : std::vector<std::string>{};
}

bool parseJson(std::string_view input, Json& out, std::string& error) {
  reader r(input);
  // Clears whatever the caller's node held before. After a failure it may contain the part parsed
  // so far.
  out = Json();
  const bool ok = r.value(out) && r.finish();
  // Empty on success, because only fail() writes it.
  error = r.error();
  return ok;
}

}  // namespace integration
