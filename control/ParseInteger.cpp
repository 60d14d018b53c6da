#include "control/ParseInteger.h"

#include <algorithm>
#include <optional>

namespace vorlan {

namespace {

// A box can hold a megabyte of pasted text; quoted whole, it would push the error box's OK button
// off the screen. Very long texts keep their two ends around an ellipsis.
constexpr size_t QuotedEnd = 30;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset after `count` UTF-8 characters from the start, or before `count` from the end.
// A character has at most three continuation bytes, so bytes that are not UTF-8 still count.
size_t CharsFromStart(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        const size_t limit = std::min(s.size(), i + 4);
        for (++i; i < limit && IsContinuation(s[i]); ++i) {
        }
    }
    return i;
}
size_t CharsFromEnd(std::string_view s, size_t count) {
    size_t i = s.size();
    for (size_t n = 0; i > 0 && n < count; ++n) {
        const size_t limit = i >= 4 ? i - 4 : 0;
        for (--i; i > limit && IsContinuation(s[i]); --i) {
        }
    }
    return i;
}

std::string QuotedText(std::string_view text) {
    const size_t head = CharsFromStart(text, QuotedEnd);
    const size_t tail = CharsFromEnd(text, QuotedEnd);
    // Shortened only when more than a few characters would be left out.
    if (tail > head && CharsFromStart(text.substr(head), 4) < tail - head)
        return std::string(text.substr(0, head)) + "\u2026" + std::string(text.substr(tail));
    return std::string(text);
}

} // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("''" + QuotedText(text) + "'' is not a valid integer value") {}

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<int32_t> Parse(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::string_view rest = s.substr(i);
    size_t prefix = 0;
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;
    else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        prefix = 1;

    if (prefix > 0) {
        const std::string_view digits = rest.substr(prefix);
        if (digits.empty())
            return std::nullopt;
        uint32_t pattern = 0;
        int significant = 0;
        for (char c : digits) {
            const auto d = HexDigit(c);
            if (!d)
                return std::nullopt;
            if (significant > 0 || *d != 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            pattern = pattern << 4 | static_cast<uint32_t>(*d);
        }
        if (negative)
            pattern = 0u - pattern;
        return static_cast<int32_t>(pattern);
    }

    if (rest.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) // past every value either sign allows
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

int32_t ParseInteger(std::string_view text) {
    if (const auto value = Parse(text))
        return *value;
    throw ConversionError(text);
}

} // namespace vorlan
