// A text face: Liberation Sans Regular or Bold at a size in pixels (72 dpi,
// so the size is also its point size), without hinting. It measures strings
// and draws them onto RGBA images with a uniform colour.
//
// Scale: the em in 26.6 fixed point, size x 64 rounded half up. Advances are
// the fonts' horizontal metrics at that scale, in 1/64 pixel, each glyph's
// rounded on its own and summed (no kerning). Text is UTF-8; invalid bytes
// count as U+FFFD; characters the font lacks use its missing-glyph box.
//
// Lifecycle and threads: the first face made in the process parses the two
// fonts (parsed_fonts.h); making one later costs no parsing. A face is used
// by one thread at a time and is not locked. It caches each character's
// metrics and each glyph image (per quarter-pixel horizontal phase) the
// first time they are needed, so drawing or measuring text that was drawn
// before allocates nothing, renders nothing and takes no lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fontstore/surface.h"

namespace fontstore {

enum class Weight : uint8_t { Regular, Bold };

struct glyphImage;

class Face {
 public:
  // Sizes beyond kMaxPixels are drawn at kMaxPixels; NaN and sizes of 0 or
  // less give a face that measures 0 and draws nothing.
  static constexpr double kMaxPixels = 1024;

  Face(Weight weight, double pixels);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // The 26.6 scale a face of that size gets.
  static int32_t ScaleOf(double pixels);

  Weight weight() const { return weight_; }
  int32_t Scale() const { return scale_; }

  // The advance of the string in 1/64 pixel.
  int64_t Advance(std::string_view text);

  // Draws with the pen starting at penX and the baseline at baselineY, both
  // in 1/64 pixel; the baseline is rounded to a whole pixel row and each
  // glyph's start to a quarter pixel. Source-over blending onto straight
  // alpha; pixels outside the surface are skipped.
  void Draw(const Surface& dst, int32_t penX, int32_t baselineY, std::string_view text,
            Color color);

  // Glyph images rendered by this face so far (each cache miss counts one).
  uint64_t GlyphsRendered() const { return rendered_; }

 private:
  static constexpr int kPhases = 4;

  struct charInfo {
    uint32_t glyph = 0;
    int32_t advance = 0;  // 1/64 pixel
    bool known = false;
  };

  const charInfo& lookup(char32_t c);
  const glyphImage& image(uint32_t glyph, int phase);

  Weight weight_;
  int32_t scale_;
  int32_t unitsPerEm_ = 0;
  std::array<charInfo, 256> latin_{};
  std::unordered_map<char32_t, charInfo> others_;
  // Per glyph index, the image slot of each phase (-1: not rendered yet).
  std::vector<std::array<int32_t, kPhases>> slots_;
  std::vector<std::unique_ptr<glyphImage>> images_;
  uint64_t rendered_ = 0;
};

}  // namespace fontstore
