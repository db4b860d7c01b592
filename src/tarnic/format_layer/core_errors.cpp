/*
 * Maps the core's integer codes to fixed texts and to error values that can be compared by
 * identity. The named accessors and errorFromCode both draw on one table of shared sentinels, so a
 * known code leads to the same value by either route. Stream failures get a node of their own that
 * keeps the operation and the host's result, and unwraps to the shared stream sentinel.
 */
#include "tarnic/format_layer/core_errors.h"

#include "support/format.h"

namespace tarnic {

const char* errorText(int32_t code) {
  switch (code) {
    case kErrNotImplemented:
      return "not implemented";
    case kErrInvalidArgument:
      return "invalid argument";
    case kErrNilStream:
      return "nil stream";
    case kErrShortRead:
      return "short read";
    case kErrInvalidLength:
      return "invalid length";
    case kErrStreamFailure:
      return "stream failure";
    case kErrShortWrite:
      return "short write";
    default:
      return "unknown error";
  }
}

std::string Error::message() const { return errorText(code_); }

namespace {

// Callers must pass a code from -7 to -1, as the subscript is not checked here.
const support::Error& sentinel(int32_t code) {
  // One shared value per code, so support::is compares identity.
  static const support::Error table[7] = {
      support::Error::make<Error>(kErrNotImplemented),
      support::Error::make<Error>(kErrInvalidArgument),
      support::Error::make<Error>(kErrNilStream),
      support::Error::make<Error>(kErrShortRead),
      support::Error::make<Error>(kErrInvalidLength),
      support::Error::make<Error>(kErrStreamFailure),
      support::Error::make<Error>(kErrShortWrite),
  };
  // Code -1 gives slot 0 and -7 gives slot 6, so the table must stay in the order of the
  // constants' falling values.
  return table[-code - 1];
}

}  // namespace

const support::Error& ErrNotImplemented() { return sentinel(kErrNotImplemented); }
const support::Error& ErrInvalidArgument() { return sentinel(kErrInvalidArgument); }
const support::Error& ErrNilStream() { return sentinel(kErrNilStream); }
const support::Error& ErrShortRead() { return sentinel(kErrShortRead); }
const support::Error& ErrInvalidLength() { return sentinel(kErrInvalidLength); }
const support::Error& ErrStreamFailure() { return sentinel(kErrStreamFailure); }
const support::Error& ErrShortWrite() { return sentinel(kErrShortWrite); }

support::Error errorFromCode(int32_t code) {
  // Codes are negative, so the last one, kErrShortWrite, is the lower bound. 0 and -8 both fall
  // through to a new value, which shares no identity with an earlier one for the same code.
  if (code >= kErrShortWrite && code <= kErrNotImplemented) return sentinel(code);
  return support::Error::make<Error>(code);
}

std::string StreamError::message() const {
  // The unsigned cast prints the result's bit pattern: -1 shows as 0xFFFFFFFF.
  return support::format("vst3: stream %s failed with tresult 0x%08X", Op,
                         static_cast<uint32_t>(Code));
}

std::vector<support::Error> StreamError::unwrap() const { return {ErrStreamFailure()}; }

support::Error newStreamError(std::string op, int32_t code) {
  return support::Error::make<StreamError>(std::move(op), code);
}

}  // namespace tarnic
