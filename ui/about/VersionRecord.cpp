/*
 * Finds the version record inside an ELF file and reads text fields out of it. FindVersionRecord
 * has ElfSections check the file header, read the section header table and return the bytes of the
 * section named VersionSectionName. QueryVersionValue walks that record's block tree one
 * backslash-separated key at a time. ReadBlock splits off one block, FindChild scans siblings for
 * a key, and Utf16ToUtf8 turns the UTF-16 keys and values into UTF-8. Every offset and length
 * taken from the input is bounds-checked before use, so a truncated or malformed record yields an
 * empty answer rather than a read outside the bytes.
 */
#include "ui/about/VersionRecord.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vorlan {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Little-endian value of `width` bytes at `at`; for example 0x34 0x12 with width 2 gives 0x1234.
// Callers make sure at + width lies within bytes, because this does no check itself.
std::uint64_t ReadLE(Bytes bytes, std::size_t at, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        v |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    }
    return v;
}

// The part [offset, offset + size) of bytes, if it lies wholly within them.
std::optional<Bytes> Slice(Bytes bytes, std::uint64_t offset, std::uint64_t size) {
    // The subtraction form avoids overflowing offset + size. For example, offset 10 and size 8 on
    // 16 bytes fails because 8 > 16 - 10.
    if (offset > bytes.size() || size > bytes.size() - offset) {
        return std::nullopt;
    }
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
}

struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint32_t link = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// ELF section type 8 takes no bytes in the file, so such a section's offset and size describe no
// content to read.
constexpr std::uint32_t SectionNoBits = 8;

class ElfSections {
public:
    explicit ElfSections(Bytes file) : file_(file) {
        // 52 and 64 are the sizes of the 32-bit and 64-bit ELF headers. Byte 5 equal to 1 means
        // little-endian data, which is the only kind that ReadLE decodes.
        if (file.size() < 52 || file[0] != 0x7F || file[1] != 'E' || file[2] != 'L' || file[3] != 'F' ||
            file[5] != 1) {
            return; // not an ELF file, or not little-endian
        }
        // Byte 4 is the ELF class: 1 for 32-bit and 2 for 64-bit. Any other value leaves count_ at
        // 0, so Find answers empty.
        wide_ = file[4] == 2;
        if (!wide_ && file[4] != 1) {
            return;
        }
        if (wide_ && file.size() < 64) {
            return;
        }
        // The section table offset, entry size, entry count and names-section index, read at their
        // places in the 32-bit or 64-bit header.
        tableOffset_ = wide_ ? ReadLE(file, 0x28, 8) : ReadLE(file, 0x20, 4);
        entrySize_ = ReadLE(file, wide_ ? 0x3A : 0x2E, 2);
        count_ = ReadLE(file, wide_ ? 0x3C : 0x30, 2);
        namesIndex_ = ReadLE(file, wide_ ? 0x3E : 0x32, 2);
        // 40 and 64 bytes are the smallest entries that hold every field Header reads. A zero or
        // out-of-file table offset sets count_ to 0, which means no sections.
        if (entrySize_ < (wide_ ? 64u : 40u) || tableOffset_ == 0 || tableOffset_ >= file.size()) {
            count_ = 0;
            return;
        }
        // Many sections: the count and the names' index move into the first header.
        const std::optional<SectionHeader> first = Header(0);
        // Header(0) is read before count_ is known, because Header checks only the file's bounds
        // and not count_.
        if (count_ == 0 && first) {
            count_ = first->size;
        }
        if (namesIndex_ == 0xFFFF && first) {
            namesIndex_ = first->link;
        }
        // No more headers than the file can hold.
        count_ = std::min<std::uint64_t>(count_, (file.size() - tableOffset_) / entrySize_);
    }

    // Takes the first section whose name matches. If that section's content does not fit in the
    // file, the answer is empty even when a later section has the same name.
    Bytes Find(std::string_view name) const {
        const std::optional<SectionHeader> names = namesIndex_ < count_ ? Header(namesIndex_) : std::nullopt;
        if (!names || names->type == SectionNoBits) {
            return {};
        }
        const std::optional<Bytes> table = Slice(file_, names->offset, names->size);
        if (!table) {
            return {};
        }
        for (std::uint64_t i = 0; i < count_; ++i) {
            const std::optional<SectionHeader> h = Header(i);
            if (!h || h->type == SectionNoBits || !NameIs(*table, h->name, name)) {
                continue;
            }
            if (const std::optional<Bytes> content = Slice(file_, h->offset, h->size)) {
                return *content;
            }
            return {};
        }
        return {};
    }

private:
    // index <= size / entrySize makes index * entrySize at most the file size. With tableOffset_
    // below that size, the sum stays under twice the file size, and Slice then checks the actual
    // range.
    std::optional<SectionHeader> Header(std::uint64_t index) const {
        // Both bounds keep the offset below from overflowing.
        if (tableOffset_ >= file_.size() || index > file_.size() / entrySize_) {
            return std::nullopt;
        }
        const std::optional<Bytes> raw = Slice(file_, tableOffset_ + index * entrySize_, entrySize_);
        if (!raw) {
            return std::nullopt;
        }
        SectionHeader h;
        h.name = static_cast<std::uint32_t>(ReadLE(*raw, 0, 4));
        h.type = static_cast<std::uint32_t>(ReadLE(*raw, 4, 4));
        // Offset, size and link sit at 0x18, 0x20 and 0x28 in a 64-bit entry and at 0x10, 0x14 and
        // 0x18 in a 32-bit one.
        if (wide_) {
            h.offset = ReadLE(*raw, 0x18, 8);
            h.size = ReadLE(*raw, 0x20, 8);
            h.link = static_cast<std::uint32_t>(ReadLE(*raw, 0x28, 4));
        } else {
            h.offset = ReadLE(*raw, 0x10, 4);
            h.size = ReadLE(*raw, 0x14, 4);
            h.link = static_cast<std::uint32_t>(ReadLE(*raw, 0x18, 4));
        }
        return h;
    }

    // The NUL-terminated name at `at` in the names table equals `name`; an unterminated one does not.
    static bool NameIs(Bytes table, std::uint64_t at, std::string_view name) {
        // At least one byte must follow the name for its NUL terminator. For example, in a 10-byte
        // table with at 4 and a four-character name, 6 bytes remain, and table[8] must be 0.
        if (at >= table.size() || table.size() - at <= name.size()) {
            return false;
        }
        const auto start = table.begin() + static_cast<std::ptrdiff_t>(at);
        return std::equal(name.begin(), name.end(), start,
                          [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }) &&
               table[at + name.size()] == 0;
    }

    Bytes file_;
    bool wide_ = false;
    std::uint64_t tableOffset_ = 0;
    std::uint64_t entrySize_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t namesIndex_ = 0;
};

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8.
constexpr std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// Encodes one code point as 1 to 4 UTF-8 bytes by range; for example U+00A9 becomes C2 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16LE units up to the first NUL or the end, as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(Bytes units) {
    std::string out;
    // An odd trailing byte is ignored, because only whole 2-byte units are read.
    const std::size_t n = units.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = static_cast<char32_t>(ReadLE(units, 2 * i, 2));
        if (c == 0) {
            break;
        }
        // A high surrogate followed by a low one combines into one code point; for example D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
            const char32_t low = static_cast<char32_t>(ReadLE(units, 2 * i + 2, 2));
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
                AppendUtf8(out, c);
                continue;
            }
        }
        // A high surrogate at the end or without a low partner, and any lone low surrogate, fall
        // through to here as U+FFFD.
        AppendUtf8(out, c >= 0xD800 && c < 0xE000 ? char32_t{0xFFFD} : c);
    }
    return out;
}

// Only ASCII letters are folded; every other byte, including those of multi-byte UTF-8, must match
// exactly.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// One block of the record: its key, its value and the bytes of its children.
struct Block {
    std::string key;
    // True when the block's type is 1. QueryVersionValue answers only for text blocks.
    bool text = false;
    // It may be shorter than the declared value length when the block ends first.
    Bytes value;
    Bytes children;
};

// The block at the start of bytes, and the bytes after it (from the next 4-byte boundary).
std::optional<Block> ReadBlock(Bytes bytes, Bytes& rest) {
    if (bytes.size() < 6) {
        return std::nullopt;
    }
    // length covers the header, key, value and children, and rest starts after it.
    const std::size_t length = ReadLE(bytes, 0, 2);
    const std::size_t valueLength = ReadLE(bytes, 2, 2);
    const std::uint64_t type = ReadLE(bytes, 4, 2);
    // rest is assigned only when a block is returned.
    if (length < 6 || length > bytes.size()) {
        return std::nullopt;
    }
    const Bytes block = bytes.first(length);
    Block b;
    b.text = type == 1;
    std::size_t at = 6;
    // Scans 2-byte units from offset 6 until the NUL that ends the key. For example, a two-unit
    // key fills bytes 6 to 9, the NUL sits at 10, and the value starts at Align4(12) = 12.
    while (true) {
        if (at + 2 > block.size()) {
            return std::nullopt; // the key runs past the block
        }
        if (ReadLE(block, at, 2) == 0) {
            break;
        }
        at += 2;
    }
    b.key = Utf16ToUtf8(block.subspan(6, at - 6));
    at = Align4(at + 2);
    // A text value's length counts UTF-16 units, so it doubles to give bytes.
    const std::size_t valueBytes = b.text ? 2 * valueLength : valueLength;
    // From here on every position is clamped to the block's end, so a short value or a block
    // without children yields empty spans instead of failing.
    if (at > block.size()) {
        at = block.size();
    }
    b.value = block.subspan(at, std::min(valueBytes, block.size() - at));
    at = std::min(Align4(at + valueBytes), block.size());
    b.children = block.subspan(at);
    // The next sibling starts at the block's length rounded up to 4 bytes, or at the end when
    // padding would run past it.
    rest = bytes.subspan(std::min(Align4(length), bytes.size()));
    return b;
}

// The child of a block's children whose key is `key`.
std::optional<Block> FindChild(Bytes children, std::string_view key) {
    // A linear scan that returns the first matching child. A malformed sibling ends the search
    // with nothing, even if a match lies further on.
    Bytes rest = children;
    while (!rest.empty()) {
        Bytes next;
        const std::optional<Block> child = ReadBlock(rest, next);
        if (!child) {
            return std::nullopt;
        }
        if (SameKey(child->key, key)) {
            return child;
        }
        rest = next;
    }
    return std::nullopt;
}

} // namespace

std::span<const std::uint8_t> FindVersionRecord(std::span<const std::uint8_t> file) {
    // ElfSections returns an empty span for every case it refuses, so this answers empty without
    // separate checks.
    return ElfSections(file).Find(VersionSectionName);
}

// Each loop turn cuts one key off the path. For example, "StringFileInfo\040904E4\FileVersion"
// descends three levels, and a trailing backslash, as in "A\", ends after "A". An empty path gives
// the root itself, which answers only if the root is text.
std::string QueryVersionValue(std::span<const std::uint8_t> record, std::string_view path) {
    Bytes rest;
    std::optional<Block> block = ReadBlock(record, rest);
    while (block && !path.empty()) {
        const std::size_t cut = path.find('\\');
        const std::string_view key = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        block = FindChild(block->children, key);
    }
    if (!block || !block->text) {
        return {};
    }
    return Utf16ToUtf8(block->value);
}

} // namespace vorlan
