/*
 * Reads the whole file into memory, checks the ELF header, copies out the section headers and then
 * walks the dynamic symbol and dynamic sections, appending names to the caller's struct.
 * Fixed-size records are fetched through at() and names through stringAt(), using the string table
 * that a section's sh_link selects. The first error ends the read, and names appended before it
 * stay in the output.
 */
#include "elf_reader.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "support/format.h"

namespace integration {

namespace {

// Copying with memcpy avoids reading a struct at a misaligned address.
template <class T>
bool at(const std::vector<char>& file, uint64_t offset, T* out) {
  // Subtracting after the first test keeps a huge offset from wrapping. In a 100-byte file, offset
  // 90 leaves 10 bytes, too few for a 64-byte header.
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(out, file.data() + offset, sizeof(T));
  return true;
}

std::string stringAt(const std::vector<char>& file, const Elf64_Shdr& strtab, uint64_t index) {
  if (index >= strtab.sh_size || strtab.sh_offset + strtab.sh_size > file.size()) return {};
  const char* start = file.data() + strtab.sh_offset + index;
  // Limits the scan to the rest of the table, so a name without a terminator ends there.
  size_t max = strtab.sh_size - index;
  return std::string(start, strnlen(start, max));
}

}  // namespace

support::Error readDynamicInfo(const std::string& path, dynamicInfo* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return support::errorf("cannot open %q", path);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  Elf64_Ehdr eh;
  if (!at(file, 0, &eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 ||
      eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB) {
    return support::errorf("%q is not a 64-bit little-endian ELF file", path);
  }
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!at(file, eh.e_shoff + i * sizeof(Elf64_Shdr), &sections[i])) {
      return support::errorf("%q: truncated section table", path);
    }
  }
  // An index past the section table gives null, which both callers turn into an error.
  auto link = [&](const Elf64_Shdr& s) -> const Elf64_Shdr* {
    return s.sh_link < sections.size() ? &sections[s.sh_link] : nullptr;
  };

  for (const Elf64_Shdr& s : sections) {
    if (s.sh_type == SHT_DYNSYM) {
      const Elf64_Shdr* strtab = link(s);
      if (!strtab) return support::errorf("%q: dynsym without strings", path);
      for (uint64_t off = sizeof(Elf64_Sym); off + sizeof(Elf64_Sym) <= s.sh_size;
           off += sizeof(Elf64_Sym)) {  // entry 0 is the null symbol
        Elf64_Sym sym;
        if (!at(file, s.sh_offset + off, &sym))
          return support::errorf("%q: truncated dynsym", path);
        int bind = ELF64_ST_BIND(sym.st_info);
        // Undefined symbols are imports, and local ones are not visible to other modules.
        if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
        out->definedSymbols.push_back(stringAt(file, *strtab, sym.st_name));
      }
    } else if (s.sh_type == SHT_DYNAMIC) {
      const Elf64_Shdr* strtab = link(s);
      if (!strtab) return support::errorf("%q: dynamic section without strings", path);
      for (uint64_t off = 0; off + sizeof(Elf64_Dyn) <= s.sh_size; off += sizeof(Elf64_Dyn)) {
        Elf64_Dyn dyn;
        if (!at(file, s.sh_offset + off, &dyn))
          return support::errorf("%q: truncated dynamic", path);
        // DT_NULL ends the array; entries after it are padding.
        if (dyn.d_tag == DT_NULL) break;
        if (dyn.d_tag == DT_NEEDED) out->needed.push_back(stringAt(file, *strtab, dyn.d_un.d_val));
      }
    }
  }
  return {};
}

}  // namespace integration
