// The core's error codes for failed ABI calls and host streams.
//
// Each code is a sentinel error (test with support::is) whose node also
// carries its integer code. StreamError records which host stream call
// failed and with what tresult; it unwraps to ErrStreamFailure().
// Sentinels are built once on first use; any thread may read them. Making
// a StreamError allocates, so the audio thread never does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/error.h"

namespace tarnic {

// An integer error code with a fixed text.
class Error final : public support::ErrorNode {
 public:
  explicit Error(int32_t code) : code_(code) {}
  int32_t code() const { return code_; }
  std::string message() const override;

 private:
  int32_t code_;
};

inline constexpr int32_t kErrNotImplemented = -1;
inline constexpr int32_t kErrInvalidArgument = -2;
inline constexpr int32_t kErrNilStream = -3;
inline constexpr int32_t kErrShortRead = -4;
inline constexpr int32_t kErrInvalidLength = -5;
inline constexpr int32_t kErrStreamFailure = -6;
inline constexpr int32_t kErrShortWrite = -7;

// The fixed text of a code; "unknown error" for codes outside the table.
const char* errorText(int32_t code);

const support::Error& ErrNotImplemented();
const support::Error& ErrInvalidArgument();
const support::Error& ErrNilStream();
const support::Error& ErrShortRead();
const support::Error& ErrInvalidLength();
const support::Error& ErrStreamFailure();
const support::Error& ErrShortWrite();

// The sentinel for a known code; a fresh "unknown error" value otherwise.
support::Error errorFromCode(int32_t code);

// A host IBStream method answered a non-zero tresult.
class StreamError final : public support::ErrorNode {
 public:
  StreamError(std::string op, int32_t code) : Op(std::move(op)), Code(code) {}
  std::string message() const override;
  std::vector<support::Error> unwrap() const override;

  std::string Op;  // "read", "write", "seek" or "tell"
  int32_t Code;    // the host's tresult
};

support::Error newStreamError(std::string op, int32_t code);

}  // namespace tarnic
