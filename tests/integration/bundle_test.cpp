// Loading every built bundle as a host does and holding its factory to the
// rules hosts rely on.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "host/module.h"
#include "tests/integration/bundles.h"
#include "vst3/component_interfaces.h"
#include "vst3/factory_interfaces.h"

namespace {

using GetFactoryFn = vst3::IPluginFactory* (*)();
using integration::BundleCase;

// Each test runs once per bundle, and GetParam() gives the directory, the library path and the
// expected vendor and classes.
class Bundle : public testing::TestWithParam<BundleCase> {
 protected:
  // Returns null when loading fails. EXPECT records the message but does not stop the test, so
  // callers have to assert the pointer before using it.
  std::unique_ptr<host::Module> load() {
    std::unique_ptr<host::Module> m;
    support::Error err = host::Module::Load(GetParam().dir, &m);
    EXPECT_FALSE(err) << err.message();
    return m;
  }
};

// The count after one more reference, then that reference dropped again.
uint32_t countOf(vst3::IPluginFactory* f) {
  // addRef returns the raised count, so one less is the count before this call: with a single
  // holder it returns 2 and c is 1. The answer is exact only while no other thread uses the
  // factory.
  uint32_t c = f->vtbl->addRef(f) - 1;
  f->vtbl->release(f);
  return c;
}

TEST_P(Bundle, ReportsTheVendorAndItsClasses) {
  const BundleCase& b = GetParam();
  auto m = load();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->factoryInfo().vendor, b.vendor);
  EXPECT_EQ(m->factoryInfo().url, b.url);
  EXPECT_EQ(m->factoryInfo().email, "");
  EXPECT_EQ(m->factoryInfo().flags, 16);

  // ASSERT, because the loop indexes the module's classes by the expected number.
  ASSERT_EQ(m->classes().size(), b.classes.size());
  for (size_t i = 0; i < b.classes.size(); ++i) {
    const host::ClassInfo& c = m->classes()[i];
    EXPECT_EQ(c.name, b.classes[i].name);
    EXPECT_EQ(host::cidHex(c.cid), b.classes[i].cidHex) << c.name;
    EXPECT_EQ(c.category, "Audio Module Class");
    EXPECT_EQ(c.cardinality, 0x7FFFFFFF);
    // These two lines check the bits where a random UUID carries its version and variant. A byte 6
    // of 0x4A gives 4, and a byte 8 of 0xB3 masks to 0x80.
    EXPECT_EQ(c.cid[6] >> 4, 4) << c.name;
    EXPECT_EQ(c.cid[8] & 0xC0, 0x80) << c.name;
  }
}

TEST_P(Bundle, FactoryIsOneObjectWithCountedReferences) {
  auto m = load();
  ASSERT_TRUE(m);
  auto getFactory = reinterpret_cast<GetFactoryFn>(m->symbol("GetPluginFactory"));
  ASSERT_NE(getFactory, nullptr);
  vst3::IPluginFactory* held = m->factory();
  // The module's own reference is the only one at this point, and the counts below build on it.
  ASSERT_EQ(countOf(held), 1u);

  // Each call to the entry point adds a reference that the caller must release, even though the
  // object is the same.
  vst3::IPluginFactory* again = getFactory();
  EXPECT_EQ(again, held);
  EXPECT_EQ(countOf(held), 2u);

  void* obj = nullptr;
  // A successful query adds a reference too: module, again and obj make 3, and the release below
  // brings it back to 2.
  ASSERT_EQ(held->vtbl->queryInterface(held, vst3::FUnknown_iid.bytes, &obj), 0);
  EXPECT_EQ(obj, held);
  EXPECT_EQ(countOf(held), 3u);
  held->vtbl->release(held);

  // The extended faces are the same object on the same count.
  for (const vst3::Iid& iid : {vst3::IPluginFactory2_iid, vst3::IPluginFactory3_iid}) {
    obj = nullptr;
    ASSERT_EQ(held->vtbl->queryInterface(held, iid.bytes, &obj), 0);
    EXPECT_EQ(obj, held);
    EXPECT_EQ(countOf(held), 3u);
    held->vtbl->release(held);
  }
  // Preset to a valid pointer, so the null check shows that the failed query cleared it.
  obj = held;
  EXPECT_EQ(held->vtbl->queryInterface(held, vst3::IComponent_iid.bytes, &obj), -1);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(countOf(held), 2u);
  // Leaves the module's reference alone, which the module still needs when it is destroyed.
  EXPECT_EQ(again->vtbl->release(again), 1u);
}

// Without host::Module, which holds a reference of its own.
TEST_P(Bundle, FactoryIsMadeAfreshOnceAllReferencesAreGone) {
  void* lib = dlopen(GetParam().library.c_str(), RTLD_LOCAL | RTLD_NOW);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(lib, "ModuleEntry"));
  auto exit = reinterpret_cast<bool (*)()>(dlsym(lib, "ModuleExit"));
  auto getFactory = reinterpret_cast<GetFactoryFn>(dlsym(lib, "GetPluginFactory"));
  ASSERT_TRUE(entry && exit && getFactory);
  // The order matters: ModuleEntry comes before the first factory call, ModuleExit after the last
  // release, and dlclose at the very end, since the factory's functions live in the library.
  ASSERT_TRUE(entry(lib));

  vst3::IPluginFactory* a = getFactory();
  vst3::IPluginFactory* b = getFactory();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(countOf(a), 2u);
  EXPECT_EQ(b->vtbl->release(b), 1u);
  // This was the last reference, so the next call to getFactory cannot return the old object.
  EXPECT_EQ(a->vtbl->release(a), 0u);

  vst3::IPluginFactory* c = getFactory();
  ASSERT_NE(c, nullptr);
  // The new object may land at the old address, so the pointers are not compared; a count of 1 and
  // a working countClasses are the evidence instead.
  EXPECT_EQ(countOf(c), 1u);
  EXPECT_EQ(c->vtbl->countClasses(c), int32_t(GetParam().classes.size()));
  EXPECT_EQ(c->vtbl->release(c), 0u);

  EXPECT_TRUE(exit());
  dlclose(lib);
}

TEST_P(Bundle, ConcurrentFirstCallsShareOneFactory) {
  void* lib = dlopen(GetParam().library.c_str(), RTLD_LOCAL | RTLD_NOW);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto getFactory = reinterpret_cast<GetFactoryFn>(dlsym(lib, "GetPluginFactory"));
  ASSERT_NE(getFactory, nullptr);

  // Every round begins without a factory, because the one before released all its references, so
  // creation is raced twenty times.
  for (int round = 0; round < 20; ++round) {
    constexpr int kThreads = 4;
    vst3::IPluginFactory* got[kThreads] = {};
    // Holds the threads in a spin until all have been created, so that their calls overlap as
    // closely as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      // i is captured by value because the loop changes it while the threads run; each thread
      // writes only its own element of got.
      threads.emplace_back([&, i] {
        while (!go.load()) {
        }
        got[i] = getFactory();
      });
    }
    go = true;
    for (auto& t : threads) t.join();
    for (int i = 1; i < kThreads; ++i) ASSERT_EQ(got[i], got[0]) << "round " << round;
    // One reference for each of the four calls, so none was lost in the race. The threads are
    // joined by now, which makes the count exact.
    ASSERT_EQ(countOf(got[0]), uint32_t(kThreads));
    for (int i = 0; i < kThreads; ++i) got[i]->vtbl->release(got[i]);
  }
  dlclose(lib);
}

TEST_P(Bundle, ClassInfoAndCreateInstanceRejectBadArguments) {
  auto m = load();
  ASSERT_TRUE(m);
  vst3::IPluginFactory* f = m->factory();
  int32_t count = f->vtbl->countClasses(f);
  ASSERT_EQ(count, int32_t(GetParam().classes.size()));

  vst3::PClassInfo info;
  // Filled with non-zero bytes, so the comparison below can tell a cleared record from one that
  // was not touched.
  std::memset(&info, 0xAA, sizeof info);
  // count is the first index past the end, since valid indexes run from 0 to count - 1.
  EXPECT_EQ(f->vtbl->getClassInfo(f, count, &info), 1);
  const vst3::PClassInfo zero{};
  EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0) << "record not all zero";
  EXPECT_EQ(f->vtbl->getClassInfo(f, 0, nullptr), 2);

  const uint8_t* cid = m->classes()[0].cid.data();
  const uint8_t* iid = vst3::IComponent_iid.bytes;
  // Any non-null address will do: it is set again before the later calls to show that each failure
  // stores null.
  void* obj = &info;
  EXPECT_EQ(f->vtbl->createInstance(f, cid, iid, nullptr), 2);
  EXPECT_EQ(f->vtbl->createInstance(f, nullptr, iid, &obj), 2);
  EXPECT_EQ(obj, nullptr);
  obj = &info;
  EXPECT_EQ(f->vtbl->createInstance(f, cid, nullptr, &obj), 2);
  EXPECT_EQ(obj, nullptr);

  // The bytes not listed are zero. Both pointers are valid here, so the refusal comes from the
  // class id and has its own result, -1 instead of 2.
  uint8_t unknown[16] = {0xDE, 0xAD};
  obj = &info;
  EXPECT_EQ(f->vtbl->createInstance(f, unknown, iid, &obj), -1);
  EXPECT_EQ(obj, nullptr);
}

}  // namespace

namespace {

TEST_P(Bundle, CreateInstanceAnswersWithTheRequestedFaceOrNothing) {
  auto m = load();
  ASSERT_TRUE(m);
  vst3::IPluginFactory* f = m->factory();
  for (const host::ClassInfo& c : m->classes()) {
    SCOPED_TRACE(c.name);
    for (const vst3::Iid& iid : {vst3::IComponent_iid, vst3::FUnknown_iid}) {
      void* obj = nullptr;
      ASSERT_EQ(f->vtbl->createInstance(f, c.cid.data(), iid.bytes, &obj), 0);
      ASSERT_NE(obj, nullptr);
      // The cast relies on every VST3 interface starting with the FUnknown slots, so release can
      // be called whichever face was asked for.
      auto* unknown = static_cast<vst3::FUnknown*>(obj);
      // Zero means that the caller held the only reference and the instance is gone.
      EXPECT_EQ(unknown->vtbl->release(unknown), 0u) << "the creation reference was kept";
    }
    // A face the component does not have: nothing, and no instance left over.
    void* obj = f;
    EXPECT_EQ(f->vtbl->createInstance(f, c.cid.data(), vst3::IPluginFactory_iid.bytes, &obj), -1);
    EXPECT_EQ(obj, nullptr);
  }
}

// Runs each TEST_P of this suite once for every entry of bundleCases(), with BundleName supplying
// the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Bundles, Bundle, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

}  // namespace
