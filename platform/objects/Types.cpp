#include "platform/objects/Types.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace vorlan {

namespace {

// "(a,b,...)" with exactly n numbers.
std::optional<std::vector<float>> ParseTuple(std::string_view text, size_t n) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::vector<float> values;
    while (true) {
        const size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        float v = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // "nan" and "inf" read as numbers, but no point or rectangle is made of them.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || !std::isfinite(v))
            return std::nullopt;
        values.push_back(v);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != n)
        return std::nullopt;
    return values;
}

// The shortest text that reads back as the same float ("160", "0.5", "4.8979615e+15"): six digits
// would move a large coordinate when a description is written and read again.
std::string Number(float v) {
    if (v == 0)
        v = 0; // no negative zero, which reads back as no change from zero
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

std::optional<TPointF> ParsePoint(std::string_view text) {
    const auto v = ParseTuple(text, 2);
    if (!v)
        return std::nullopt;
    return TPointF{(*v)[0], (*v)[1]};
}

std::optional<TRectF> ParseRect(std::string_view text) {
    const auto v = ParseTuple(text, 4);
    if (!v)
        return std::nullopt;
    return TRectF{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::string FormatPoint(const TPointF& p) {
    return "(" + Number(p.X) + "," + Number(p.Y) + ")";
}

std::string FormatRect(const TRectF& r) {
    return "(" + Number(r.Left) + "," + Number(r.Top) + "," + Number(r.Right) + "," + Number(r.Bottom) + ")";
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace vorlan
