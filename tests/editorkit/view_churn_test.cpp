// A host that opens and closes the editor all day: every session's X
// connection, window and timer go away with it, and memory stays flat.
#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tarnic/view/view_handles.h"
#include "tests/editorkit/abi_host.h"

namespace kittest {
namespace {

struct descriptors {
  int all = 0;
  int sockets = 0;
};

descriptors openDescriptors() {
  descriptors d;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return d;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    ++d.all;
    char target[64] = {};
    const std::string path = std::string("/proc/self/fd/") + e->d_name;
    if (readlink(path.c_str(), target, sizeof target - 1) > 0 &&
        std::string(target).rfind("socket:", 0) == 0) {
      ++d.sockets;
    }
  }
  closedir(dir);
  return d;
}

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

TEST(KitChurn, OpeningAndClosingTheEditorHundredsOfTimesLeavesNothingBehind) {
  REQUIRE_X_DISPLAY();
  abiHost h;
  viewtest::instance inst(viewtest::editorClassID());
  auto session = [&] {
    auto content = std::make_shared<recordingContent>();
    content->onTick = [](editorkit::Kit& kit) { kit.Invalidate(); };
    h.offer(content);
    host::ComPtr<vst3::IPlugView> v = h.openAttached(inst);
    ASSERT_TRUE(v);
    h.tick();
    ASSERT_EQ(content->paints.size(), 2u);
    ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
    ASSERT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
    v.reset();
    viewtest::clearObservedCalls();
    ASSERT_EQ(content->calls.back(), "Detached");
  };
  for (int i = 0; i < 20; ++i) session();
  const descriptors before = openDescriptors();
  const size_t warm = heapInUse();
  for (int i = 0; i < 300 && !testing::Test::HasFatalFailure(); ++i) session();

  const descriptors after = openDescriptors();
  EXPECT_EQ(after.sockets, before.sockets);
  EXPECT_EQ(after.all, before.all);
  EXPECT_GT(before.sockets, 0);  // the host's own connection is counted
  EXPECT_TRUE(h.children().empty());
  EXPECT_EQ(h.loop->timerCount(), 0u);
  EXPECT_EQ(tarnic::liveViewHandleCount(), 0u);
  // Under the sanitizers the heap is theirs and reads as 0 here.
  EXPECT_LT(heapInUse(), warm + 64 * 1024);
}

}  // namespace
}  // namespace kittest
