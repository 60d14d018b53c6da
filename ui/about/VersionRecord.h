#pragma once
// The version record that the build writes into the program file, and how it is read back.
//
// The record is a tree of blocks. Each block is: its length in bytes (16 bits, the block and its
// children), the length of its value (16 bits; in UTF-16 units for a text value, in bytes otherwise),
// its type (16 bits: 1 text, 0 binary), its key as NUL-terminated UTF-16, padding to 4 bytes, the
// value, padding to 4 bytes, then its children. All numbers are little-endian. The root's value is
// the fixed part (version numbers, flags, kind of file); its children "StringFileInfo" (one table
// per language and code page, such as "040904E4", whose children are the named text fields) and
// "VarFileInfo" (the "Translation" list).
//
// In the program file the record is the content of the ELF section named by VersionSectionName.
// Everything here reads outside bytes: any input gives an answer, never a read outside it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vorlan {

inline constexpr std::string_view VersionSectionName = ".vorlan.version";

// The version record inside the bytes of an ELF file; empty when the bytes are no ELF file or hold
// no such section, or when the section does not lie within them.
std::span<const std::uint8_t> FindVersionRecord(std::span<const std::uint8_t> file);

// The text value at a path of keys below the root, separated by backslashes, such as
// "StringFileInfo\040904E4\FileVersion". Keys match without regard to ASCII letter case. Empty when
// the path leads nowhere, to a block without text, or when the record is malformed on the way.
std::string QueryVersionValue(std::span<const std::uint8_t> record, std::string_view path);

} // namespace vorlan
