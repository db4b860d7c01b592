// Contents/Resources/moduleinfo.json of every built bundle says exactly what
// its loaded factory says, with no key a host would refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/factory_info.h"
#include "host/module.h"
#include "tests/integration/bundles.h"
#include "tests/integration/json_reader.h"
#include "tools/moduleinfo/json_text.h"
#include "vst3/factory_interfaces.h"

namespace {

using integration::Json;
using Keys = std::vector<std::string>;

// Uses non-fatal checks because gtest's fatal ones need a function returning void. A missing file
// reads as empty text, fails to parse and comes back as a Null node, which the caller must check
// for.
Json readModuleInfo(const std::string& bundle) {
  const std::string path = bundle + "/Contents/Resources/moduleinfo.json";
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json json;
  std::string error;
  EXPECT_TRUE(integration::parseJson(text, json, error)) << path << ": " << error;
  return json;
}

// Accepts null so that lookups can be passed in directly. The placeholder makes the caller's
// comparison fail with readable text instead of dereferencing null.
std::string str(const Json* j) {
  EXPECT_NE(j, nullptr);
  if (!j) return "<missing>";
  EXPECT_EQ(j->kind, Json::Kind::String);
  return j->text;
}

class ModuleInfo : public testing::TestWithParam<integration::BundleCase> {};

// Walks the file and the loaded factory side by side, comparing texts, flags and class records.
// The factory's answers are the reference, not the table of expected values; only the name is
// compared with the bundle's stem.
TEST_P(ModuleInfo, SaysWhatTheFactorySays) {
  const integration::BundleCase& b = GetParam();
  const Json info = readModuleInfo(b.dir);
  ASSERT_EQ(info.kind, Json::Kind::Object);
  // Compares order as well as content, so an added, missing or moved key fails.
  EXPECT_EQ(info.keys(), (Keys{"Name", "Version", "Factory Info", "Classes"}));

  std::unique_ptr<host::Module> module;
  support::Error err = host::Module::Load(b.dir, &module);
  ASSERT_FALSE(err) << err.message();
  vst3::IPluginFactory* f = module->factory();
  void* obj = nullptr;
  // The second factory interface is needed because the plain class record lacks the vendor,
  // version and sub-categories that the file lists.
  ASSERT_EQ(f->vtbl->queryInterface(f, vst3::IPluginFactory2_iid.bytes, &obj), 0);
  auto* f2 = static_cast<vst3::IPluginFactory2*>(obj);

  EXPECT_EQ(str(info.get("Name")), b.stem);

  vst3::PFactoryInfo fi{};
  ASSERT_EQ(f->vtbl->getFactoryInfo(f, &fi), 0);
  const Json* factory = info.get("Factory Info");
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->keys(), (Keys{"Vendor", "URL", "E-Mail", "Flags"}));
  EXPECT_EQ(str(factory->get("Vendor")), host::fieldText(fi.vendor, sizeof fi.vendor));
  EXPECT_EQ(str(factory->get("URL")), host::fieldText(fi.url, sizeof fi.url));
  EXPECT_EQ(str(factory->get("E-Mail")), host::fieldText(fi.email, sizeof fi.email));
  const Json* flags = factory->get("Flags");
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->keys(), (Keys{"Unicode", "Classes Discardable", "Component Non Discardable"}));
  // Pairs each JSON key with the bit it reports. With flags of 0x10, which is Unicode alone, the
  // first must be true and the other two false.
  const struct {
    const char* key;
    int32_t bit;
  } bits[] = {{"Unicode", vst3::PFactoryInfo::kUnicode},
              {"Classes Discardable", vst3::PFactoryInfo::kClassesDiscardable},
              {"Component Non Discardable", vst3::PFactoryInfo::kComponentNonDiscardable}};
  for (const auto& bit : bits) {
    const Json* v = flags->get(bit.key);
    ASSERT_NE(v, nullptr) << bit.key;
    EXPECT_EQ(v->kind, Json::Kind::Bool) << bit.key;
    EXPECT_EQ(v->boolean, (fi.flags & bit.bit) != 0) << bit.key;
  }

  const Json* classes = info.get("Classes");
  ASSERT_NE(classes, nullptr);
  ASSERT_EQ(classes->kind, Json::Kind::Array);
  // The counts must agree before the loop, which uses one index for the JSON array and the
  // factory.
  ASSERT_EQ(int32_t(classes->items.size()), f->vtbl->countClasses(f));
  for (int32_t i = 0; i < int32_t(classes->items.size()); ++i) {
    const Json& c = classes->items[size_t(i)];
    vst3::PClassInfo2 ci{};
    ASSERT_EQ(f2->vtbl->getClassInfo2(f2, i, &ci), 0);
    const std::string name = host::fieldText(ci.name, sizeof ci.name);
    SCOPED_TRACE(name);
    EXPECT_EQ(c.keys(), (Keys{"CID", "Category", "Name", "Vendor", "Version", "SDKVersion",
                              "Sub Categories", "Class Flags", "Cardinality"}));
    // The id is copied out of the record's raw field because cidHex is given a std::array.
    std::array<uint8_t, 16> cid;
    std::memcpy(cid.data(), ci.cid, 16);
    EXPECT_EQ(str(c.get("CID")), host::cidHex(cid));
    EXPECT_EQ(str(c.get("Category")), host::fieldText(ci.category, sizeof ci.category));
    EXPECT_EQ(str(c.get("Name")), name);
    EXPECT_EQ(str(c.get("Vendor")), host::fieldText(ci.vendor, sizeof ci.vendor));
    EXPECT_EQ(str(c.get("Version")), host::fieldText(ci.version, sizeof ci.version));
    EXPECT_EQ(str(c.get("SDKVersion")), host::fieldText(ci.sdkVersion, sizeof ci.sdkVersion));
    std::string joined;
    const Json* sub = c.get("Sub Categories");
    ASSERT_NE(sub, nullptr);
    // Rebuilds the factory's single string from the JSON array: "Fx" and "Delay" become
    // "Fx|Delay". The separator is left out while joined is empty, so the first item gets none.
    for (const Json& item : sub->items) joined += (joined.empty() ? "" : "|") + item.text;
    EXPECT_EQ(joined, host::fieldText(ci.subCategories, sizeof ci.subCategories));
    ASSERT_NE(c.get("Class Flags"), nullptr);
    // Compares the number as written, not its value, so the file must use plain decimal digits:
    // 2147483647 in exponent form would fail.
    EXPECT_EQ(c.get("Class Flags")->text, std::to_string(ci.classFlags));
    ASSERT_NE(c.get("Cardinality"), nullptr);
    EXPECT_EQ(c.get("Cardinality")->text, std::to_string(ci.cardinality));
    // The file's top-level version has to be that of the first class.
    if (i == 0) {
      EXPECT_EQ(str(info.get("Version")), host::fieldText(ci.version, sizeof ci.version));
    }
  }
  // Done while module is still in scope, because release runs code in the loaded library.
  f2->vtbl->release(f2);
}

INSTANTIATE_TEST_SUITE_P(Bundles, ModuleInfo, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

// Sends strings through JsonWriter and back through parseJson, so an escape that either side
// handles differently shows up as a changed string. No bundle is loaded.
TEST(ModuleInfoText, StringsWithQuotesAndControlsReadBack) {
  // The samples cover quotes, backslashes, escapes with a short form, a control character without
  // one, and a two-byte UTF-8 character.
  const std::string tricky[] = {
      "plain",      "say \"hi\"", "back\\slash", "tab\there\nnew line", std::string("bell\x07", 5),
      "caf\xC3\xA9"};
  moduleinfo::JsonWriter w;
  w.beginObject();
  w.beginArray("items");
  for (const std::string& t : tricky) w.string({}, t);
  w.endArray();
  // An object without members makes the writer close one with nothing in it, a case the items
  // array does not reach.
  w.beginObject("empty");
  w.endObject();
  w.endObject();
  Json json;
  std::string error;
  ASSERT_TRUE(integration::parseJson(w.text(), json, error)) << error << "\n" << w.text();
  const Json* items = json.get("items");
  ASSERT_NE(items, nullptr);
  // Fatal, because the loop below indexes the parsed items by the size of the sample array.
  ASSERT_EQ(items->items.size(), std::size(tricky));
  for (size_t i = 0; i < std::size(tricky); ++i) EXPECT_EQ(items->items[i].text, tricky[i]);
  ASSERT_NE(json.get("empty"), nullptr);
  EXPECT_EQ(json.get("empty")->kind, Json::Kind::Object);
}

}  // namespace
