// PNG encoding and decoding of RgbaImage, for screenshots and the golden
// images tests compare them with.
//
// Encode writes one IHDR (8-bit RGBA, no interlace), one IDAT and IEND;
// the same image always gives the same bytes. Decode reads what a PNG
// writer commonly produces for 8-bit images: colour types RGB and RGBA
// (grey, palette, 16-bit and interlaced files are refused), every row
// filter, IDAT split over several chunks; every chunk's CRC is checked.
// Any thread; no shared state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/png/rgba_image.h"
#include "support/error.h"

namespace pngio {

// Wrapped by every decoding error.
const support::Error& ErrBadPng();

std::vector<uint8_t> Encode(const RgbaImage& image);
support::Error Decode(std::string_view data, RgbaImage& out);

// Reads and decodes a file; the error names the path.
support::Error ReadFile(const std::string& path, RgbaImage& out);
// Encodes and writes a file, making its folder first; the error names the
// path.
support::Error WriteFile(const std::string& path, const RgbaImage& image);

}  // namespace pngio
