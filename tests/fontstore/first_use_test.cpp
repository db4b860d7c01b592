// Loading the library, reading the font bytes and the manifest touch no
// FreeType; the first face parses both fonts, and only once. The FreeType
// entry points are interposed here to count the calls.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "fontstore/face.h"
#include "fontstore/fonts.h"
#include "fontstore/manifest.h"

namespace {
int initCalls = 0;
int faceCalls = 0;

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" FT_Error FT_Init_FreeType(FT_Library* library) {
  ++initCalls;
  static auto next = real<FT_Error (*)(FT_Library*)>("FT_Init_FreeType");
  return next(library);
}

extern "C" FT_Error FT_New_Memory_Face(FT_Library library, const FT_Byte* base, FT_Long size,
                                       FT_Long index, FT_Face* face) {
  ++faceCalls;
  static auto next = real<FT_Error (*)(FT_Library, const FT_Byte*, FT_Long, FT_Long, FT_Face*)>(
      "FT_New_Memory_Face");
  return next(library, base, size, index, face);
}

namespace {

TEST(FirstUseTest, FontsAreParsedOnTheFirstFaceOnly) {
  EXPECT_EQ(initCalls, 0);
  EXPECT_GT(fontstore::LiberationSansRegular().size(), 0u);
  EXPECT_GT(fontstore::LiberationSansBold().size(), 0u);
  EXPECT_EQ(fontstore::Manifest().size(), 22u);
  EXPECT_EQ(fontstore::Face::ScaleOf(15), 960);
  EXPECT_EQ(initCalls, 0);
  EXPECT_EQ(faceCalls, 0);

  fontstore::Face regular(fontstore::Weight::Regular, 15);
  EXPECT_EQ(initCalls, 1);
  EXPECT_EQ(faceCalls, 2);
  fontstore::Face bold(fontstore::Weight::Bold, 30);
  EXPECT_GT(regular.Advance("Corvel") + bold.Advance("Corvel"), 0);
  EXPECT_EQ(initCalls, 1);
  EXPECT_EQ(faceCalls, 2);
}

}  // namespace
