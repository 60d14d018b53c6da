#pragma once
// Writes the program's version record (the layout is described in ui/about/VersionRecord.h) from
// its source text, as the build embeds it and as the tests write variants of it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlan {

struct VersionRecordSource {
    std::array<std::uint16_t, 4> fileVersion{};
    std::array<std::uint16_t, 4> productVersion{};
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    // The one string table: its language-and-code-page key, then its fields in order.
    std::string tableKey;
    std::vector<std::pair<std::string, std::string>> strings;
    // Language and code page pairs.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;
};

// Reads the source text: "[Fixed]", "[Strings KEY]" and "[Translation]" sections of "Name = value"
// lines (translation lines are "0xLANG 0xCODEPAGE"); '#' starts a comment line. Throws
// std::runtime_error naming the line for anything else.
VersionRecordSource ParseVersionRecordSource(std::string_view text);

std::vector<std::uint8_t> EncodeVersionRecord(const VersionRecordSource& source);

} // namespace vorlan
