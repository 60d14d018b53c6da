#pragma once
// Writes small ELF files for the version record tests: a file header, the section names and, if
// given, one section with the given name and bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlan::testing {

inline void PutLE(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::vector<std::uint8_t> ElfFile(const std::optional<std::vector<std::uint8_t>>& section,
                                         const std::string& name = ".vorlan.version") {
    std::string names = std::string(1, '\0') + ".shstrtab" + '\0' + name + '\0';
    std::vector<std::uint8_t> out(64, 0);
    const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    std::copy(std::begin(ident), std::end(ident), out.begin());
    PutLE(out, 0x10, 2, 2);    // an executable
    PutLE(out, 0x12, 0x3E, 2); // for x86-64
    PutLE(out, 0x14, 1, 4);
    const std::size_t namesAt = out.size();
    for (char c : names)
        out.push_back(static_cast<std::uint8_t>(c));
    const std::size_t sectionAt = out.size();
    if (section)
        out.insert(out.end(), section->begin(), section->end());
    while (out.size() % 8 != 0)
        out.push_back(0);
    const std::size_t headersAt = out.size();
    const int count = section ? 3 : 2;
    out.resize(headersAt + 64 * count, 0);
    const auto header = [&](int index, std::uint32_t nameAt, std::uint32_t type, std::size_t offset,
                            std::size_t size) {
        const std::size_t h = headersAt + 64 * index;
        PutLE(out, h, nameAt, 4);
        PutLE(out, h + 4, type, 4);
        PutLE(out, h + 0x18, offset, 8);
        PutLE(out, h + 0x20, size, 8);
    };
    header(1, 1, 3, namesAt, names.size());
    if (section)
        header(2, 11, 1, sectionAt, section->size());
    PutLE(out, 0x28, headersAt, 8);
    PutLE(out, 0x34, 64, 2); // header size
    PutLE(out, 0x3A, 64, 2); // section header size
    PutLE(out, 0x3C, count, 2);
    PutLE(out, 0x3E, 1, 2); // the names are section 1
    return out;
}

} // namespace vorlan::testing
