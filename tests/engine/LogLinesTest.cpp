/*
 * Checks the fixed text formats of the log: a four-character number field, a generation line with
 * an optional child suffix, and an offspring line with its fitness.
 */
#include <gtest/gtest.h>

#include "engine/LogLines.h"

namespace vorlan {
namespace {

// Numbers are right-aligned in four characters, and a longer number keeps only its last four
// digits: 10000 shows "0000" and 2147483647 shows "3647".
TEST(LogLines, NumberFieldIsFourCharactersWide) {
    struct Case {
        int64_t n;
        const char* text;
    };
    const Case cases[] = {{0, "   0"},    {7, "   7"},     {31, "  31"},    {999, " 999"},
                          {9999, "9999"}, {10000, "0000"}, {12345, "2345"}, {2147483647, "3647"}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberField(c.n), c.text) << c.n;
}

TEST(LogLines, LineFormats) {
    const Phrase p = MakePhrase("METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(GenerationLine(7, p, 31, false), "   7: METHINKS IT IS LIKE A VORLAN");
    // The last argument adds the "(child=N)" suffix; child 0 is printed like any other number.
    EXPECT_EQ(GenerationLine(7, p, 31, true), "   7: METHINKS IT IS LIKE A VORLAN (child=31)");
    EXPECT_EQ(GenerationLine(12, p, 0, true), "  12: METHINKS IT IS LIKE A VORLAN (child=0)");
    EXPECT_EQ(OffspringLine(5, p, 28), "   5: METHINKS IT IS LIKE A VORLAN (fit=28)");
}

} // namespace
} // namespace vorlan
