/*
 * Tests the run controller's free functions against the engine state that EngineTest provides:
 * SpeedInterval, which maps the slider to a timer interval; ResetRun, which reseeds, clears the
 * flags and the logs and reads the three parameter boxes; and RunToCompletion, which breeds until
 * the generation limit or the target. Globals such as StopRequested, GenerationCount and
 * RandomSource are set directly before a call and read back after it. SetSeedOverride fixes the
 * seed, so bred phrases and counts repeat.
 */
#include <gtest/gtest.h>

#include "control/ParseInteger.h"
#include "control/RunController.h"
#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "tests/support/EngineFixture.h"

namespace vorlan {
namespace {

class RunControllerTest : public testing::EngineTest {
protected:
    // The boxes hold the designed defaults, and boxes refers to them, so a SetText in a test
    // changes what the next ResetRun reads.
    StringBox mutations{"5"}, maxGen{"100"}, offspring{"100"};
    ParameterBoxes boxes{mutations, maxGen, offspring};
};

// Up to 80 the interval falls by 100 for each 10 of the slider; just under 90 it is 10, and from
// 90 up it is 1.
TEST_F(RunControllerTest, SpeedIntervalTable) {
    struct Case {
        double value;
        int32_t interval;
    };
    const Case cases[] = {{0, 900},  {10, 800}, {20, 700},  {30, 600}, {40, 500}, {50, 400}, {60, 300},
                          {70, 200}, {80, 100}, {89.9, 10}, {90, 1},   {95, 1},   {100, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SpeedInterval(c.value), c.interval) << c.value;
}

// Every flag and the count are dirtied first, so the test shows that ResetRun clears each one,
// restores the fittest from RandomStart, reseeds from the override and reads "007" as 7.
TEST_F(RunControllerTest, ResetRunStartsAgainFromTheRandomStart) {
    SetSeedOverride(5u);
    RandomStart = MakePhrase("ABCDEFGHIJKLMNOPQRSTUVWXYZ A");
    StopRequested = RunCompleted = true;
    GenerationCount = 17;
    RandomSource = 1;
    maxGen.SetText("007");
    ResetRun(boxes);
    EXPECT_FALSE(StopRequested);
    EXPECT_FALSE(RunCompleted);
    EXPECT_EQ(GenerationCount, 0);
    EXPECT_EQ(CurrentFittest, RandomStart);
    EXPECT_EQ(RandomSource, 5u) << "re-seeded";
    EXPECT_EQ(MaxGenerations, 7);
    EXPECT_EQ(view.calls, std::vector<std::string>{"clear logs"});
}

// Reseeding and clearing the logs come before the boxes are read, and the mutation box is read
// before the limit box. So 12 is kept when "abc" throws, while the count, the fittest phrase and
// RunCompleted stay as they were.
TEST_F(RunControllerTest, ResetRunStopsAtAConversionErrorAfterReseedingAndClearing) {
    SetSeedOverride(5u);
    StopRequested = RunCompleted = true;
    GenerationCount = 17;
    const Phrase before = CurrentFittest = MakePhrase("ABCDEFGHIJKLMNOPQRSTUVWXYZ A");
    RandomStart = MakePhrase("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
    mutations.SetText("12");
    maxGen.SetText("abc");
    EXPECT_THROW(ResetRun(boxes), ConversionError);
    EXPECT_FALSE(StopRequested);
    EXPECT_EQ(RandomSource, 5u);
    EXPECT_EQ(view.calls, std::vector<std::string>{"clear logs"});
    EXPECT_EQ(MutationPercent, 12);
    EXPECT_EQ(GenerationCount, 17);
    EXPECT_EQ(CurrentFittest, before);
    EXPECT_TRUE(RunCompleted);
}

// With 100 % mutation every child is random, so the run goes on to the limit and stops at exactly
// 1000.
TEST_F(RunControllerTest, RunToCompletionBreedsUntilTheLimit) {
    SetSeedOverride(11u);
    mutations.SetText("100"); // every child a fresh random phrase: the target is practically never met
    maxGen.SetText("1000");
    DrawRandomStart();
    ResetRun(boxes);
    RunToCompletion();
    EXPECT_TRUE(RunCompleted);
    EXPECT_EQ(GenerationCount, 1000);
}

// A limit of 1 gives exactly one generation. With seed 3 and a limit of 100000, the run reaches
// the target phrase before the limit.
TEST_F(RunControllerTest, RunToCompletionBreedsAtLeastOneGenerationAndStopsAtTheTarget) {
    SetSeedOverride(3u);
    maxGen.SetText("1");
    ResetRun(boxes);
    RunToCompletion();
    EXPECT_EQ(GenerationCount, 1);

    maxGen.SetText("100000");
    ResetRun(boxes);
    RunToCompletion();
    EXPECT_EQ(CurrentFittest, TargetPhrase);
    EXPECT_LT(GenerationCount, 100000);
}

// The stop request set after the reset is enough to keep RunToCompletion from breeding.
TEST_F(RunControllerTest, RunToCompletionDoesNothingWhenStopIsRequested) {
    ResetRun(boxes);
    StopRequested = true;
    RunToCompletion();
    EXPECT_EQ(GenerationCount, 0);
}

} // namespace
} // namespace vorlan
