#include "tarnic/instances/class_registry.h"

#include <gtest/gtest.h>

#include <new>

#include "support/error.h"
#include "tarnic/format_layer/core_entries.h"
#include "test_plugins.h"
#include "tests/common/alloc_counter.h"

namespace {

using tarnictest::plugin;

std::string hex(const std::array<uint8_t, 16>& d) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : d) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::vector<std::string> registeredNames() {
  std::vector<std::string> names;
  if (const auto* list = tarnic::factoryClasses()) {
    for (const auto& c : *list) names.push_back(c.name);
  }
  return names;
}

TEST(ClassID, IsTheDigestWithVersionAndVariantBits) {
  // Pinned: saved host projects find the classes again by these ids.
  const struct {
    const char* id;
    const char* uid;
  } cases[] = {
      {"com.orvanelabs.corvel-line", "6013A048FF934877A5D2C82FA8E696CF"},
      {"com.orvanelabs.corvel-line.host-panel", "B5A388FA8368458FBC39F6A5AA2F0202"},
  };
  for (const auto& c : cases) {
    tarnic::Info info;
    info.ID = c.id;
    auto uid = info.UID();
    EXPECT_EQ(hex(uid), c.uid) << c.id;
    EXPECT_EQ(uid[6] >> 4, 4) << c.id;
    EXPECT_EQ(uid[8] & 0xC0, 0x80) << c.id;
  }
}

TEST(ClassID, EmptyIDFailsValidation) {
  tarnic::Info info;
  EXPECT_EQ(info.ValidateUID().message(), "plugin ID cannot be empty");
  info.ID = "x";
  EXPECT_FALSE(info.ValidateUID());
}

TEST(RegisterClasses, RejectsBadListsAndKeepsTheEarlierOne) {
  ASSERT_FALSE(tarnic::RegisterClasses(
      {plugin("com.test.first", "First"), plugin("com.test.second", "Second")}));
  const std::vector<std::string> earlier = {"First", "Second"};
  ASSERT_EQ(registeredNames(), earlier);

  const struct {
    const char* what;
    std::vector<std::shared_ptr<tarnic::Plugin>> plugins;
    const char* message;
  } cases[] = {
      {"empty", {}, "register classes: at least one plugin is required"},
      {"missing", {plugin("com.test.a"), nullptr}, "register class 1: plugin is nil"},
      {"empty id",
       {plugin("com.test.a"), plugin("")},
       "register class 1: plugin ID cannot be empty"},
      {"duplicate",
       {plugin("com.test.a"), plugin("com.test.b"), plugin("com.test.a")},
       "register class 2: duplicate class ID for \"com.test.a\""},
  };
  for (const auto& c : cases) {
    support::Error err = tarnic::RegisterClasses(c.plugins);
    EXPECT_EQ(err.message(), c.message) << c.what;
    EXPECT_EQ(registeredNames(), earlier) << c.what;
    EXPECT_EQ(tarnic::CoreCountClasses(), 2) << c.what;
  }
}

TEST(RegisterClasses, ValidationErrorStaysTestable) {
  support::Error err = tarnic::RegisterClasses({plugin("")});
  EXPECT_TRUE(support::is(err, tarnic::Info{}.ValidateUID()));
}

TEST(RegisterClasses, ReplacesTheListInOrder) {
  ASSERT_FALSE(tarnic::RegisterClasses({plugin("com.test.one", "One")}));
  ASSERT_FALSE(tarnic::RegisterClasses(
      {plugin("com.test.z", "Zed"), plugin("com.test.y", "Why"), plugin("com.test.x", "Ex")}));
  EXPECT_EQ(registeredNames(), (std::vector<std::string>{"Zed", "Why", "Ex"}));
  tarnic::Info z;
  z.ID = "com.test.z";
  EXPECT_EQ((*tarnic::factoryClasses())[0].cid, z.UID());
}

// Memory running out at any allocation of a registration leaves a readable
// list: the earlier one, or the new one when the failure came too late to
// matter. Many rounds, so the kept-lists store also fails while growing.
TEST(RegisterClasses, RunningOutOfMemoryNeverPublishesAFreedList) {
  ASSERT_FALSE(tarnic::RegisterClasses({plugin("com.test.start", "Start")}));
  std::vector<std::string> current = {"Start"};
  for (int round = 0; round < 20; ++round) {
    const std::string name = "Round " + std::to_string(round);
    const std::vector<std::shared_ptr<tarnic::Plugin>> plugins = {
        plugin("com.test.round." + std::to_string(round), name)};
    for (long k = 1;; ++k) {
      bool threw = false;
      alloctest::failAllocation(k);
      try {
        support::Error err = tarnic::RegisterClasses(plugins);
        EXPECT_FALSE(err) << err.message();
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      alloctest::failAllocation(0);
      if (!threw) break;
      ASSERT_EQ(registeredNames(), current) << "round " << round << ", allocation " << k;
    }
    current = {name};
    ASSERT_EQ(registeredNames(), current) << "round " << round;
  }
}

}  // namespace
