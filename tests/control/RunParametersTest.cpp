/*
 * Checks how the three parameter boxes become integers. The mutation percent is held to 1..100,
 * and its box is rewritten only when the value was clamped. The two counts are held to at least
 * one, and their boxes are always rewritten in plain decimal. ReadRunParameters stores into
 * MutationPercent, MaxGenerations and OffspringCount, while ReadRunSettings returns a RunSettings
 * by the same rules and leaves those globals alone. A box that fails to parse throws
 * ConversionError, and the fields stored before it stay written.
 */
#include <gtest/gtest.h>

#include "control/ParseInteger.h"
#include "control/RunParameters.h"
#include "tests/support/EngineFixture.h"

namespace vorlan {
namespace {

class RunParametersTest : public testing::EngineTest {
protected:
    StringBox mutations{"5"}, maxGen{"100"}, offspring{"100"};
    // The boxes are bundled in reading order (mutation, generations, offspring), which is why a
    // bad box leaves the fields after it unwritten.
    ParameterBoxes boxes{mutations, maxGen, offspring};
};

TEST_F(RunParametersTest, MutationsIsClampedAndWrittenBackOnlyWhenClamped) {
    struct Case {
        const char* typed;
        int32_t value;
        const char* shown;
    };
    // Only an out-of-range value rewrites the box. "150" becomes 100 and shows "100", while "007",
    // "+7" and "  1" read as 7, 7 and 1 and keep their text. "$64" is hexadecimal 100, inside the
    // range, so "$64" stays; "$FFFFFFFF" reads below 1 and is raised to 1. Empty text gives 5 and
    // shows "5".
    const Case cases[] = {{"0", 1, "1"},         {"150", 100, "100"}, {"-3", 1, "1"},  {"50", 50, "50"},
                          {"", 5, "5"},          {"007", 7, "007"},   {"+7", 7, "+7"}, {"$64", 100, "$64"},
                          {"$FFFFFFFF", 1, "1"}, {"  1", 1, "  1"}};
    for (const Case& c : cases) {
        mutations.SetText(c.typed);
        EXPECT_EQ(ReadMutationPercent(mutations), c.value) << "'" << c.typed << "'";
        EXPECT_EQ(mutations.GetText(), c.shown) << "'" << c.typed << "'";
    }
}

TEST_F(RunParametersTest, CountsAreAtLeastOneAndAlwaysWrittenBackInDecimal) {
    struct Case {
        const char* typed;
        int32_t value;
        const char* shown;
    };
    // Every accepted count is written back in decimal: "007" shows "7", and "$10" and "x10" both
    // read as hexadecimal 16. Leading spaces are accepted and empty text gives 100. 2147483647,
    // the largest int32_t, passes unchanged, while 2147483648 fails in the next test. Zero,
    // negatives and "$FFFFFFFF" are raised to 1.
    const Case cases[] = {{"", 100, "100"},     {"0", 1, "1"},
                          {"-5", 1, "1"},       {"+25", 25, "25"},
                          {"007", 7, "7"},      {"$10", 16, "16"},
                          {"$A", 10, "10"},     {"x10", 16, "16"},
                          {"   10", 10, "10"},  {"2147483647", 2147483647, "2147483647"},
                          {"$FFFFFFFF", 1, "1"}};
    for (const Case& c : cases) {
        maxGen.SetText(c.typed);
        offspring.SetText(c.typed);
        // The same text goes into both count boxes, so one read checks both fields against one
        // expectation.
        ReadRunParameters(boxes);
        EXPECT_EQ(MaxGenerations, c.value) << "'" << c.typed << "'";
        EXPECT_EQ(OffspringCount, c.value) << "'" << c.typed << "'";
        EXPECT_EQ(maxGen.GetText(), c.shown) << "'" << c.typed << "'";
        EXPECT_EQ(offspring.GetText(), c.shown) << "'" << c.typed << "'";
    }
}

TEST_F(RunParametersTest, AFailingBoxKeepsItsTextAndStopsTheReadThere) {
    struct Case {
        const char* mutations;
        const char* maxGen;
        const char* offspring;
        const char* error;
        int32_t mutation, limit, count; // the fields afterwards
    };
    // Before each case the fields hold 9, 99, 999.
    const Case cases[] = {
        {"abc", "20", "30", "''abc'' is not a valid integer value", 9, 99, 999},
        {"40", "abc", "abc", "''abc'' is not a valid integer value", 40, 99, 999},
        {"40", "20", "10 ", "''10 '' is not a valid integer value", 40, 20, 999},
        {"40", "2147483648", "30", "''2147483648'' is not a valid integer value", 40, 99, 999},
    };
    for (const Case& c : cases) {
        // Sentinel values show which fields the read reached before it threw.
        MutationPercent = 9, MaxGenerations = 99, OffspringCount = 999;
        mutations.SetText(c.mutations), maxGen.SetText(c.maxGen), offspring.SetText(c.offspring);
        // A trailing space, as in "10 ", fails although leading spaces are accepted. The second
        // case has two bad boxes but reports only the first.
        try {
            ReadRunParameters(boxes);
            ADD_FAILURE() << "no conversion error for " << c.error;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        EXPECT_EQ(MutationPercent, c.mutation) << c.error;
        EXPECT_EQ(MaxGenerations, c.limit) << c.error;
        EXPECT_EQ(OffspringCount, c.count) << c.error;
        // In every case the offspring box is the failing one or comes after it, so its text must
        // be unchanged.
        EXPECT_EQ(offspring.GetText(), c.offspring) << "the failing box and those after it keep their text";
    }
}

// A second window reads its own boxes while the main window's run goes on: the same values, texts
// written back and errors, but the run's fields stay as they were.
TEST_F(RunParametersTest, SettingsAreReadByTheSameRulesWithoutTouchingTheRun) {
    // These sentinels must survive both the successful read and the failing one below.
    MutationPercent = 9, MaxGenerations = 99, OffspringCount = 999;
    mutations.SetText("150"), maxGen.SetText(""), offspring.SetText("x10");
    const RunSettings s = ReadRunSettings(boxes);
    EXPECT_EQ(s.mutationPercent, 100);
    EXPECT_EQ(s.maxGenerations, 100);
    EXPECT_EQ(s.offspringCount, 16);
    EXPECT_EQ(mutations.GetText(), "100");
    EXPECT_EQ(maxGen.GetText(), "100");
    EXPECT_EQ(offspring.GetText(), "16");

    // A bad generations box throws from ReadRunSettings just as it does from ReadRunParameters.
    maxGen.SetText("ten");
    try {
        ReadRunSettings(boxes);
        ADD_FAILURE() << "no conversion error for 'ten'";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "''ten'' is not a valid integer value");
    }
    EXPECT_EQ(MutationPercent, 9);
    EXPECT_EQ(MaxGenerations, 99);
    EXPECT_EQ(OffspringCount, 999);
}

} // namespace
} // namespace vorlan
