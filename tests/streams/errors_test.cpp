/*
 * Checks that each error sentinel keeps its numeric code, its text and its identity, both when
 * looked up by code and when wrapped with context. Codes without a sentinel must still give an
 * error that carries the code.
 */
#include <gtest/gtest.h>

#include "support/error.h"
#include "support/format.h"
#include "tarnic/format_layer/core_errors.h"

namespace {

TEST(TarnicErrors, CodesTextsAndIdentity) {
  struct Case {
    const support::Error& err;
    int32_t code;
    const char* text;
  };
  const Case cases[] = {
      {tarnic::ErrNotImplemented(), -1, "not implemented"},
      {tarnic::ErrInvalidArgument(), -2, "invalid argument"},
      {tarnic::ErrNilStream(), -3, "nil stream"},
      {tarnic::ErrShortRead(), -4, "short read"},
      {tarnic::ErrInvalidLength(), -5, "invalid length"},
      {tarnic::ErrStreamFailure(), -6, "stream failure"},
      {tarnic::ErrShortWrite(), -7, "short write"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.err.message(), c.text);
    const auto* node = support::as<tarnic::Error>(c.err);
    ASSERT_NE(node, nullptr) << c.text;
    EXPECT_EQ(node->code(), c.code);
    EXPECT_TRUE(support::is(tarnic::errorFromCode(c.code), c.err)) << c.text;
    // Wrapped with context, the sentinel stays testable.
    EXPECT_TRUE(support::is(support::errorf("tarnic: set state: %w", c.err), c.err));
    // Sentinels are compared pairwise, so two that matched each other would be caught.
    for (const Case& other : cases) {
      if (&other != &c) {
        EXPECT_FALSE(support::is(c.err, other.err));
      }
    }
  }
  // 0 and -8 lie just outside the known range of -1 to -7. INT32_MIN has no positive counterpart,
  // so it would upset a lookup that negates the code.
  for (int32_t code : {0, -8, 1, INT32_MIN}) {
    support::Error e = tarnic::errorFromCode(code);
    EXPECT_EQ(e.message(), "unknown error") << code;
    EXPECT_EQ(support::as<tarnic::Error>(e)->code(), code);
  }
}

}  // namespace
