#pragma once
// The small readers the markup engine and its tags share: colour values, quoted attribute values,
// numbers, and the preprocessing of a whole markup text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/objects/Types.h"

namespace vorlan {

// A-Z only, as the markup's tag and attribute tests compare; other bytes stay as they are, so
// positions in the upper-cased copy are positions in the text as written.
std::string UpperAscii(std::string_view text);

// "#RRGGBB" (a pair cut short by the end, or holding anything but a hexadecimal digit, counts 0),
// or one of the 147 CSS keyword colours with the prefix "cla" in any letter case ("claRed");
// anything else is opaque black.
TAlphaColor ParseMarkupColor(std::string_view value);
// The colour of a "cla" name from the one named-colour table, without regard to case.
std::optional<TAlphaColor> FindMarkupColorName(std::string_view name);

// Where a keyword's value stands in a tag: the characters between the first double quote after
// the keyword (found as a plain substring) and the next double quote.
struct QuotedValue {
    bool keyword = false; // the keyword occurs at all
    size_t start = 0;     // of the value; with length 0 when there is none
    size_t length = 0;
    std::string_view In(std::string_view tag) const { return tag.substr(start, length); }
};
QuotedValue FindQuotedValue(std::string_view tag, std::string_view keyword);
// The value as a string; empty when the keyword or either quote is missing.
std::string ExtractQuotedValue(std::string_view tag, std::string_view keyword);

// An integer: leading spaces, an optional sign, an optional hexadecimal prefix ("$", "x", "0x" in
// either case), then digits; reading stops at the first other character and keeps what it read
// (0 when nothing). Values beyond the range of int are held at its ends. `complete` tells that
// digits were read and nothing else follows them.
struct MarkupNumber {
    int value = 0;
    bool complete = false;
};
MarkupNumber ReadMarkupNumber(std::string_view text);

// Once per call, before layout: the entities of the text (&amp; &quot; &sect; &permil; &reg;
// &copy; &para; &trade; &euro;, in any letter case) replaced until none is left, so "&amp;quot;"
// becomes a double quote; the first "<#" loses its "<" and the first ">" after it; every CR
// becomes "<BR>" and every LF goes.
std::string PreprocessMarkup(std::string_view markup);

// In one chunk of text: "&nbsp;" becomes a space, then "&lt;" "<", then "&gt;" ">". Each entity is
// replaced, first occurrence first and in any letter case, for as long as the chunk still holds it
// in lower case, so "&NBSP;" alone stays as written.
std::string ReplaceChunkEntities(std::string_view chunk);

} // namespace vorlan
