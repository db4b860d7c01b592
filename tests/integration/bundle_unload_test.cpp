// Loading and unloading the bundle again and again, as hosts and plug-in
// scanners do: each cycle must give back what it took, leave no thread
// behind and really unmap the module.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <memory>

#include "host/module.h"
#include "vst3/component_interfaces.h"
#include "vst3/factory_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace {

int threadCount() {
  DIR* d = opendir("/proc/self/task");
  if (d == nullptr) return -1;
  int n = 0;
  while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
  closedir(d);
  return n;
}

// One visit: load, an instance taken as far as processing, release, unload.
void visit() {
  std::unique_ptr<host::Module> m;
  support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &m);
  ASSERT_FALSE(err) << err.message();
  vst3::IPluginFactory* f = m->factory();
  void* obj = nullptr;
  ASSERT_EQ(
      f->vtbl->createInstance(f, m->classes().at(0).cid.data(), vst3::IComponent_iid.bytes, &obj),
      0);
  auto* comp = static_cast<vst3::IComponent*>(obj);
  ASSERT_EQ(comp->vtbl->initialize(comp, nullptr), 0);
  ASSERT_EQ(comp->vtbl->queryInterface(comp, vst3::IAudioProcessor_iid.bytes, &obj), 0);
  auto* audio = static_cast<vst3::IAudioProcessor*>(obj);
  vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample32, 256, 48000};
  EXPECT_EQ(audio->vtbl->setupProcessing(audio, &setup), 0);
  EXPECT_EQ(comp->vtbl->setActive(comp, 1), 0);
  EXPECT_EQ(comp->vtbl->setActive(comp, 0), 0);
  EXPECT_EQ(comp->vtbl->terminate(comp), 0);
  audio->vtbl->release(audio);
  comp->vtbl->release(comp);
  m.reset();
  void* still = dlopen(CORVEL_BUNDLE_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
  if (still != nullptr) dlclose(still);
  ASSERT_EQ(still, nullptr) << "the module stayed mapped after dlclose";
}

// The fault this guards against: the C++ runtime linked into the module
// allocated its emergency exception pool (72,704 bytes) at every load and
// never freed it, so a scanner's thousand visits cost 74 MB.
TEST(Unload, EveryCycleGivesBackItsMemoryAndLeavesNoThread) {
  // The loader's and the allocator's first-time costs are not the module's.
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(visit());
  const int threads = threadCount();
  const size_t heap = mallinfo2().uordblks;
  constexpr int kCycles = 100;
  for (int i = 0; i < kCycles; ++i) {
    ASSERT_NO_FATAL_FAILURE(visit()) << "cycle " << i;
    ASSERT_EQ(threadCount(), threads) << "cycle " << i;
  }
  const size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, heap + kCycles * 512) << "grew by " << (after - heap) << " bytes";
}

}  // namespace
