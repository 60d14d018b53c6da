/*
 * Turns a line-based source text into a version record of nested little-endian blocks.
 * ParseVersionRecordSource walks the text line by line, tracking the current section, and fills a
 * VersionRecordSource; any fixed field left out stays zero. EncodeVersionRecord then builds the
 * record from the inside out: the 52-byte fixed part, one text block per string, the translation
 * pairs, and the containers that hold them. Every container is made by Block, which writes its
 * header and key, aligns, appends its value and its finished children, and patches in its own
 * length at the end. Every error is a std::runtime_error.
 */
#include "tools/versionrecord/VersionRecordWriter.h"

#include <charconv>
#include <stdexcept>

namespace vorlan {

namespace {

// The npos check is needed because substr(npos, ...) would throw out_of_range, so an empty or
// all-blank line becomes an empty view instead.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Reads decimal, or hexadecimal after a 0x or 0X prefix. Every remaining character must be a
// digit, so "12a", "" and a bare "0x" all throw naming the line, as does anything too large for 32
// bits.
std::uint32_t ParseNumber(std::string_view text, int line) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        throw std::runtime_error("line " + std::to_string(line) + ": not a number: " + std::string(text));
    }
    return value;
}

std::array<std::uint16_t, 4> ParseVersion(std::string_view text, int line) {
    std::array<std::uint16_t, 4> parts{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto dot = text.find('.');
        // Parts 0 to 2 must be followed by a dot and part 3 must not. So "1.2.3" fails at i=2,
        // where no dot is found, and "1.2.3.4.5" fails at i=3, where one still is.
        if ((dot == std::string_view::npos) != (i == 3)) {
            throw std::runtime_error("line " + std::to_string(line) + ": a version has four parts");
        }
        const std::uint32_t part = ParseNumber(text.substr(0, dot), line);
        if (part > 0xFFFF) {
            throw std::runtime_error("line " + std::to_string(line) + ": a version part is at most 65535");
        }
        parts[i] = static_cast<std::uint16_t>(part);
        // After the fourth part the text is left empty; the extra text case has already thrown
        // above.
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    }
    return parts;
}

// Writes only the low 16 bits, low byte first: 0x1234 gives 0x34 then 0x12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Writes the low half first, so the whole word is little-endian: 0x00010000 gives 00 00 01 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Pads to a multiple of 4 relative to the start of this vector. Each block is built in a vector of
// its own starting at 0, so the alignment holds once the block is inserted at a padded offset in
// its parent.
void Pad4(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// UTF-8 as UTF-16LE units with a closing NUL; the source text is ours, so it is taken as valid.
std::vector<std::uint16_t> Utf16(std::string_view s) {
    // Masking the lead byte with 0x3F >> extra keeps 5, 4 or 3 bits. For example, C3 A9 gives
    // (0x03 << 6) | 0x29 = 0xE9. U+1F600 becomes 0xF600 after subtracting 0x10000, giving the pair
    // D83D DE00.
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        // A sequence cut short at the end of the text stops here, and the i += 1 + extra below
        // carries i past the end, which ends the loop.
        for (int k = 1; k <= extra && i + k < s.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        i += 1 + extra;
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(c));
        }
    }
    // The NUL is counted in units, so the value lengths that TextBlock and Block derive from this
    // include it.
    units.push_back(0);
    return units;
}

// One block with its children, each child already complete.
std::vector<std::uint8_t> Block(std::string_view key, bool text, const std::vector<std::uint8_t>& value,
                                std::size_t valueLength, const std::vector<std::vector<std::uint8_t>>& children) {
    std::vector<std::uint8_t> out;
    // This placeholder is patched with the final size at the end of the function.
    Put16(out, 0); // the length, once known
    // The value length is in the caller's units: UTF-16 units for text values, which TextBlock
    // passes, and bytes for the Translation list and the fixed part.
    Put16(out, static_cast<std::uint32_t>(valueLength));
    Put16(out, text ? 1 : 0);
    for (std::uint16_t unit : Utf16(key)) {
        Put16(out, unit);
    }
    // The key is padded so that the value starts on a 4-byte boundary.
    Pad4(out);
    out.insert(out.end(), value.begin(), value.end());
    for (const auto& child : children) {
        // Every child starts 4-aligned, but nothing is padded after the last one, so the length
        // ends at its final byte.
        Pad4(out);
        out.insert(out.end(), child.begin(), child.end());
    }
    // The length field holds 16 bits, so a block of more than 65535 bytes, children included,
    // throws naming its key.
    if (out.size() > 0xFFFF) {
        throw std::runtime_error("the version record block \"" + std::string(key) + "\" is too long");
    }
    out[0] = static_cast<std::uint8_t>(out.size() & 0xFF);
    out[1] = static_cast<std::uint8_t>(out.size() >> 8);
    return out;
}

// The value length counts UTF-16 units including the NUL: "1.0" gives 4 units, or 8 bytes.
std::vector<std::uint8_t> TextBlock(std::string_view key, std::string_view text) {
    std::vector<std::uint8_t> value;
    const std::vector<std::uint16_t> units = Utf16(text);
    for (std::uint16_t unit : units) {
        Put16(value, unit);
    }
    // An empty text has no value at all, as the record's own tools write it.
    return text.empty() ? Block(key, true, {}, 0, {}) : Block(key, true, value, units.size(), {});
}

std::uint32_t High(const std::array<std::uint16_t, 4>& v) {
    return static_cast<std::uint32_t>(v[0]) << 16 | v[1];
}

std::uint32_t Low(const std::array<std::uint16_t, 4>& v) {
    return static_cast<std::uint32_t>(v[2]) << 16 | v[3];
}

} // namespace

// Lines are numbered from 1, counting blank and comment lines. Text after the last newline is a
// final line, and a trailing newline adds no line. A section lasts until the next header.
VersionRecordSource ParseVersionRecordSource(std::string_view text) {
    VersionRecordSource source;
    enum class Section { None, Fixed, Strings, Translation } section = Section::None;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const auto end = text.find('\n');
        const std::string_view raw = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (raw.empty() || raw.front() == '#') {
            continue;
        }
        const auto fail = [line](const std::string& what) {
            throw std::runtime_error("line " + std::to_string(line) + ": " + what);
        };
        if (raw.front() == '[') {
            if (raw == "[Fixed]") {
                section = Section::Fixed;
            } else if (raw == "[Translation]") {
                section = Section::Translation;
            } else if (raw.starts_with("[Strings ") && raw.back() == ']') {
                section = Section::Strings;
                // "[Strings " is 9 characters, so this drops it and the closing bracket: "[Strings
                // ABC]" gives "ABC". A later Strings header replaces the key, but the fields keep
                // collecting in the one table.
                source.tableKey = Trim(raw.substr(9, raw.size() - 10));
            } else {
                fail("unknown section " + std::string(raw));
            }
            continue;
        }
        if (section == Section::Translation) {
            // The two numbers are split at the first space; extra spaces before the second are
            // removed by the Trim below.
            const auto space = raw.find(' ');
            if (space == std::string_view::npos) {
                fail("a translation is a language and a code page");
            }
            const std::uint32_t language = ParseNumber(raw.substr(0, space), line);
            const std::uint32_t codePage = ParseNumber(Trim(raw.substr(space)), line);
            source.translations.emplace_back(static_cast<std::uint16_t>(language),
                                             static_cast<std::uint16_t>(codePage));
            continue;
        }
        const auto equals = raw.find('=');
        // A Name = value line before any section header fails here as well.
        if (equals == std::string_view::npos || section == Section::None) {
            fail("expected Name = value inside a section");
        }
        const std::string_view name = Trim(raw.substr(0, equals));
        const std::string_view value = Trim(raw.substr(equals + 1));
        // String fields are kept in order, duplicates included, with any name. Fixed fields must
        // be one of the six names below.
        if (section == Section::Strings) {
            source.strings.emplace_back(name, value);
        } else if (name == "FileVersion") {
            source.fileVersion = ParseVersion(value, line);
        } else if (name == "ProductVersion") {
            source.productVersion = ParseVersion(value, line);
        } else if (name == "FileFlagsMask") {
            source.fileFlagsMask = ParseNumber(value, line);
        } else if (name == "FileFlags") {
            source.fileFlags = ParseNumber(value, line);
        } else if (name == "FileOS") {
            source.fileOS = ParseNumber(value, line);
        } else if (name == "FileType") {
            source.fileType = ParseNumber(value, line);
        } else {
            fail("unknown fixed field " + std::string(name));
        }
    }
    return source;
}

// The fixed part is 13 words, or 52 bytes, and becomes the root's binary value. The whole record
// must stay within Block's 65535-byte limit.
std::vector<std::uint8_t> EncodeVersionRecord(const VersionRecordSource& source) {
    std::vector<std::uint8_t> fixed;
    Put32(fixed, 0xFEEF04BD); // the fixed part's signature
    Put32(fixed, 0x00010000); // its layout's version
    Put32(fixed, High(source.fileVersion));
    Put32(fixed, Low(source.fileVersion));
    Put32(fixed, High(source.productVersion));
    Put32(fixed, Low(source.productVersion));
    Put32(fixed, source.fileFlagsMask);
    Put32(fixed, source.fileFlags);
    Put32(fixed, source.fileOS);
    Put32(fixed, source.fileType);
    Put32(fixed, 0); // subtype
    Put32(fixed, 0); // date, high
    Put32(fixed, 0); // date, low

    // Each string field becomes a text block. They all go under the table block named by tableKey,
    // which sits inside StringFileInfo.
    std::vector<std::vector<std::uint8_t>> fields;
    for (const auto& [name, value] : source.strings) {
        fields.push_back(TextBlock(name, value));
    }
    // Each pair takes 4 bytes, language first.
    std::vector<std::uint8_t> languages;
    for (const auto& [language, codePage] : source.translations) {
        Put16(languages, language);
        Put16(languages, codePage);
    }
    // The containers carry no value (length 0). StringFileInfo comes before VarFileInfo among the
    // root's children.
    const std::vector<std::uint8_t> stringInfo =
        Block("StringFileInfo", true, {}, 0, {Block(source.tableKey, true, {}, 0, fields)});
    const std::vector<std::uint8_t> varInfo =
        Block("VarFileInfo", true, {}, 0, {Block("Translation", false, languages, languages.size(), {})});
    return Block("VERSION_INFO", false, fixed, fixed.size(), {stringInfo, varInfo});
}

} // namespace vorlan
