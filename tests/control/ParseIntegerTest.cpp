#include <gtest/gtest.h>

#include <optional>

#include "control/ParseInteger.h"

namespace vorlan {
namespace {

TEST(ParseInteger, AcceptedAndRejectedTexts) {
    struct Case {
        const char* text;
        std::optional<int32_t> value; // empty: a conversion error
    };
    const Case cases[] = {
        {"0", 0},
        {"5", 5},
        {"007", 7},
        {"+7", 7},
        {"-3", -3},
        {"-0", 0},
        {"   10", 10},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"000000000002147483647", 2147483647},
        {"$A", 10},
        {"$a", 10},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"$10", 16},
        {"-$10", -16},
        {"+x10", 16},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$000000000001", 1}, // leading zeros are not significant digits
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt}, // 9 significant digits
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"-$", std::nullopt},
        {"10 ", std::nullopt},
        {"\t10", std::nullopt},
        {"1 0", std::nullopt},
        {"- 1", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"$G", std::nullopt},
        {"0x1G", std::nullopt},
        {"$-1", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // a digit of another script
    };
    for (const Case& c : cases) {
        if (c.value) {
            EXPECT_EQ(ParseInteger(c.text), *c.value) << "'" << c.text << "'";
        } else {
            EXPECT_THROW(ParseInteger(c.text), ConversionError) << "'" << c.text << "'";
        }
    }
}

TEST(ParseInteger, ErrorQuotesTheTextAsTyped) {
    try {
        ParseInteger(" 10 ");
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' 10 '' is not a valid integer value");
    }
}

} // namespace
} // namespace vorlan
