/*
 * Answers metric and rendering requests from two FreeType faces held in one lazily built object.
 * Each public function fetches that object through fonts(), takes its mutex, and only then touches
 * a face, because FreeType loads glyphs into a slot that belongs to the face. Results are returned
 * as plain values, so nothing handed out refers to FreeType memory after the lock is released.
 */
#include "fontstore/parsed_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <span>

#include "fontstore/fonts.h"

namespace fontstore {

namespace {

[[noreturn]] void fatal(const char* what, int error) {
  std::fprintf(stderr, "fontstore: cannot %s (FreeType error %d)\n", what, error);
  std::abort();
}

// Owns the library and both faces. The accessors do not lock; callers hold mu for as long as they
// use a face or its glyph slot.
class parsedFonts {
 public:
  parsedFonts() {
    if (FT_Error err = FT_Init_FreeType(&library_)) fatal("start FreeType", err);
    parse(Weight::Regular, LiberationSansRegular(), "parse Liberation Sans Regular");
    parse(Weight::Bold, LiberationSansBold(), "parse Liberation Sans Bold");
  }
  // Also frees the faces.
  ~parsedFonts() { FT_Done_FreeType(library_); }
  parsedFonts(const parsedFonts&) = delete;
  parsedFonts& operator=(const parsedFonts&) = delete;

  FT_Library library() const { return library_; }
  FT_Face face(Weight w) const { return faces_[w == Weight::Bold ? 1 : 0]; }

  std::mutex mu;

 private:
  void parse(Weight w, std::span<const uint8_t> data, const char* what) {
    FT_Face& f = faces_[w == Weight::Bold ? 1 : 0];
    // FreeType reads from this memory without copying it, so the font bytes must outlive the face.
    if (FT_Error err =
            FT_New_Memory_Face(library_, data.data(), static_cast<FT_Long>(data.size()), 0, &f)) {
      fatal(what, err);
    }
    // These checks come after a successful open, so error 0 in the message means that the font
    // lacks something needed here: outlines, a nonzero em for the division in scaled, or a
    // character map for lookupGlyph.
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0 || !f->charmap) fatal(what, 0);
  }

  FT_Library library_ = nullptr;
  FT_Face faces_[2] = {nullptr, nullptr};
};

parsedFonts& fonts() {
  static parsedFonts f;
  return f;
}

// units * scale / unitsPerEm in 26.6, halves away from zero.
FT_Pos scaled(FT_Pos units, int32_t scale, FT_Pos unitsPerEm) {
  // With 2048 units per em and scale 1024 (16 pixels), 1 unit gives n = 1024 and rounds to 1, and
  // -1 unit rounds to -1. Dividing the positive magnitude keeps both sides symmetric.
  const FT_Pos n = units * scale;
  return n >= 0 ? (n + unitsPerEm / 2) / unitsPerEm : -((-n + unitsPerEm / 2) / unitsPerEm);
}

}  // namespace

int32_t unitsPerEm(Weight w) {
  parsedFonts& f = fonts();
  std::lock_guard lock(f.mu);
  return f.face(w)->units_per_EM;
}

glyphMetrics lookupGlyph(Weight w, char32_t c) {
  parsedFonts& f = fonts();
  std::lock_guard lock(f.mu);
  FT_Face face = f.face(w);
  glyphMetrics m;
  m.index = FT_Get_Char_Index(face, c);
  FT_Fixed advance = 0;
  // Without scaling the advance arrives in font units; on failure it stays 0.
  if (FT_Get_Advance(face, m.index, FT_LOAD_NO_SCALE, &advance) == 0) {
    m.advanceUnits = static_cast<int32_t>(advance);
  }
  return m;
}

glyphImage renderGlyph(Weight w, uint32_t index, int32_t scale, int32_t shift) {
  parsedFonts& f = fonts();
  std::lock_guard lock(f.mu);
  FT_Face face = f.face(w);
  glyphImage img;
  // Unscaled outlines are never hinted; scaling them here, rather than
  // through a FreeType size, keeps fractional pixel sizes exact: FreeType
  // rounds the size to whole pixels for fonts that ask for it, as these do.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return img;
  FT_GlyphSlot slot = face->glyph;
  // A glyph without points, such as a space, yields an empty image, as does a failed load.
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return img;
  FT_Outline& outline = slot->outline;
  const FT_Pos upem = face->units_per_EM;
  for (int i = 0; i < outline.n_points; ++i) {
    outline.points[i].x = scaled(outline.points[i].x, scale, upem) + shift;
    outline.points[i].y = scaled(outline.points[i].y, scale, upem);
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  // Rounds the box outwards to whole pixels: x from -10 to 130 gives x0 = -1 and x1 = 3, so the
  // image is 4 pixels wide.
  const FT_Pos x0 = box.xMin >> 6, y0 = box.yMin >> 6;
  const FT_Pos x1 = (box.xMax + 63) >> 6, y1 = (box.yMax + 63) >> 6;
  if (x1 <= x0 || y1 <= y0) return img;
  img.left = static_cast<int32_t>(x0);
  img.top = static_cast<int32_t>(y1);
  img.width = static_cast<int32_t>(x1 - x0);
  img.rows = static_cast<int32_t>(y1 - y0);
  img.coverage.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.rows), 0);
  // Moves the box's corner to the bitmap's origin by whole pixels, which leaves the fractional
  // position, and so the anti-aliasing, unchanged.
  FT_Outline_Translate(&outline, -x0 * 64, -y0 * 64);
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(img.rows);
  bitmap.width = static_cast<unsigned>(img.width);
  bitmap.pitch = img.width;  // positive: first row on top
  bitmap.buffer = img.coverage.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(f.library(), &outline, &bitmap) != 0) return {};
  return img;
}

}  // namespace fontstore
