// Reading a factory's class records: the extended record comes from the
// richest face that answers it, and a face that fails its record does not
// make the module unloadable.
#include "host/factory_info.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/utf16.h"

namespace {

// One class; which faces exist and which extended records succeed is
// chosen per case.
struct fakeFactory {
  // Must stay the first member: a pointer to this struct is passed off as an interface pointer,
  // whose first word is read as the function table.
  const vst3::IPluginFactory3Vtbl* vtbl;
  bool hasFace2, hasFace3, record2Works, recordWWorks;

  static fakeFactory* of(void* s) { return static_cast<fakeFactory*>(s); }
};

// The entries are positional and must follow the slot order of IPluginFactory3. The older factory
// interfaces are prefixes of that order, so one table can serve all three faces.
const vst3::IPluginFactory3Vtbl kVtbl = {
    [](void* s, const uint8_t* iid, void** obj) -> vst3::tresult {
      fakeFactory* f = fakeFactory::of(s);
      // A face that is switched off is refused here even though its slots are filled. The
      // reference counts below are constants, because the test owns the object on its stack.
      const bool yes = (vst3::iidEqual(iid, vst3::IPluginFactory2_iid) && f->hasFace2) ||
                       (vst3::iidEqual(iid, vst3::IPluginFactory3_iid) && f->hasFace3);
      *obj = yes ? s : nullptr;
      return yes ? vst3::kResultOk : vst3::kNoInterface;
    },
    [](void*) -> uint32_t { return 1; },
    [](void*) -> uint32_t { return 1; },
    [](void*, vst3::PFactoryInfo*) -> vst3::tresult { return vst3::kResultOk; },
    [](void*) -> int32_t { return 1; },
    [](void*, int32_t, vst3::PClassInfo* info) -> vst3::tresult {
      std::strcpy(info->name, "Plain");
      return vst3::kResultOk;
    },
    [](void*, const uint8_t*, const uint8_t*, void**) -> vst3::tresult {
      return vst3::kNotImplemented;
    },
    [](void* s, int32_t, vst3::PClassInfo2* info) -> vst3::tresult {
      // Fails without touching the record, so nothing from this face may end up in the result.
      if (!fakeFactory::of(s)->record2Works) return vst3::kResultFalse;
      std::strcpy(info->subCategories, "Fx|Eight");
      std::strcpy(info->version, "2");
      return vst3::kResultOk;
    },
    [](void* s, int32_t, vst3::PClassInfoW* info) -> vst3::tresult {
      if (!fakeFactory::of(s)->recordWWorks) return vst3::kResultFalse;
      std::strcpy(info->subCategories, "Fx|Wide");
      // In this record the version is UTF-16 with room for 64 units, while the sub-categories stay
      // 8-bit.
      support::putUTF16(info->version, 64, "3");
      return vst3::kResultOk;
    },
    [](void*, vst3::FUnknown*) -> vst3::tresult { return vst3::kResultOk; },
};

TEST(ReadClasses, ExtendedRecordFromTheRichestFaceThatAnswers) {
  const struct {
    const char* what;
    fakeFactory factory;
    // The face the extended record is expected from: 3, 2, or 0 when neither supplied one. The
    // plain factory's records would succeed, yet the answer is 0 because it offers no face to
    // reach them through.
    int from;
    const char* subCategories;
  } cases[] = {
      {"plain factory", {&kVtbl, false, false, true, true}, 0, ""},
      {"IPluginFactory2", {&kVtbl, true, false, true, true}, 2, "Fx|Eight"},
      {"IPluginFactory3", {&kVtbl, true, true, true, true}, 3, "Fx|Wide"},
      {"Unicode record fails", {&kVtbl, true, true, true, false}, 2, "Fx|Eight"},
      {"both records fail", {&kVtbl, true, true, false, false}, 0, ""},
  };
  for (const auto& c : cases) {
    // A mutable copy, since the factory is passed as a non-const interface pointer.
    fakeFactory f = c.factory;
    std::vector<host::ClassInfo> classes;
    support::Error err = host::readClasses(reinterpret_cast<vst3::IPluginFactory*>(&f), &classes);
    // Holds for the last case too: with both extended records failing, the class is still listed
    // under its basic name.
    ASSERT_FALSE(err) << c.what << ": " << err.message();
    ASSERT_EQ(classes.size(), 1u) << c.what;
    EXPECT_EQ(classes[0].name, "Plain") << c.what;
    EXPECT_EQ(classes[0].extendedFrom, c.from) << c.what;
    EXPECT_EQ(classes[0].subCategories, c.subCategories) << c.what;
    // The two records carry different versions, so a result mixed from both faces would be
    // noticed.
    EXPECT_EQ(classes[0].version, c.from == 3 ? "3" : c.from == 2 ? "2" : "") << c.what;
  }
}

}  // namespace
