// The core entries behind the factory object.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "test_plugins.h"
#include "vst3/factory_interfaces.h"

namespace {

using tarnictest::plugin;
using tarnictest::StubPlugin;

struct factoryRecord {
  char vendor[64];
  char url[256];
  char email[128];
  int32_t flags;
};

// Every byte after the text must be zero: hosts read the fields as C strings
// and may compare whole records.
void expectField(const char* field, size_t n, const std::string& text, const char* what) {
  ASSERT_LT(text.size(), n) << what;
  EXPECT_EQ(std::string(field, text.size()), text) << what;
  for (size_t i = text.size(); i < n; ++i) {
    ASSERT_EQ(field[i], 0) << what << " byte " << i;
  }
}

TEST(CoreGetFactoryInfo, CutsLongFieldsWithoutSplittingCharacters) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  const struct {
    const char* what;
    std::string vendor;
    std::string written;
  } cases[] = {
      {"fits", "Orvane Labs", "Orvane Labs"},
      {"63 bytes fit exactly", std::string(63, 'v'), std::string(63, 'v')},
      {"70 ASCII bytes", std::string(70, 'v'), std::string(63, 'v')},
      {"character across the cut", std::string(62, 'v') + euro, std::string(62, 'v')},
      {"character ending past the cut", std::string(61, 'v') + euro + "tail", std::string(61, 'v')},
      {"character ending at the cut", std::string(60, 'v') + euro + "tail",
       std::string(60, 'v') + euro},
  };
  for (const auto& c : cases) {
    tarnic::SetFactoryInfo({c.vendor, "https://example.test", ""});
    factoryRecord r;
    std::memset(&r, 0xAA, sizeof r);
    tarnic::CoreGetFactoryInfo(r.vendor, r.url, r.email, &r.flags);
    expectField(r.vendor, sizeof r.vendor, c.written, c.what);
    expectField(r.url, sizeof r.url, "https://example.test", c.what);
    expectField(r.email, sizeof r.email, "", c.what);
    EXPECT_EQ(r.flags, 16) << c.what;
  }
}

TEST(CoreGetFactoryInfo, SkipsNullBuffers) {
  tarnic::SetFactoryInfo({"Vendor", "https://example.test", "a@example.test"});
  char email[128];
  tarnic::CoreGetFactoryInfo(nullptr, nullptr, email, nullptr);
  EXPECT_STREQ(email, "a@example.test");
}

TEST(CoreGetClassInfo, ReportsEachClassAndRejectsOutOfRange) {
  const std::string longName(70, 'n');
  ASSERT_FALSE(tarnic::RegisterClasses(
      {plugin("com.test.main", "Main"), plugin("com.test.long", longName)}));
  ASSERT_EQ(tarnic::CoreCountClasses(), 2);

  const struct {
    int32_t index;
    const char* id;
    std::string name;
  } cases[] = {{0, "com.test.main", "Main"}, {1, "com.test.long", std::string(63, 'n')}};
  for (const auto& c : cases) {
    uint8_t cid[16];
    int32_t cardinality = 0;
    char category[32], name[64];
    std::memset(category, 0xAA, sizeof category);
    std::memset(name, 0xAA, sizeof name);
    ASSERT_EQ(tarnic::CoreGetClassInfo(c.index, cid, &cardinality, category, name), 0);
    tarnic::Info info;
    info.ID = c.id;
    EXPECT_EQ(std::memcmp(cid, info.UID().data(), 16), 0) << c.index;
    EXPECT_EQ(cardinality, 0x7FFFFFFF);
    expectField(category, sizeof category, "Audio Module Class", "category");
    expectField(name, sizeof name, c.name, "name");
  }

  for (int32_t index : {-1, 2, 1000}) {
    uint8_t cid[16] = {};
    int32_t cardinality = 0;
    char category[32] = {}, name[64] = {};
    EXPECT_EQ(tarnic::CoreGetClassInfo(index, cid, &cardinality, category, name), 1) << index;
    EXPECT_EQ(cardinality, 0) << index;
  }
}

TEST(CoreCreateInstance, FindsTheClassByIDAndAsksItsPlugin) {
  auto a = std::make_shared<StubPlugin>("com.test.a", "A");
  auto b = std::make_shared<StubPlugin>("com.test.b", "B");
  ASSERT_FALSE(tarnic::RegisterClasses({a, b}));
  tarnic::Info info;
  info.ID = "com.test.b";
  const auto cid = info.UID();

  EXPECT_EQ(tarnic::CoreCreateInstance(nullptr), nullptr);
  uint8_t unknown[16] = {1, 2, 3};
  EXPECT_EQ(tarnic::CoreCreateInstance(unknown), nullptr);
  EXPECT_EQ(a->created + b->created, 0);

  // The stub builds no processor, so no instance comes of it.
  EXPECT_EQ(tarnic::CoreCreateInstance(cid.data()), nullptr);
  EXPECT_EQ(a->created, 0);
  EXPECT_EQ(b->created, 1);
}

TEST(CoreCreateInstance, FatalErrorIsLoggedAndTheNextCallWorks) {
  auto p = std::make_shared<StubPlugin>("com.test.boom", "Boom");
  ASSERT_FALSE(tarnic::RegisterClasses({p}));
  tarnic::Info info;
  info.ID = "com.test.boom";
  const auto cid = info.UID();

  p->onCreate = [] { throw std::runtime_error("processor exploded"); };
  testing::internal::CaptureStderr();
  EXPECT_EQ(tarnic::CoreCreateInstance(cid.data()), nullptr);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.rfind("tarnic: panic in CoreCreateInstance: processor exploded\n", 0), 0) << log;

  p->onCreate = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_EQ(tarnic::CoreCreateInstance(cid.data()), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(p->created, 2);
}

}  // namespace

namespace {

class InfoPlugin : public tarnic::Plugin {
 public:
  explicit InfoPlugin(tarnic::Info info) : info_(std::move(info)) {}
  tarnic::Info GetInfo() const override { return info_; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override { return nullptr; }

 private:
  tarnic::Info info_;
};

std::string unicodeText(const char16_t* field, size_t n) {
  size_t len = 0;
  while (len < n && field[len] != 0) ++len;
  return std::string(field, field + len);  // ASCII only in these cases
}

TEST(CoreGetClassInfo2, ExtendedTextsWithFallbacksInBothRecords) {
  tarnic::SetFactoryInfo({"Factory Vendor", "https://example.test", ""});
  const std::string longName(70, 'n');
  ASSERT_FALSE(tarnic::RegisterClasses({
      std::make_shared<InfoPlugin>(tarnic::Info{.ID = "com.test.full",
                                                .Name = "Full",
                                                .Version = "2.1.0",
                                                .Vendor = "Class Vendor",
                                                .Category = "Fx",
                                                .SubCategories = "Fx|Delay"}),
      std::make_shared<InfoPlugin>(
          tarnic::Info{.ID = "com.test.bare", .Name = longName, .Category = "Instrument"}),
  }));
  const struct {
    int32_t index;
    std::string name, subCategories, vendor, version;
  } cases[] = {
      {0, "Full", "Fx|Delay", "Class Vendor", "2.1.0"},
      // No sub-categories: the category; no vendor: the factory's.
      {1, std::string(63, 'n'), "Instrument", "Factory Vendor", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    uint8_t cid[16];
    int32_t cardinality = 0;
    char category[32], name[64];
    ASSERT_EQ(tarnic::CoreGetClassInfo(c.index, cid, &cardinality, category, name), 0);

    vst3::PClassInfo2 info{};
    ASSERT_EQ(tarnic::CoreGetClassInfo2(c.index, &info), 0);
    EXPECT_EQ(std::memcmp(info.cid, cid, 16), 0);
    EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
    expectField(info.category, sizeof info.category, "Audio Module Class", "category");
    expectField(info.name, sizeof info.name, c.name, "name");
    EXPECT_EQ(info.classFlags, 0u);
    expectField(info.subCategories, sizeof info.subCategories, c.subCategories, "sub-categories");
    expectField(info.vendor, sizeof info.vendor, c.vendor, "vendor");
    expectField(info.version, sizeof info.version, c.version, "version");
    expectField(info.sdkVersion, sizeof info.sdkVersion, "Tarnic 1.0.0", "SDK version");

    vst3::PClassInfoW w{};
    ASSERT_EQ(tarnic::CoreGetClassInfoUnicode(c.index, &w), 0);
    EXPECT_EQ(std::memcmp(w.cid, cid, 16), 0);
    EXPECT_EQ(w.cardinality, 0x7FFFFFFF);
    expectField(w.category, sizeof w.category, "Audio Module Class", "category");
    EXPECT_EQ(unicodeText(w.name, std::size(w.name)), c.name);
    expectField(w.subCategories, sizeof w.subCategories, c.subCategories, "sub-categories");
    EXPECT_EQ(unicodeText(w.vendor, std::size(w.vendor)), c.vendor);
    EXPECT_EQ(unicodeText(w.version, std::size(w.version)), c.version);
    EXPECT_EQ(unicodeText(w.sdkVersion, std::size(w.sdkVersion)), "Tarnic 1.0.0");
  }
  for (int32_t index : {-1, 2}) {
    vst3::PClassInfo2 info{};
    vst3::PClassInfoW w{};
    EXPECT_EQ(tarnic::CoreGetClassInfo2(index, &info), 1) << index;
    EXPECT_EQ(tarnic::CoreGetClassInfoUnicode(index, &w), 1) << index;
    EXPECT_EQ(info.cardinality, 0);
    EXPECT_EQ(w.cardinality, 0);
  }
  EXPECT_EQ(tarnic::CoreGetClassInfo2(0, nullptr), 1);
  EXPECT_EQ(tarnic::CoreGetClassInfoUnicode(0, nullptr), 1);
}

}  // namespace
