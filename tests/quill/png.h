// A small PNG writer and reader for golden images (tests only): 8-bit RGBA,
// no interlace. The writer deflates with fixed Huffman codes and only two
// match distances (the previous pixel and the pixel above), which is all a
// flat-coloured panel needs to shrink well. The reader inflates stored,
// fixed and dynamic blocks and undoes every row filter, so a reference
// re-saved by another tool still reads; it checks the CRCs and the Adler-32.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pngtest {

struct RGBAImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // rows 4·Width bytes apart
};

std::vector<std::uint8_t> EncodePNG(const std::uint8_t* rgba, int width, int height, int stride);

// False with a reason in *err when the file is not an 8-bit RGBA PNG or is
// damaged.
bool DecodePNG(std::span<const std::uint8_t> file, RGBAImage* out, std::string* err);

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace pngtest
