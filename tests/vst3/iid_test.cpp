// Runtime checks of identifier comparison; the layouts themselves are pinned
// at compile time in src/vst3/layout_checks.cpp.
#include <gtest/gtest.h>

#include <cstring>

#include "vst3/base.h"
#include "vst3/component_interfaces.h"
#include "vst3/factory_interfaces.h"

namespace {

TEST(IidEqual, MatchesOnlyTheSameSixteenBytes) {
  const vst3::Iid& id = vst3::IComponent_iid;
  // The host's bytes may sit at any alignment.
  uint8_t buf[17 + 16] = {};
  for (size_t offset : {0u, 1u, 3u, 17u}) {
    std::memcpy(buf + offset, id.bytes, 16);
    EXPECT_TRUE(vst3::iidEqual(buf + offset, id)) << "offset " << offset;
  }
  // One byte off in either 64-bit half must not match.
  for (int i : {0, 7, 8, 15}) {
    uint8_t other[16];
    std::memcpy(other, id.bytes, 16);
    other[i] ^= 0x01;
    EXPECT_FALSE(vst3::iidEqual(other, id)) << "byte " << i;
  }
  EXPECT_FALSE(vst3::iidEqual(vst3::IPluginBase_iid.bytes, id));
  EXPECT_FALSE(vst3::iidEqual(nullptr, id));
}

TEST(IidEqual, WordsAreStoredBigEndian) {
  constexpr vst3::Iid id = vst3::makeIid(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(id.bytes[i], i + 1);
}

}  // namespace
