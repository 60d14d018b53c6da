// The parameter boxes' integer conversion against a small model of the accepted syntax and range,
// written apart from it: any text is either the model's number or a conversion error.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "control/ParseInteger.h"

namespace {

std::optional<int32_t> Model(std::string_view s) {
    const size_t start = s.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    s.remove_prefix(start);
    const bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-')
        s.remove_prefix(1);
    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"})
        if (s.starts_with(prefix)) {
            base = 16;
            s.remove_prefix(prefix.size());
            break;
        }
    const std::string_view digits = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (s.empty() || s.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;
    const size_t first = s.find_first_not_of('0');
    const std::string_view significant = first == std::string_view::npos ? "0" : s.substr(first);
    if (base == 16) {
        if (significant.size() > 8)
            return std::nullopt;
        uint32_t bits = 0;
        std::from_chars(significant.data(), significant.data() + significant.size(), bits, 16);
        return static_cast<int32_t>(negative ? ~bits + 1 : bits);
    }
    if (significant.size() > 10)
        return std::nullopt;
    int64_t value = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), value);
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> expected = Model(text);
    std::optional<int32_t> got;
    try {
        got = vorlan::ParseInteger(text);
    } catch (const vorlan::ConversionError& e) {
        // The quoted text is shortened, so the message stays small whatever was typed.
        if (std::string_view(e.what()).size() > 300)
            std::abort();
    }
    if (got != expected)
        std::abort();
    return 0;
}
