/*
 * Turns typed UTF-8 into a Target of capital letters and spaces, and scores bred phrases against
 * it. ReadTarget walks the text one code point at a time with Decode, folds a to z into capitals
 * and stops at the first refused character with a message built by Named. The empty and
 * over-length checks come only after the whole text has passed. A Target builds its seed ranges in
 * its constructor, so each Prefix carries ranges for its own text. Fitness, LettersLost and
 * SymbolsText read only the first Length() entries of a Symbols array.
 */
#include "engine/Target.h"

#include <cstdio>

namespace vorlan {

namespace {

// The code point starting at text[at] and its length in bytes; nullopt for a byte that does not
// start well-formed UTF-8 (over-long forms and surrogates included).
struct CodePoint {
    char32_t value;
    size_t bytes;
};
// Example: "é" is C3 A9; the lead matches 110xxxxx, giving value 0x03, then (0x03 << 6) | 0x29 =
// 0xE9, which is at least 0x80 and so accepted. The over-long C0 80 gives 0, below least, and is
// refused.
std::optional<CodePoint> Decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return CodePoint{lead, 1};
    size_t bytes = 0;
    char32_t value = 0, least = 0;
    if ((lead & 0xE0) == 0xC0)
        bytes = 2, value = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        bytes = 3, value = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        bytes = 4, value = lead & 0x07, least = 0x10000;
    else
        return std::nullopt;
    // Checked before the loop, so every continuation byte read lies inside the view.
    if (at + bytes > text.size())
        return std::nullopt;
    for (size_t i = 1; i < bytes; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return CodePoint{value, bytes};
}

// "'!'", "'é' (U+00E9)", "\"'\"", or "U+0009" for a character that shows nothing.
std::string Named(std::string_view text, const CodePoint& c, size_t at) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.value));
    const bool control = c.value < 0x20 || (c.value >= 0x7F && c.value < 0xA0);
    if (control)
        return code;
    // An apostrophe is quoted with double quotes, so it is not lost among the single ones.
    const char quote = c.value == '\'' ? '"' : '\'';
    const std::string shown = quote + std::string(text.substr(at, c.bytes)) + quote;
    return c.value < 0x80 ? shown : shown + " (" + code + ")";
}

} // namespace

Target::Target() : Target(std::string(TargetPhraseText)) {}

Target::Target(std::string text) : text_(std::move(text)), ranges_(RangesOf(text_)) {}

Target Target::Prefix(int length) const {
    return Target(text_.substr(0, static_cast<size_t>(length)));
}

TargetReading ReadTarget(std::string_view text) {
    std::string symbols;
    // Counts code points from 1, not bytes: in "é!" the '!' starts at byte 2 and is reported at
    // position 2.
    size_t position = 1;
    for (size_t at = 0; at < text.size(); ++position) {
        const std::optional<CodePoint> c = Decode(text, at);
        if (!c) {
            // The raw byte is shown here because Named needs a decoded code point.
            char named[64];
            std::snprintf(named, sizeof named, "the byte 0x%02X at position %zu is not UTF-8 text",
                          static_cast<unsigned>(static_cast<unsigned char>(text[at])), position);
            return {std::nullopt, named};
        }
        char32_t v = c->value;
        // Folding comes before the check, so 'b' passes as 'B'; letters outside A to Z, accented
        // ones included, are refused.
        if (v >= 'a' && v <= 'z')
            v -= 'a' - 'A';
        if (v != ' ' && (v < 'A' || v > 'Z'))
            return {std::nullopt, Named(text, *c, at) + " at position " + std::to_string(position) +
                                      " is not a letter or a space"};
        symbols += static_cast<char>(v);
        at += c->bytes;
    }
    // The length checks follow the loop, so a bad character is reported even in a text that is
    // also too long.
    if (symbols.empty())
        return {std::nullopt, "the target is empty: it needs 1 to " + std::to_string(MaxTargetLength) +
                                  " letters and spaces"};
    if (symbols.size() > static_cast<size_t>(MaxTargetLength))
        return {std::nullopt, "the target has " + std::to_string(symbols.size()) +
                                  " letters and spaces, more than " + std::to_string(MaxTargetLength)};
    return {Target(std::move(symbols)), {}};
}

int32_t Fitness(const Target& target, const Symbols& phrase) {
    int32_t fit = 0;
    const std::string& text = target.Text();
    // Adds 1 per equal position: target "AB" against a phrase starting "AC" scores 1.
    for (size_t j = 0; j < text.size(); ++j)
        fit += phrase[j] == text[j];
    return fit;
}

int32_t LettersLost(const Target& target, const Symbols& parent, const Symbols& winner) {
    int32_t lost = 0;
    const std::string& text = target.Text();
    // Only positions right in parent and wrong in winner count; positions winner gained do not
    // offset them.
    for (size_t j = 0; j < text.size(); ++j)
        lost += parent[j] == text[j] && winner[j] != text[j];
    return lost;
}

std::string SymbolsText(const Target& target, const Symbols& phrase) {
    return std::string(phrase.begin(), phrase.begin() + target.Length());
}

} // namespace vorlan
