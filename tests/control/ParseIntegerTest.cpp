/*
 * Checks ParseInteger against a table of texts it must accept or reject, then checks the message
 * of the ConversionError it throws. Accepted texts may start with spaces, then a sign, then a hex
 * prefix of $, x or 0x; a hex value of up to eight significant digits wraps into the signed 32-bit
 * range, so $FFFFFFFF reads as -1. Every rejected text must throw rather than return. The message
 * quotes the text as typed between doubled single quotes, and a text over 64 characters keeps 30
 * characters at each end around an ellipsis.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control/ParseInteger.h"

namespace vorlan {
namespace {

TEST(ParseInteger, AcceptedAndRejectedTexts) {
    struct Case {
        const char* text;
        std::optional<int32_t> value; // empty: a conversion error
    };
    // The sign comes before the hex prefix ("-$10" is -16) and never after it ("$-1" fails). Only
    // leading spaces are skipped: a tab, an inner space or a trailing space fails. Leading zeros
    // don't count toward overflow in either base, while "2147483648" and "$100000000" overflow.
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
            // Each failure message carries the text in quotes, so the failing row of the table can
            // be found.
            EXPECT_EQ(ParseInteger(c.text), *c.value) << "'" << c.text << "'";
        } else {
            EXPECT_THROW(ParseInteger(c.text), ConversionError) << "'" << c.text << "'";
        }
    }
}

// The spaces around the digits stay in the quoted text: the message quotes the text as typed, not
// a trimmed copy.
TEST(ParseInteger, ErrorQuotesTheTextAsTyped) {
    try {
        ParseInteger(" 10 ");
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' 10 '' is not a valid integer value");
    }
}

// A megabyte of pasted text once went whole into the error box and pushed its OK button off the screen.
TEST(ParseInteger, AVeryLongTextIsQuotedWithItsMiddleLeftOut) {
    // Thirty characters plus four 'b's is 64 and stays whole; with five 'b's the text is 65, and
    // the quote keeps the first 30 and the last 30 with an ellipsis between.
    const std::string thirty(30, 'a');
    const std::string euro = "\xe2\x82\xac"; // three bytes, one character
    struct Case {
        const char* what;
        std::string typed;
        std::string quoted;
    };
    // For the non-UTF-8 row, 1000 stray bytes count as 250 characters, and the 30 kept at each end
    // come to 120 bytes. For the euro row, the cut falls after 30 whole characters, 90 bytes,
    // never inside one.
    const Case cases[] = {
        {"64 characters stay whole", thirty + "bbbb" + thirty, thirty + "bbbb" + thirty},
        {"65 are shortened", thirty + "bbbbb" + thirty, thirty + "\u2026" + thirty},
        {"a megabyte", "1" + std::string(1 << 20, 'x') + "9", "1" + std::string(29, 'x') + "\u2026" + std::string(29, 'x') + "9"},
        // Stray continuation bytes count four to a character, not as one endless character.
        {"bytes that are not UTF-8", std::string(1000, '\xa2'),
         std::string(120, '\xa2') + "\u2026" + std::string(120, '\xa2')},
        {"cut between whole characters", [&] { std::string t; for (int i = 0; i < 70; ++i) t += euro; return t; }(),
         [&] { std::string t; for (int i = 0; i < 30; ++i) t += euro; t += "\u2026"; for (int i = 0; i < 30; ++i) t += euro; return t; }()},
    };
    for (const Case& c : cases) {
        try {
            ParseInteger(c.typed);
            FAIL() << c.what << ": no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "''" + c.quoted + "'' is not a valid integer value") << c.what;
        }
    }
}

} // namespace
} // namespace vorlan
