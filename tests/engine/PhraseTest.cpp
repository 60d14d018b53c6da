/*
 * Checks that fitness counts the positions matching the target and that RandomStart and
 * CurrentFittest hold the target at load. Also checks that phrases copy by value and that
 * DrawRandomStart draws a repeatable start and reports it to the fixture's view.
 */
#include <gtest/gtest.h>

#include "engine/Phrase.h"
#include "engine/RandomSource.h"
#include "tests/support/EngineFixture.h"

namespace vorlan {
namespace {

using PhraseTest = testing::EngineTest;

// Only exact letters score. 28 spaces score 5, one for each space in the target, and "MZZ...ZN"
// scores 2 for its first and last letters.
TEST_F(PhraseTest, FitnessCountsExactMatchesOnly) {
    struct Case {
        const char* phrase;
        int32_t fitness;
    };
    const Case cases[] = {
        {"METHINKS IT IS LIKE A VORLAN", 28},
        {"                            ", 5},
        {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", 0},
        {"NETHINKS IT IS LIKE A VORLAN", 27}, // a near letter earns nothing
        {"METHINKS IT IS LIKE A VORLAM", 27},
        {"MZZZZZZZZZZZZZZZZZZZZZZZZZZN", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fitness(MakePhrase(c.phrase)), c.fitness) << c.phrase;
}

TEST_F(PhraseTest, PhrasesHoldTheTargetAtProgramLoad) {
    EXPECT_EQ(PhraseText(RandomStart), "METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(PhraseText(CurrentFittest), "METHINKS IT IS LIKE A VORLAN");
}

TEST_F(PhraseTest, PhrasesAreValues) {
    Phrase copy = CurrentFittest;
    copy[0] = 'Z';
    EXPECT_EQ(CurrentFittest[0], 'M');
}

// With the seed fixed by SetSeedOverride, each DrawRandomStart reseeds from 1, which is why the
// second draw repeats the first.
TEST_F(PhraseTest, DrawRandomStartReseedsDraws28SymbolsAndShowsThem) {
    SetSeedOverride(1u);
    DrawRandomStart();
    // From seed 1: the first draws of RandomBelow(27) are 0 and 23 (a space, then "W").
    EXPECT_EQ(RandomStart[0], ' ');
    EXPECT_EQ(RandomStart[1], 'W');
    for (char c : RandomStart)
        EXPECT_NE(PhraseAlphabet.find(c), std::string_view::npos);
    // The view receives exactly one call, announcing the new start.
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0], "start " + PhraseText(RandomStart));
    EXPECT_EQ(PhraseText(CurrentFittest), "METHINKS IT IS LIKE A VORLAN") << "only RandomStart changes";

    // The same seed draws the same start again.
    const Phrase first = RandomStart;
    DrawRandomStart();
    EXPECT_EQ(RandomStart, first);
}

} // namespace
} // namespace vorlan
