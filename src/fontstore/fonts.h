// The editor's two TrueType files, Liberation Sans Regular and Bold, carried
// in the library's read-only data: the editor never reads a font from disk.
//
// The bytes are placed by the linker; touching them parses nothing (the text
// reader, face.h, parses them on its first use). Any thread may read them.
#pragma once

#include <cstdint>
#include <span>

namespace fontstore {

std::span<const uint8_t> LiberationSansRegular();
std::span<const uint8_t> LiberationSansBold();

}  // namespace fontstore
