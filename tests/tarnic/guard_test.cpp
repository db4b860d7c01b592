#include "tarnic/instances/guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/error.h"
#include "support/format.h"

namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The line, then at least one frame of the stack trace, then a newline.
void expectLogLine(const std::string& log, const std::string& operation, const std::string& value) {
  const std::string head = "tarnic: panic in " + operation + ": " + value + "\n";
  ASSERT_EQ(log.rfind(head, 0), 0u) << log;
  EXPECT_EQ(count(log, "tarnic: panic in"), 1u) << log;
  ASSERT_GT(log.size(), head.size() + 1) << "no stack trace: " << log;
  EXPECT_EQ(log.back(), '\n');
}

const support::Error& errBroken() {
  static const support::Error e = support::newError("tarnic: broken");
  return e;
}

TEST(Guard, TurnsAFatalErrorIntoTheEntryResult) {
  const struct {
    const char* what;
    std::function<void()> raise;
    const char* value;
  } cases[] = {
      {"std exception", [] { throw std::out_of_range("index 7 out of range"); },
       "index 7 out of range"},
      {"error value", [] { tarnic::panic(errBroken()); }, "tarnic: broken"},
      {"C string", [] { throw "plain text"; }, "plain text"},
      {"anything else", [] { throw 42; }, "unknown fatal error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);

    testing::internal::CaptureStderr();
    int32_t result = tarnic::recoverPanicResult("CoreSomething", [&]() -> int32_t {
      c.raise();
      return 0;
    });
    EXPECT_EQ(result, 1);
    expectLogLine(testing::internal::GetCapturedStderr(), "CoreSomething", c.value);

    testing::internal::CaptureStderr();
    int32_t count = tarnic::recoverPanic("CoreCountThings", [&]() -> int32_t {
      c.raise();
      return 5;
    });
    EXPECT_EQ(count, 0);
    expectLogLine(testing::internal::GetCapturedStderr(), "CoreCountThings", c.value);

    testing::internal::CaptureStderr();
    int32_t ok = tarnic::recoverPanic(
        "CoreAudioProcess",
        [&]() -> int32_t {
          c.raise();
          return 1;
        },
        0);
    EXPECT_EQ(ok, 0);
    expectLogLine(testing::internal::GetCapturedStderr(), "CoreAudioProcess", c.value);

    testing::internal::CaptureStderr();
    void* created = tarnic::recoverPanic("CoreCreateThing", [&]() -> void* {
      c.raise();
      return &result;
    });
    EXPECT_EQ(created, nullptr);
    expectLogLine(testing::internal::GetCapturedStderr(), "CoreCreateThing", c.value);

    testing::internal::CaptureStderr();
    tarnic::recoverPanic("CoreNoResult", [&] { c.raise(); });
    expectLogLine(testing::internal::GetCapturedStderr(), "CoreNoResult", c.value);
  }
}

TEST(Guard, PassesResultsThroughAndStaysQuiet) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(tarnic::recoverPanicResult("CoreA", [] { return int32_t(2); }), 2);
  EXPECT_EQ(tarnic::recoverPanic("CoreB", [] { return 0.25; }), 0.25);
  EXPECT_EQ(tarnic::recoverPanic(
                "CoreC", [] { return int32_t(7); }, int32_t(0)),
            7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Guard, PanicKeepsTheErrorTestable) {
  const support::Error wrapped = support::errorf("tarnic: context: %w", errBroken());
  try {
    tarnic::panic(wrapped);
    FAIL() << "panic returned";
  } catch (const tarnic::Panic& p) {
    EXPECT_TRUE(support::is(p.error(), errBroken()));
    EXPECT_STREQ(p.what(), "tarnic: context: tarnic: broken");
  }
}

}  // namespace
