// Every vector set against the generic set, byte for byte, with the dispatch
// forced to each level in turn. A level this processor cannot run is
// skipped, and the skip says which.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "quill/simd/features.h"
#include "quill/simd/implementation.h"

namespace quill {

// GoogleTest finds this through the namespace of SimdLevel, so it has to stay outside the unnamed
// namespace below; otherwise failures would not print the level by name.
void PrintTo(SimdLevel level, std::ostream* os) { *os << SimdLevelName(level); }

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds the generic set and the set under test side by side. Tests call both through these
// pointers with equal inputs and compare the whole buffers. GoogleTest builds a new fixture for
// each test, so the generator restarts from the same seed and every level sees the same inputs.
class SetTest : public ::testing::TestWithParam<SimdLevel> {
 protected:
  // Forces the generic level, keeps its table, then forces the tested one. The first pointer is
  // used after the second switch, so a table must stay valid when another level becomes active. A
  // skip leaves at once and the test body does not run.
  void SetUp() override {
    if (!SimdLevelSupported(GetParam())) {
      GTEST_SKIP() << "the \"" << SimdLevelName(GetParam())
                   << "\" set needs instructions this processor or its operating system "
                      "does not offer";
    }
    ASSERT_TRUE(ForceSimdLevel(SimdLevel::Generic));
    ref = &currentImplementation();
    ASSERT_TRUE(ForceSimdLevel(GetParam()));
    set = &currentImplementation();
    ASSERT_STREQ(set->name, SimdLevelName(GetParam()));
  }
  // Runs after a skip or a failed SetUp too, so a forced level never leaks into the next test.
  void TearDown() override { ResetSimdLevel(); }

  std::uint8_t byte() { return static_cast<std::uint8_t>(rng() & 0xFF); }
  // Mostly the values the kernels treat specially.
  std::uint8_t special() {
    // 0 and 255 each come up in at least a quarter of the calls, where a uniform byte would give
    // them once in 256.
    switch (rng() % 4) {
      case 0:
        return 0;
      case 1:
        return 255;
      default:
        return byte();
    }
  }
  Bytes randomBytes(std::size_t n) {
    Bytes b(n);
    for (auto& v : b) v = byte();
    return b;
  }
  // Coverage in runs, as scanlines carry it: zeros, full, partial.
  Bytes randomCovers(int n) {
    Bytes c(static_cast<std::size_t>(n));
    for (int i = 0; i < n;) {
      const int run = 1 + static_cast<int>(rng() % 12);
      const std::uint8_t v = special();
      // One byte in five is drawn afresh, which breaks up runs, so a group of neighbouring pixels
      // can mix full, empty and partial cover. The check on i cuts the last run at n.
      for (int k = 0; k < run && i < n; ++k, ++i)
        c[static_cast<std::size_t>(i)] = rng() % 5 ? v : byte();
    }
    return c;
  }
  // Lengths run from 0 to 69 pixels, so whole vector steps are followed by tails of varying size.
  // At 0 the vectors may hand out a null pointer, which the kernels must not touch.
  int length() { return static_cast<int>(rng() % 70); }

  std::mt19937 rng{12345};
  const implementation* ref = nullptr;
  const implementation* set = nullptr;
};

constexpr int kTrials = 400;

TEST_P(SetTest, FillRGBA) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    // Random old contents make a pixel that one set fills and the other skips stand out.
    Bytes a = randomBytes(4 * static_cast<std::size_t>(n)), b = a;
    const std::uint8_t r = byte(), g = byte(), bl = byte(), al = special();
    ref->fillRGBA(a.data(), r, g, bl, al, n);
    set->fillRGBA(b.data(), r, g, bl, al, n);
    ASSERT_EQ(a, b) << "trial " << t;
  }
}

TEST_P(SetTest, BlendSolidHspanRGBA) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    const Bytes dst = randomBytes(4 * static_cast<std::size_t>(n));
    const Bytes covers = randomCovers(n);
    const std::uint8_t r = byte(), g = byte(), b = byte(), a = special();
    // Both modes start from the same destination, covers and colour, so a failure in just one of
    // them points to its own branch.
    for (bool premul : {false, true}) {
      Bytes want = dst, got = dst;
      ref->blendSolidHspanRGBA(want.data(), covers.data(), n, r, g, b, a, premul);
      set->blendSolidHspanRGBA(got.data(), covers.data(), n, r, g, b, a, premul);
      ASSERT_EQ(want, got) << "trial " << t << " premul " << premul;
    }
  }
}

TEST_P(SetTest, BlendHlineRGBA) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    const Bytes dst = randomBytes(4 * static_cast<std::size_t>(n));
    const std::uint8_t r = byte(), g = byte(), b = byte(), a = special(), cover = special();
    for (bool premul : {false, true}) {
      Bytes want = dst, got = dst;
      ref->blendHlineRGBA(want.data(), r, g, b, a, cover, n, premul);
      set->blendHlineRGBA(got.data(), r, g, b, a, cover, n, premul);
      ASSERT_EQ(want, got) << "trial " << t << " premul " << premul;
    }
  }
}

// Every (destination, source, alpha) triple of the colour channels, and every
// (destination, alpha) pair of the alpha channel.
TEST_P(SetTest, BlendHlineCoversTheWholeLerpDomain) {
  // 256 values over three colour channels need 86 pixels, as 85 hold only 255. Value i goes to
  // pixel i / 3, channel i % 3, which puts 255 in byte 340; the alpha bytes between are left out
  // and set by the next loop.
  Bytes dst(4 * 86);
  for (int i = 0; i < 256; ++i)
    dst[static_cast<std::size_t>(i / 3 * 4 + i % 3)] = static_cast<std::uint8_t>(i);
  for (std::size_t i = 3; i < dst.size(); i += 4) dst[i] = static_cast<std::uint8_t>(i * 3);
  for (int s = 0; s < 256; ++s) {
    for (int alpha = 0; alpha < 256; ++alpha) {
      Bytes want = dst, got = dst;
      const auto c = static_cast<std::uint8_t>(s);
      // Full cover leaves the loop's alpha unscaled, so the blend meets each of the 256 alphas
      // with each source value.
      ref->blendHlineRGBA(want.data(), c, c, c, static_cast<std::uint8_t>(alpha), 255, 86, false);
      set->blendHlineRGBA(got.data(), c, c, c, static_cast<std::uint8_t>(alpha), 255, 86, false);
      ASSERT_EQ(want, got) << "source " << s << " alpha " << alpha;
    }
  }
}

TEST_P(SetTest, BlendColorHspanRGBA) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    const Bytes dst = randomBytes(4 * static_cast<std::size_t>(n));
    Bytes src = randomBytes(4 * static_cast<std::size_t>(n));
    for (std::size_t i = 3; i < src.size(); i += 4) src[i] = special();
    const Bytes covers = randomCovers(n);
    for (bool premul : {false, true}) {
      for (bool withCovers : {false, true}) {
        Bytes want = dst, got = dst;
        // A null pointer stands for no coverage array, a separate case from an array of full
        // covers.
        const std::uint8_t* c = withCovers ? covers.data() : nullptr;
        ref->blendColorHspanRGBA(want.data(), src.data(), c, n, premul);
        set->blendColorHspanRGBA(got.data(), src.data(), c, n, premul);
        ASSERT_EQ(want, got) << "trial " << t << " premul " << premul << " covers " << withCovers;
      }
    }
  }
}

TEST_P(SetTest, PremultiplyAndDemultiply) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    Bytes buf = randomBytes(4 * static_cast<std::size_t>(n));
    // Colours stay random and may exceed their alpha, which premultiplied data would not do, so
    // demultiplying also has to saturate.
    for (std::size_t i = 3; i < buf.size(); i += 4) buf[i] = special();
    Bytes want = buf, got = buf;
    ref->premultiplyRGBA(want.data(), n);
    set->premultiplyRGBA(got.data(), n);
    ASSERT_EQ(want, got) << "premultiply, trial " << t;
    // Both copies go back to the original bytes, so demultiplying is compared by itself and not on
    // the output of the step before.
    want = got = buf;
    ref->demultiplyRGBA(want.data(), n);
    set->demultiplyRGBA(got.data(), n);
    ASSERT_EQ(want, got) << "demultiply, trial " << t;
  }
}

TEST_P(SetTest, CompSrcOverHspanRGBA) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    Bytes dst = randomBytes(4 * static_cast<std::size_t>(n));
    // A premultiplied destination: no colour above its alpha.
    for (std::size_t i = 0; i < dst.size(); i += 4) {
      // Alpha has to come first, since the colours are reduced by it: with alpha 100, a colour of
      // 250 becomes 250 % 101 = 48.
      dst[i + 3] = special();
      for (int k = 0; k < 3; ++k) dst[i + k] = dst[i + 3] ? dst[i + k] % (dst[i + 3] + 1) : 0;
    }
    const Bytes covers = randomCovers(n);
    const std::uint8_t r = byte(), g = byte(), b = byte(), a = special();
    for (bool withCovers : {false, true}) {
      Bytes want = dst, got = dst;
      const std::uint8_t* c = withCovers ? covers.data() : nullptr;
      ref->compSrcOverHspanRGBA(want.data(), c, r, g, b, a, n);
      set->compSrcOverHspanRGBA(got.data(), c, r, g, b, a, n);
      ASSERT_EQ(want, got) << "trial " << t << " covers " << withCovers;
    }
  }
}

TEST_P(SetTest, CopyMask1U8IncludingOverlap) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = static_cast<int>(rng() % 200);
    // Shifts run from -20 to 19 and the source starts at byte 20, so the destination starts
    // between 0 and 39 and ends within the n + 40 bytes.
    const int shift = static_cast<int>(rng() % 40) - 20;
    const Bytes base = randomBytes(static_cast<std::size_t>(n) + 40);
    Bytes want = base, got = base;
    // Source and destination share one buffer and overlap when the shift is smaller than n. With a
    // positive shift, a plain forward copy would overwrite source bytes before reading them.
    // Comparing the whole buffer also covers the margins.
    ref->copyMask1U8(want.data() + 20 + shift, want.data() + 20, n);
    set->copyMask1U8(got.data() + 20 + shift, got.data() + 20, n);
    ASSERT_EQ(want, got) << "trial " << t << " count " << n << " shift " << shift;
  }
}

TEST_P(SetTest, Rgb24ToGrayU8ReadsNoFurtherThanItsSource) {
  for (int t = 0; t < kTrials; ++t) {
    const int n = length();
    // Exactly 3·n bytes, so a read past the end shows under AddressSanitizer.
    const Bytes src = randomBytes(3 * static_cast<std::size_t>(n));
    Bytes want(static_cast<std::size_t>(n)), got(static_cast<std::size_t>(n));
    ref->rgb24ToGrayU8(want.data(), src.data(), n);
    set->rgb24ToGrayU8(got.data(), src.data(), n);
    ASSERT_EQ(want, got) << "trial " << t;
  }
}

// Generic is left out because it is the reference itself.
INSTANTIATE_TEST_SUITE_P(Levels, SetTest,
                         ::testing::Values(SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2),
                         [](const ::testing::TestParamInfo<SimdLevel>& info) {
                           // GoogleTest accepts only letters, digits and underscores in this
                           // suffix, and no duplicates, so the level names must keep to that.
                           return std::string(SimdLevelName(info.param));
                         });

}  // namespace
}  // namespace quill
