/*
 * Builds trees of errors and searches them. The factory functions return shared handles to node
 * types private to this file, each holding its text or its parts, and is() follows the handles
 * down through unwrap. The nodes are created const and hold no changing state, so several handles
 * can share one.
 */
#include "support/error.h"

namespace support {

std::vector<Error> ErrorNode::unwrap() const { return {}; }

// An empty Error unwraps to an empty list, so callers can loop over it without a test.
std::vector<Error> Error::unwrap() const { return node_ ? node_->unwrap() : std::vector<Error>{}; }

namespace {

class textError final : public ErrorNode {
 public:
  explicit textError(std::string text) : text_(std::move(text)) {}
  std::string message() const override { return text_; }

 private:
  std::string text_;
};

class wrapError final : public ErrorNode {
 public:
  wrapError(std::string text, std::vector<Error> wrapped)
      : text_(std::move(text)), wrapped_(std::move(wrapped)) {}
  std::string message() const override { return text_; }
  std::vector<Error> unwrap() const override { return wrapped_; }

 private:
  std::string text_;
  std::vector<Error> wrapped_;
};

class joinError final : public ErrorNode {
 public:
  explicit joinError(std::vector<Error> parts) : parts_(std::move(parts)) {}
  std::string message() const override {
    std::string out;
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (i) out += '\n';
      out += parts_[i].message();
    }
    return out;
  }
  std::vector<Error> unwrap() const override { return parts_; }

 private:
  std::vector<Error> parts_;
};

}  // namespace

Error newError(std::string text) { return Error::make<textError>(std::move(text)); }

bool is(const Error& err, const Error& target) {
  if (!err || !target) return !err && !target;
  // Handles are compared, not texts: two newError calls with the same text do not match each
  // other.
  if (err == target) return true;
  for (const Error& inner : err.unwrap()) {
    if (is(inner, target)) return true;
  }
  return false;
}

Error join(std::vector<Error> errors) {
  std::vector<Error> kept;
  for (auto& e : errors) {
    if (e) kept.push_back(std::move(e));
  }
  // With nothing kept the result tests false, so callers can join a list without checking it
  // first.
  if (kept.empty()) return Error();
  return Error::make<joinError>(std::move(kept));
}

// Unlike join, this keeps empty handles in wrapped and returns an error even when the list is
// empty.
Error wrapWithMessage(std::string message, std::vector<Error> wrapped) {
  return Error::make<wrapError>(std::move(message), std::move(wrapped));
}

}  // namespace support
