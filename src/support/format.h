// Message formats: a small printf in the style the system's messages use.
//   %v  default form (a float64 in the shortest text that reads back exactly)
//   %s  string        %q  double-quoted string with backslash escapes
//   %d  decimal       %g  shortest float form      %x %X  hexadecimal
//   %f  fixed point (%.2f)      %w  an error's message, kept testable
//   %%  a percent sign; flags '-', '+', '0', ' ', width and .precision apply.
// Formatting allocates; it is never used on the audio thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/error.h"

namespace support {

class FormatArg {
 public:
  enum class Kind { String, Int, Uint, Float64, Float32, Bool, Err };

  FormatArg(std::string_view s) : kind_(Kind::String), str_(s) {}
  FormatArg(const std::string& s) : kind_(Kind::String), str_(s) {}
  FormatArg(const char* s) : kind_(Kind::String), str_(s ? s : "") {}
  FormatArg(bool b) : kind_(Kind::Bool), u_(b) {}
  FormatArg(double d) : kind_(Kind::Float64), d_(d) {}
  FormatArg(float f) : kind_(Kind::Float32), d_(f) {}
  FormatArg(const Error& e) : kind_(Kind::Err), err_(&e) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T v) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = static_cast<int64_t>(v);
    } else {
      kind_ = Kind::Uint;
      u_ = static_cast<uint64_t>(v);
    }
  }

  Kind kind() const { return kind_; }
  std::string_view str() const { return str_; }
  int64_t i() const { return i_; }
  uint64_t u() const { return u_; }
  double d() const { return d_; }
  const Error& err() const { return *err_; }

 private:
  Kind kind_ = Kind::String;
  std::string_view str_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  const Error* err_ = nullptr;
};

// Formats with the arguments in order; %w arguments are appended to
// `wrapped` when it is given.
std::string formatArgs(std::string_view fmt, const FormatArg* args, size_t count,
                       std::vector<Error>* wrapped);

template <class... A>
std::string format(std::string_view fmt, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
  return formatArgs(fmt, list, sizeof...(A), nullptr);
}

// An error whose message is the formatted text; every %w argument stays
// testable through is().
template <class... A>
Error errorf(std::string_view fmt, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
  std::vector<Error> wrapped;
  std::string text = formatArgs(fmt, list, sizeof...(A), &wrapped);
  return wrapWithMessage(std::move(text), std::move(wrapped));
}

// Shortest text that reads back to exactly `v`: plain decimals for exponents
// -4 to 5, otherwise d.ddde+XX (so 441, 0.01, 1e+06); NaN, +Inf, -Inf.
std::string formatFloat(double v);
std::string formatFloat32(float v);
// printf's %.*f text with prec digits (so "nan" and "inf" as printf gives them).
std::string formatFixed(double v, int prec);
// Double-quoted with backslash escapes; invalid UTF-8 bytes become \xNN.
std::string quote(std::string_view s);

}  // namespace support
