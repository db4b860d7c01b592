// Session: a call out that ends the owner's session, or ends it and begins
// the next, is reported; its result comes back either way.
#include "editorkit/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(SessionTest, ACallReportsWhetherItsSessionOutlivedIt) {
  struct Case {
    const char* name;
    std::function<void(editorkit::Sessions&)> inside;
    bool same;
  } cases[] = {
      {"nothing", [](editorkit::Sessions&) {}, true},
      {"ended", [](editorkit::Sessions& s) { s.Next(); }, false},
      // A detach and a new attach inside one call: attached again, but not
      // in the session the caller began in.
      {"ended and begun again",
       [](editorkit::Sessions& s) {
         s.Next();
         s.Next();
       },
       false},
  };
  for (const Case& c : cases) {
    editorkit::Sessions sessions;
    const editorkit::Session s = sessions.Next();
    EXPECT_EQ(s.Call([&] { c.inside(sessions); }), c.same) << c.name;
    const auto outcome = s.Call([&] {
      c.inside(sessions);
      return std::string("result");
    });
    EXPECT_EQ(outcome.Same, c.same) << c.name;
    EXPECT_EQ(outcome.Result, "result") << c.name;  // kept even when the session ended
    EXPECT_EQ(s.Current(), c.same) << c.name;
  }
}

TEST(SessionTest, AnEndedSessionStaysEnded) {
  editorkit::Sessions sessions;
  const editorkit::Session first = sessions.Current();
  const editorkit::Session second = sessions.Next();
  EXPECT_FALSE(first.Current());
  EXPECT_TRUE(second.Current());
  EXPECT_FALSE(first.Call([] {}));
  sessions.Next();
  EXPECT_FALSE(second.Current());
}

}  // namespace
