#include "widgets/markup/MarkupValues.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "platform/objects/NamedColors.h"

namespace vorlan {

namespace {

char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameAscii(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != lower[i])
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = UpperChar(c);
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Entity {
    std::string_view name; // lower case
    std::string_view text; // UTF-8
};

constexpr std::array<Entity, 9> Entities{{{"&amp;", "&"},
                                          {"&quot;", "\""},
                                          {"&sect;", "\xC2\xA7"},
                                          {"&permil;", "\xE2\x80\xB0"},
                                          {"&reg;", "\xC2\xAE"},
                                          {"&copy;", "\xC2\xA9"},
                                          {"&para;", "\xC2\xB6"},
                                          {"&trade;", "\xE2\x84\xA2"},
                                          {"&euro;", "\xE2\x82\xAC"}}};
constexpr size_t LongestEntity = 8; // "&permil;"

// The entity rounds replace, round after round, the first occurrence of each entity until a round
// finds none. Occurrences never overlap (each runs from "&" to the next ";"), and a replacement can
// only start a new one to its right (only "&amp;" yields a character of an entity), so the rounds
// end in the one text in which no entity is left, whatever the order. One pass from the left gets
// there in linear time: an entity is replaced as soon as its ";" arrives.
std::string ReplaceEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c != ';')
            continue;
        // Only the last few characters can hold an entity's "&": looking further back would read
        // the whole output at every ";".
        const size_t from = out.size() > LongestEntity ? out.size() - LongestEntity : 0;
        const std::string_view window = std::string_view(out).substr(from);
        const size_t amp = window.rfind('&');
        if (amp == std::string_view::npos)
            continue;
        const std::string_view tail = window.substr(amp);
        for (const Entity& e : Entities)
            if (SameAscii(tail, e.name)) {
                out.replace(from + amp, tail.size(), e.text);
                break;
            }
    }
    return out;
}

// The case-insensitive occurrences of `lower` in text, and whether each is written in lower case.
void ReplaceWhileLowerCaseRemains(std::string& text, std::string_view lower, std::string_view by) {
    std::vector<size_t> found;
    size_t lastLower = std::string::npos;
    for (size_t i = 0; i + lower.size() <= text.size();) {
        if (SameAscii(std::string_view(text).substr(i, lower.size()), lower)) {
            if (text.compare(i, lower.size(), lower) == 0)
                lastLower = found.size();
            found.push_back(i);
            i += lower.size();
        } else {
            ++i;
        }
    }
    if (lastLower == std::string::npos)
        return;
    // Replacing never makes or breaks another occurrence (the replacement holds no "&"), so the
    // loop of the rule replaces exactly the occurrences up to the last lower-case one.
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t k = 0; k <= lastLower; ++k) {
        out.append(text, copied, found[k] - copied);
        out += by;
        copied = found[k] + lower.size();
    }
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

} // namespace

std::string UpperAscii(std::string_view text) {
    std::string u(text);
    for (char& c : u)
        c = UpperChar(c);
    return u;
}

std::optional<TAlphaColor> FindMarkupColorName(std::string_view name) {
    if (name.size() <= 3 || !SameAscii(name.substr(0, 3), "cla"))
        return std::nullopt;
    std::string keyword(name.substr(3));
    for (char& c : keyword)
        c = LowerChar(c);
    if (!IsCss3ColorKeyword(keyword))
        return std::nullopt;
    return NamedColor(keyword);
}

TAlphaColor ParseMarkupColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        TAlphaColor color = 0xFF000000;
        for (int pair = 0; pair < 3; ++pair) {
            const size_t at = 1 + 2 * static_cast<size_t>(pair);
            int byte = 0;
            if (at + 2 <= value.size()) {
                const int hi = HexDigit(value[at]), lo = HexDigit(value[at + 1]);
                byte = hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
            }
            color |= static_cast<TAlphaColor>(byte) << (16 - 8 * pair);
        }
        return color;
    }
    return FindMarkupColorName(value).value_or(0xFF000000);
}

QuotedValue FindQuotedValue(std::string_view tag, std::string_view keyword) {
    QuotedValue v;
    const size_t at = tag.find(keyword);
    if (at == std::string_view::npos)
        return v;
    v.keyword = true;
    const size_t open = tag.find('"', at + keyword.size());
    if (open == std::string_view::npos)
        return v;
    const size_t close = tag.find('"', open + 1);
    if (close == std::string_view::npos)
        return v;
    v.start = open + 1;
    v.length = close - open - 1;
    return v;
}

std::string ExtractQuotedValue(std::string_view tag, std::string_view keyword) {
    return std::string(FindQuotedValue(tag, keyword).In(tag));
}

MarkupNumber ReadMarkupNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    long long value = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        const int d = HexDigit(text[i]);
        if (d < 0 || d >= base)
            break;
        value = std::min<long long>(value * base + d, static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    MarkupNumber n;
    n.value = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    n.complete = digits > 0 && i == text.size();
    return n;
}

std::string PreprocessMarkup(std::string_view markup) {
    std::string text =
        markup.find('&') != std::string_view::npos ? ReplaceEntities(markup) : std::string(markup);
    if (const size_t hash = text.find("<#"); hash != std::string::npos) {
        text.erase(hash, 1);
        if (const size_t close = text.find('>', hash); close != std::string::npos)
            text.erase(close, 1);
    }
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\r')
            out += "<BR>";
        else if (c != '\n')
            out += c;
    }
    return out;
}

std::string ReplaceChunkEntities(std::string_view chunk) {
    std::string text(chunk);
    if (text.find('&') == std::string::npos)
        return text;
    ReplaceWhileLowerCaseRemains(text, "&nbsp;", " ");
    ReplaceWhileLowerCaseRemains(text, "&lt;", "<");
    ReplaceWhileLowerCaseRemains(text, "&gt;", ">");
    return text;
}

} // namespace vorlan
