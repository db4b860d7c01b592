#include <gtest/gtest.h>

#include "support/format.h"

namespace {

TEST(Error, SentinelsAreComparedByIdentity) {
  support::Error a = support::newError("same");
  support::Error b = support::newError("same");
  EXPECT_TRUE(support::is(a, a));
  EXPECT_FALSE(support::is(a, b));
  EXPECT_FALSE(support::Error());
  EXPECT_EQ(support::Error().message(), "");
}

TEST(Error, JoinKeepsEveryPartAndDropsEmpties) {
  support::Error a = support::newError("missing name");
  support::Error b = support::newError("invalid range");
  support::Error j = support::join({support::Error(), a, support::errorf("\"x\": %w", b)});
  EXPECT_EQ(j.message(), "missing name\n\"x\": invalid range");
  EXPECT_TRUE(support::is(j, a));
  EXPECT_TRUE(support::is(j, b));
  EXPECT_FALSE(support::join({support::Error(), support::Error()}));
  // A join nested in a wrap is still searched.
  EXPECT_TRUE(support::is(support::errorf("outer: %w", j), b));
}

struct codeError : support::ErrorNode {
  explicit codeError(int c) : code(c) {}
  std::string message() const override { return "code " + std::to_string(code); }
  int code;
};

TEST(Error, AsFindsCustomNodeThroughWraps) {
  support::Error inner = support::Error::make<codeError>(7);
  support::Error outer = support::errorf("read state: %w", inner);
  const codeError* ce = support::as<codeError>(outer);
  ASSERT_NE(ce, nullptr);
  EXPECT_EQ(ce->code, 7);
  EXPECT_EQ(outer.message(), "read state: code 7");
  EXPECT_EQ(support::as<codeError>(support::newError("x")), nullptr);
}

}  // namespace
