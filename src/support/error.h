// Error values: sentinels with fixed texts, wrapping that keeps the wrapped
// error testable, and joined errors. Errors never cross the host boundary as
// exceptions; they are returned and tested with support::is.
//
// An Error is a cheap shared handle; a default-constructed Error means "no
// error". Creating one allocates, so the audio thread never makes errors.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace support {

class Error;

// One link of an error chain. Custom error types derive from it.
class ErrorNode {
 public:
  virtual ~ErrorNode() = default;
  virtual std::string message() const = 0;
  // The errors this one wraps (none for a sentinel, one for a wrap, several
  // for a join).
  virtual std::vector<Error> unwrap() const;
};

class Error {
 public:
  Error() = default;
  explicit Error(std::shared_ptr<const ErrorNode> node) : node_(std::move(node)) {}

  template <class T, class... Args>
  static Error make(Args&&... args) {
    return Error(std::make_shared<const T>(std::forward<Args>(args)...));
  }

  explicit operator bool() const { return node_ != nullptr; }
  // Empty for "no error".
  std::string message() const { return node_ ? node_->message() : std::string(); }
  const ErrorNode* node() const { return node_.get(); }
  std::vector<Error> unwrap() const;

  // Identity: two errors are equal when they are the same value.
  friend bool operator==(const Error& a, const Error& b) { return a.node_ == b.node_; }

 private:
  std::shared_ptr<const ErrorNode> node_;
};

// A new sentinel with a fixed text; compare with is().
Error newError(std::string text);

// True when err or anything it wraps (depth first) is target.
bool is(const Error& err, const Error& target);

// The first node of type T in err's chain, or null.
template <class T>
const T* as(const Error& err) {
  if (!err) return nullptr;
  if (auto* p = dynamic_cast<const T*>(err.node())) return p;
  for (const Error& inner : err.unwrap()) {
    if (auto* p = as<T>(inner)) return p;
  }
  return nullptr;
}

// Joins the non-empty errors; the message joins their messages with
// newlines. No errors give "no error"; one stays wrapped in a join.
Error join(std::vector<Error> errors);

// Wraps `inner` with a fixed message; used by errorf for %w.
Error wrapWithMessage(std::string message, std::vector<Error> wrapped);

}  // namespace support
