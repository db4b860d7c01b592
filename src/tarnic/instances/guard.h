// The fatal-error guard every core entry runs its body in. A fatal error is
// a C++ exception escaping the body; the guard catches it, writes one line
// with a stack trace to standard error and turns it into the entry's
// failure value, so nothing crosses into the host.
//
//   recoverPanicResult(op, body): tresult entries; a fatal error gives
//     kResultFalse (1).
//   recoverPanic(op, body, neutral): the other entries; a fatal error gives
//     `neutral` (0, null, nothing, or kResultOk for the few entries that
//     report success anyway).
//
// The happy path costs nothing beyond the call. Logging allocates; it only
// happens after a fatal error, which is never the steady state.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "support/error.h"

namespace tarnic {

// A fatal error carrying an error value (MustRegister and friends raise it).
class Panic : public std::exception {
 public:
  explicit Panic(support::Error err);
  const char* what() const noexcept override { return text_.c_str(); }
  const support::Error& error() const { return err_; }

 private:
  support::Error err_;
  std::string text_;
};

// Raises err as a fatal error.
[[noreturn]] void panic(support::Error err);

// Writes "tarnic: panic in <operation>: <value>\n<stack trace>\n" to
// standard error in a single write.
void logPanic(const char* operation, const std::string& value);

// The text of the exception being handled; only valid inside a catch block.
std::string currentPanicValue();

// Neutral value: value-initialised (0, 0.0, null), or nothing for void.
template <class F>
std::invoke_result_t<F> recoverPanic(const char* operation, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    logPanic(operation, currentPanicValue());
    if constexpr (!std::is_void_v<std::invoke_result_t<F>>) return std::invoke_result_t<F>();
  }
}

template <class F>
requires(!std::is_void_v<std::invoke_result_t<F>>) std::invoke_result_t<F> recoverPanic(
    const char* operation, F&& body, std::invoke_result_t<F> neutral)
noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    logPanic(operation, currentPanicValue());
    return neutral;
  }
}

template <class F>
int32_t recoverPanicResult(const char* operation, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    logPanic(operation, currentPanicValue());
    return 1;  // kResultFalse
  }
}

}  // namespace tarnic
