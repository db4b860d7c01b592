/*
 * Turns printf-like patterns and typed arguments into text. formatArgs scans the pattern once,
 * collects flags, width and precision in a spec, converts the next argument with defaultForm,
 * fixed, hex or quote, and leaves signs and filling to pad. A pattern that ends too early or lacks
 * an argument does not fail but puts a marker in the output. Floats in default form take their
 * shortest digits from to_chars, and shortestG then lays those digits out.
 */
#include "support/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "support/utf8.h"

namespace support {

namespace {

// In width and prec, -1 means not given, which differs from 0: %f prints six decimals, %.0f none.
struct spec {
  bool minus = false, plus = false, zero = false, space = false, sharp = false;
  int width = -1;
  int prec = -1;
};

// Go-style shortest %g from the digits and decimal exponent of to_chars.
std::string shortestG(const char* sci, size_t len) {
  // sci looks like "-d.ddde+XX" or "de-XX".
  std::string_view s(sci, len);
  bool neg = false;
  if (!s.empty() && s[0] == '-') {
    neg = true;
    s.remove_prefix(1);
  }
  size_t epos = s.find('e');
  std::string digits;
  for (char c : s.substr(0, epos)) {
    if (c != '.') digits += c;
  }
  int exp = 0;
  if (epos != std::string_view::npos) {
    // from_chars accepts a minus sign but no plus, so a plus is stepped over first.
    std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+'), s.data() + s.size(), exp);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = neg ? "-" : "";
  if (digits == "0") return out + "0";
  // Exponents from -4 to 5 are written out plainly: 123456 stays as it is, 1234567 becomes
  // 1.234567e+06 and 0.00001 becomes 1e-05. The exponent has at least two digits.
  if (exp < -4 || exp >= 6) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'e';
    out += exp < 0 ? '-' : '+';
    int a = exp < 0 ? -exp : exp;
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
  }
  int dp = exp + 1;  // digits before the point
  // 0.00123 has digits 123 and dp -2, so two zeros follow the point. 1500 has digits 15 and dp 4,
  // so two zeros are appended. 12.5 has digits 125 and dp 2, so the point goes inside.
  if (dp <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-dp), '0');
    out += digits;
  } else if (static_cast<size_t>(dp) >= digits.size()) {
    out += digits;
    out.append(static_cast<size_t>(dp) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(dp));
    out += '.';
    out.append(digits, static_cast<size_t>(dp), std::string::npos);
  }
  return out;
}

// A template, so that a float gets the shortest digits that identify it as a float: 0.1f gives
// 0.1, while the same value widened to double would give 0.10000000149011612.
template <class F>
std::string formatShortest(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return shortestG(buf, static_cast<size_t>(r.ptr - buf));
}

std::string fixed(double v, int prec) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  return formatFixed(v, prec < 0 ? 6 : prec);
}

std::string hex(uint64_t v, bool upper) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string s(buf, r.ptr);
  if (upper) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return s;
}

std::string defaultForm(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::String:
      return std::string(a.str());
    case FormatArg::Kind::Int:
      return std::to_string(a.i());
    case FormatArg::Kind::Uint:
      return std::to_string(a.u());
    case FormatArg::Kind::Float64:
      return formatShortest(a.d());
    case FormatArg::Kind::Float32:
      // The argument hands the value over as a double; narrowing it selects the float digits
      // again.
      return formatShortest(static_cast<float>(a.d()));
    case FormatArg::Kind::Bool:
      return a.u() ? "true" : "false";
    case FormatArg::Kind::Err:
      return a.err() ? a.err().message() : "<nil>";
  }
  return "";
}

bool isNumeric(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::Uint ||
         a.kind() == FormatArg::Kind::Float64 || a.kind() == FormatArg::Kind::Float32;
}

// Width is a minimum, so longer text is never cut. The plus flag wins over space, and minus wins
// over zero. The sign is added before measuring, so it counts towards the width.
void pad(std::string& out, std::string text, const spec& sp, bool numeric) {
  if (sp.plus && numeric && !text.empty() && text[0] != '-' && text[0] != '+')
    text = std::string("+") + text;
  else if (sp.space && numeric && !text.empty() && text[0] != '-' && text[0] != '+')
    text = std::string(" ") + text;
  size_t w = sp.width < 0 ? 0 : static_cast<size_t>(sp.width);
  if (text.size() >= w) {
    out += text;
    return;
  }
  size_t fill = w - text.size();
  if (sp.minus) {
    out += text;
    out.append(fill, ' ');
  } else if (sp.zero && numeric) {
    // Zeros go between sign and digits: -5 with %05d becomes -0005.
    size_t signLen =
        (!text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ')) ? 1 : 0;
    out.append(text, 0, signLen);
    out.append(fill, '0');
    out.append(text, signLen, std::string::npos);
  } else {
    out.append(fill, ' ');
    out += text;
  }
}

}  // namespace

std::string formatFloat(double v) { return formatShortest(v); }
std::string formatFloat32(float v) { return formatShortest(v); }

std::string formatFixed(double v, int prec) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, "%.*f", prec, v);
  if (n < 0) return "";
  // snprintf returns the full length even when the text did not fit, so n tells whether buf was
  // enough and how much the second pass needs.
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  // One byte extra for the terminating zero that snprintf writes; the resize below drops it.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*f", prec, v);
  big.resize(static_cast<size_t>(n));
  return big;
}

std::string quote(std::string_view s) {
  std::string out = "\"";
  size_t i = 0;
  while (i < s.size()) {
    // Unsigned, because a plain char may be negative from 0x80 up and would then pass the ASCII
    // test.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\a':
          out += "\\a";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\v':
          out += "\\v";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    // On 0 a single byte is escaped and the scan resumes at the next one, so i advances on both
    // branches and the loop ends.
    size_t n = validUTF8Length(s.substr(i));
    if (n == 0) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  out += '"';
  return out;
}

// wrapped may be null; %w then only prints. Otherwise the errors printed by %w are appended to it
// in pattern order.
std::string formatArgs(std::string_view fmt, const FormatArg* args, size_t count,
                       std::vector<Error>* wrapped) {
  std::string out;
  size_t next = 0;
  size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    ++i;
    if (i >= fmt.size()) {
      out += "%!(NOVERB)";
      break;
    }
    spec sp;
    // Flags are read before the width, so in %05d the 0 is a flag and 5 the width, while the 0 in
    // %10d belongs to the width.
    for (; i < fmt.size(); ++i) {
      char f = fmt[i];
      if (f == '-')
        sp.minus = true;
      else if (f == '+')
        sp.plus = true;
      else if (f == '0')
        sp.zero = true;
      else if (f == ' ')
        sp.space = true;
      else if (f == '#')
        sp.sharp = true;
      else
        break;
    }
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
      sp.width = (sp.width < 0 ? 0 : sp.width * 10) + (fmt[i] - '0');
      ++i;
    }
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      // A point without digits means precision 0, so %.f equals %.0f.
      sp.prec = 0;
      while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
        sp.prec = sp.prec * 10 + (fmt[i] - '0');
        ++i;
      }
    }
    if (i >= fmt.size()) {
      out += "%!(NOVERB)";
      break;
    }
    char verb = fmt[i++];
    // A doubled percent sign uses up no argument, so this test comes before the check for a
    // missing one.
    if (verb == '%') {
      out += '%';
      continue;
    }
    if (next >= count) {
      out += "%!";
      out += verb;
      out += "(MISSING)";
      // Goes on with the rest of the pattern, so later text still appears.
      continue;
    }
    const FormatArg& a = args[next++];
    switch (verb) {
      case 'w':
        // An empty error is printed but not collected, so the list holds only real errors.
        if (a.kind() == FormatArg::Kind::Err && wrapped && a.err()) wrapped->push_back(a.err());
        pad(out, defaultForm(a), sp, false);
        break;
      case 'q':
        pad(out, quote(a.kind() == FormatArg::Kind::String ? std::string(a.str()) : defaultForm(a)),
            sp, false);
        break;
      case 'd':
        pad(out, defaultForm(a), sp, isNumeric(a));
        break;
      case 'x':
      case 'X':
        if (a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::Uint) {
          uint64_t u = a.kind() == FormatArg::Kind::Uint ? a.u() : static_cast<uint64_t>(a.i());
          std::string t;
          // Negating the lowest signed value would overflow, so 1 is added before negating and
          // again afterwards as unsigned. For -5 this gives 4, then 5, and the text is -5.
          if (a.kind() == FormatArg::Kind::Int && a.i() < 0)
            t = "-" + hex(static_cast<uint64_t>(-(a.i() + 1)) + 1, verb == 'X');
          else
            t = hex(u, verb == 'X');
          pad(out, t, sp, true);
        } else {
          std::string t;
          // Other kinds are shown as the bytes of their default text, two digits each: hi becomes
          // 6869. The unsigned b keeps high bytes from being sign-extended past two digits.
          for (unsigned char b : defaultForm(a)) {
            char buf[4];
            std::snprintf(buf, sizeof buf, verb == 'X' ? "%02X" : "%02x", b);
            t += buf;
          }
          pad(out, t, sp, false);
        }
        break;
      case 'f':
      case 'F':
        if (a.kind() == FormatArg::Kind::Float64 || a.kind() == FormatArg::Kind::Float32) {
          pad(out, fixed(a.d(), sp.prec), sp, true);
        } else if (a.kind() == FormatArg::Kind::Int) {
          // Integers are converted so that %f accepts them too: 3 prints as 3.000000.
          pad(out, fixed(static_cast<double>(a.i()), sp.prec), sp, true);
        } else if (a.kind() == FormatArg::Kind::Uint) {
          pad(out, fixed(static_cast<double>(a.u()), sp.prec), sp, true);
        } else {
          pad(out, defaultForm(a), sp, false);
        }
        break;
      case 'g':
      case 'v':
      case 's':
      // Verbs without a case of their own also print the default form.
      default:
        pad(out, defaultForm(a), sp, isNumeric(a));
        break;
    }
  }
  return out;
}

}  // namespace support
