// IPluginFactory2 and IPluginFactory3 of every built bundle: the extended
// records say what the plain one says, plus sub-categories, vendor, version
// and the framework's SDK text, in both encodings.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "host/factory_info.h"
#include "host/host_application.h"
#include "host/module.h"
#include "tests/integration/bundles.h"

namespace {

using integration::BundleCase;

// Loads the bundle afresh for each test and holds one reference to its extended factory. TearDown
// releases that reference before module_ is destroyed, because release runs code inside the loaded
// library.
class ExtendedFactory : public testing::TestWithParam<BundleCase> {
 protected:
  void SetUp() override {
    support::Error err = host::Module::Load(GetParam().dir, &module_);
    ASSERT_FALSE(err) << err.message();
    vst3::IPluginFactory* f = module_->factory();
    void* obj = nullptr;
    ASSERT_EQ(f->vtbl->queryInterface(f, vst3::IPluginFactory3_iid.bytes, &obj), 0);
    f3_ = static_cast<vst3::IPluginFactory3*>(obj);
  }
  void TearDown() override {
    // TearDown runs even when an assertion in SetUp failed, and f3_ is then still null.
    if (f3_) f3_->vtbl->release(f3_);
  }

  std::unique_ptr<host::Module> module_;
  vst3::IPluginFactory3* f3_ = nullptr;
};

TEST_P(ExtendedFactory, RecordsAgreeWithThePlainOne) {
  const BundleCase& b = GetParam();
  // Checked fatally first, because the loop uses one index for both the factory and the expected
  // list.
  ASSERT_EQ(f3_->vtbl->countClasses(f3_), int32_t(b.classes.size()));
  for (int32_t i = 0; i < int32_t(b.classes.size()); ++i) {
    SCOPED_TRACE(b.classes[size_t(i)].name);
    vst3::PClassInfo plain{};
    ASSERT_EQ(f3_->vtbl->getClassInfo(f3_, i, &plain), 0);
    vst3::PClassInfo2 two;
    // The nonzero fill exposes bytes the factory leaves unwritten: they would fail the comparison
    // with the plain record or the zero check at the end.
    std::memset(&two, 0xAA, sizeof two);
    ASSERT_EQ(f3_->vtbl->getClassInfo2(f3_, i, &two), 0);
    vst3::PClassInfoW w;
    std::memset(&w, 0xAA, sizeof w);
    ASSERT_EQ(f3_->vtbl->getClassInfoUnicode(f3_, i, &w), 0);

    // The plain record is the head of the 8-bit one.
    EXPECT_EQ(std::memcmp(&plain, &two, sizeof plain), 0);
    // The wide record is compared field by field, since its 16-bit name gives it a different
    // layout from the 8-bit records.
    EXPECT_EQ(std::memcmp(w.cid, plain.cid, 16), 0);
    EXPECT_EQ(w.cardinality, plain.cardinality);
    EXPECT_EQ(std::memcmp(w.category, plain.category, sizeof w.category), 0);
    // std::size counts characters of the wide array, where sizeof would count bytes and run past
    // its end.
    EXPECT_EQ(host::fieldText(w.name, std::size(w.name)),
              host::fieldText(plain.name, sizeof plain.name));

    EXPECT_EQ(two.classFlags, 0u);
    EXPECT_EQ(w.classFlags, 0u);
    // Each row gives one text as read from both encodings, and the value both must equal.
    const struct {
      const char* what;
      std::string eight, unicode, want;
    } texts[] = {
        {"sub-categories", host::fieldText(two.subCategories, sizeof two.subCategories),
         host::fieldText(w.subCategories, sizeof w.subCategories),
         b.classes[size_t(i)].subCategories},
        {"vendor", host::fieldText(two.vendor, sizeof two.vendor),
         host::fieldText(w.vendor, std::size(w.vendor)), b.vendor},
        {"version", host::fieldText(two.version, sizeof two.version),
         host::fieldText(w.version, std::size(w.version)), b.version},
        {"SDK version", host::fieldText(two.sdkVersion, sizeof two.sdkVersion),
         host::fieldText(w.sdkVersion, std::size(w.sdkVersion)), "Tarnic 1.0.0"},
    };
    for (const auto& t : texts) {
      EXPECT_EQ(t.eight, t.want) << t.what;
      EXPECT_EQ(t.unicode, t.want) << t.what;
    }
    // Zero-filled after the text, in the 8-bit record as hosts compare it.
    const size_t used = std::strlen(two.sdkVersion);
    // "Tarnic 1.0.0" takes 12 bytes, so every byte from index 12 to the end of the field must be
    // zero. The assertion is fatal, so one stray byte is reported rather than a long run of them.
    for (size_t k = used; k < sizeof two.sdkVersion; ++k) ASSERT_EQ(two.sdkVersion[k], 0) << k;
  }
}

// Covers the two kinds of bad argument, which must give different results: 1 for an index out of
// range and 2 for a null record.
TEST_P(ExtendedFactory, OutOfRangeAndNullRecords) {
  const int32_t count = f3_->vtbl->countClasses(f3_);
  // These are the nearest invalid indexes on either side; for a bundle with two classes they are
  // -1 and 2.
  for (int32_t index : {-1, count}) {
    vst3::PClassInfo2 two;
    // Starting from nonzero bytes, an all-zero record afterwards proves that the failing call
    // cleared it.
    std::memset(&two, 0xAA, sizeof two);
    EXPECT_EQ(f3_->vtbl->getClassInfo2(f3_, index, &two), 1) << index;
    const vst3::PClassInfo2 zero2{};
    EXPECT_EQ(std::memcmp(&two, &zero2, sizeof two), 0) << index;
    vst3::PClassInfoW w;
    std::memset(&w, 0xAA, sizeof w);
    EXPECT_EQ(f3_->vtbl->getClassInfoUnicode(f3_, index, &w), 1) << index;
    const vst3::PClassInfoW zeroW{};
    EXPECT_EQ(std::memcmp(&w, &zeroW, sizeof w), 0) << index;
  }
  // Index 0 is valid, so the null pointer is the only thing wrong with the call.
  EXPECT_EQ(f3_->vtbl->getClassInfo2(f3_, 0, nullptr), 2);
  EXPECT_EQ(f3_->vtbl->getClassInfoUnicode(f3_, 0, nullptr), 2);
}

// An unchanged count shows that any reference taken during the call was given back. Null must be
// accepted too, as a host may clear its context that way.
TEST_P(ExtendedFactory, HostContextIsAcceptedAndNotKept) {
  host::ObjectRef<host::HostApplication> app = host::HostApplication::create();
  const uint32_t before = app->refCount();
  EXPECT_EQ(f3_->vtbl->setHostContext(f3_, app->unknown()), 0);
  EXPECT_EQ(app->refCount(), before);
  EXPECT_EQ(f3_->vtbl->setHostContext(f3_, nullptr), 0);
}

// Reads the class list kept by host::Module instead of calling f3_, so this covers the host
// library's own conversion of the records.
TEST_P(ExtendedFactory, HostLibraryReadsTheUnicodeRecord) {
  const BundleCase& b = GetParam();
  ASSERT_EQ(module_->classes().size(), b.classes.size());
  for (size_t i = 0; i < b.classes.size(); ++i) {
    const host::ClassInfo& c = module_->classes()[i];
    EXPECT_EQ(c.extendedFrom, 3);
    EXPECT_EQ(c.subCategories, b.classes[i].subCategories);
    EXPECT_EQ(c.vendor, b.vendor);
    EXPECT_EQ(c.version, b.version);
    EXPECT_EQ(c.sdkVersion, "Tarnic 1.0.0");
  }
}

INSTANTIATE_TEST_SUITE_P(Bundles, ExtendedFactory, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

}  // namespace
