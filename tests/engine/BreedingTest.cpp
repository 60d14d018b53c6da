/*
 * Checks the breeding of one generation against a plain reference breeder and against the
 * recording view of the EngineTest fixture. Each test sets the shared globals MutationPercent,
 * VerboseStep, RandomSource and StopRequested, then calls BreedGeneration or NextGeneration and
 * inspects the BreedResult, the view and how far RandomSource moved. The tests pin down which
 * child wins a tie and that the parent survives only an all-zero generation. They also check that
 * listing children and slicing a generation change neither the winner nor the draws, that a stop
 * acts before the next child, and that GenerationBusy is cleared even when a step throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ReferenceBreeder.h"

namespace vorlan {
namespace {

using BreedingTest = testing::EngineTest;

// Every combination of rate, count, parent and seed, quiet and listed, must give the reference's
// winner and use the same draws; a count of 0 breeds no child.
TEST_F(BreedingTest, AgreesWithTheReferenceBreeder) {
    const int percents[] = {1, 3, 5, 30, 50, 51, 100};
    const int counts[] = {0, 1, 2, 7, 100};
    const std::string parents[] = {"METHINKS IT IS LIKE A VORLAN", "                            ",
                                   "QWERTYUIOPASDFGHJKLZXCVBNM Q"};
    for (int percent : percents)
        for (int count : counts)
            for (const std::string& parent : parents)
                for (uint32_t seed : {0u, 1u, 99u, 0xDEADBEEFu})
                    for (bool verbose : {false, true}) {
                    VerboseStep = verbose;
                    MutationPercent = percent;
                    RandomSource = seed;
                    const BreedResult got = BreedGeneration(count, MakePhrase(parent));
                    reference::Generator g{seed};
                    const reference::Generation want = reference::Breed(g, parent, count, percent, false);
                    SCOPED_TRACE(::testing::Message() << "percent " << percent << " count " << count
                                                      << " seed " << seed << " parent '" << parent << "'"
                                                      << (verbose ? " listed" : " quiet"));
                    EXPECT_EQ(PhraseText(got.best), want.best);
                    EXPECT_EQ(got.bestChild, want.bestChild);
                    // Equal final seeds mean both breeders advanced the generator the same number
                    // of times, so listing children costs no extra draw.
                    EXPECT_EQ(RandomSource, g.seed) << "the same number of draws";
                }
}

TEST_F(BreedingTest, FirstChildWithTheTopFitnessWinsAndAnAllZeroGenerationKeepsTheParent) {
    // Many small generations at a high rate: ties and all-zero generations both occur.
    const Phrase parent = MakePhrase("QQQQQQQQQQQQQQQQQQQQQQQQQQQQ");
    MutationPercent = 100;
    VerboseStep = true; // children are offered to the log only then
    // Across the 400 seeds, both a tie for the top fitness and a generation where every child
    // scores zero must occur, or the checks below would go unexercised.
    int ties = 0, allZero = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        RandomSource = seed * 7919u;
        const BreedResult r = BreedGeneration(3, parent);
        ASSERT_EQ(view.children.size(), 3u);
        const auto top = std::max_element(view.children.begin(), view.children.end(),
                                          [](const auto& a, const auto& b) { return a.fitness < b.fitness; });
        // With no child scoring, child number 0 stands for the kept parent.
        if (top->fitness == 0) {
            ++allZero;
            EXPECT_EQ(r.bestChild, 0);
            EXPECT_EQ(r.best, parent);
            continue;
        }
        // max_element returns the first of equal maxima.
        EXPECT_EQ(r.bestChild, top->number);
        EXPECT_EQ(r.best, top->phrase);
        // The comparison yields 0 or 1, so ties counts the generations whose top score is shared.
        ties += std::count_if(view.children.begin(), view.children.end(),
                              [&](const auto& c) { return c.fitness == top->fitness; }) > 1;
    }
    EXPECT_GT(ties, 0);
    EXPECT_GT(allZero, 0);
}

TEST_F(BreedingTest, TheParentDoesNotCompete) {
    // A perfect parent is replaced by the first child that scores at all.
    MutationPercent = 100;
    VerboseStep = true;
    for (uint32_t seed = 1; seed < 50; ++seed) {
        RandomSource = seed;
        const BreedResult r = BreedGeneration(1, TargetPhrase);
        ASSERT_EQ(view.children.size(), 1u);
        // A zero-scoring child leaves the parent in place, so only a scoring child is checked. Its
        // fitness below the parent's 28 shows it won without facing the parent.
        if (view.children[0].fitness > 0) {
            EXPECT_EQ(r.bestChild, 1);
            EXPECT_EQ(Fitness(r.best), view.children[0].fitness);
            EXPECT_LT(Fitness(r.best), 28);
        }
    }
}

TEST_F(BreedingTest, StopRequestedEndsTheGenerationBeforeTheNextChild) {
    // Stop after the fifth child although the generation asked for 2147483647.
    struct StoppingView : testing::RecordingView {
        // Child numbers start at 1, so stopping inside the log of child 5 leaves exactly five
        // children recorded.
        void LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) override {
            RecordingView::LogOffspring(child, phrase, fitness);
            if (child == 5)
                StopRequested = true;
        }
    } stopping;
    SetRunView(&stopping);
    MutationPercent = 5;
    RandomSource = 3;
    VerboseStep = true;
    BreedGeneration(2147483647, MakePhrase("                            "));
    EXPECT_EQ(stopping.children.size(), 5u);

    // Set before the first child: nothing is bred and nothing is drawn, listed or not.
    for (bool verbose : {true, false}) {
        VerboseStep = verbose;
        const uint32_t seed = RandomSource;
        const BreedResult r = BreedGeneration(100, TargetPhrase);
        EXPECT_EQ(r.bestChild, 0);
        EXPECT_EQ(r.best, TargetPhrase);
        // An unchanged seed shows that no random draw was made.
        EXPECT_EQ(RandomSource, seed);
    }
}

TEST_F(BreedingTest, ChildrenAreOfferedToTheLogOnlyWhileStepping) {
    MutationPercent = 5;
    for (bool verbose : {false, true}) {
        VerboseStep = verbose;
        RandomSource = 17;
        const BreedResult r = BreedGeneration(40, MakePhrase("                            "));
        // Only the listing changes; the winner and the number of draws match the reference either
        // way.
        EXPECT_EQ(view.children.size(), verbose ? 40u : 0u);
        reference::Generator g{17};
        EXPECT_EQ(PhraseText(r.best), reference::Breed(g, "                            ", 40, 5, false).best);
        EXPECT_EQ(RandomSource, g.seed);
    }
}

TEST_F(BreedingTest, NextGenerationUpdatesInOrderAndCountsAKeptParent) {
    // Records whether GenerationBusy is set while the generation line is being logged.
    struct BusyView : testing::RecordingView {
        bool busyDuringLog = false;
        void LogGeneration(int32_t g, const Phrase& p, int32_t c) override {
            RecordingView::LogGeneration(g, p, c);
            busyDuringLog = GenerationBusy;
        }
    } busy;
    SetRunView(&busy);
    OffspringCount = 0; // no child: the parent stays, the generation still counts
    CurrentFittest = MakePhrase("ABCDEFGHIJKLMNOPQRSTUVWXYZ A");
    GenerationCount = 41;
    NextGeneration();
    // NextGeneration clears the offspring list, shows the new fittest and advances the count from
    // 41 to 42. Only then does it log the line, whose number is padded to four characters.
    const std::vector<std::string> expected = {
        "clear offspring",
        "fittest ABCDEFGHIJKLMNOPQRSTUVWXYZ A",
        "count 42",
        "log   42: ABCDEFGHIJKLMNOPQRSTUVWXYZ A (child=0)",
    };
    EXPECT_EQ(busy.calls, expected);
    // GenerationBusy is set during the step and cleared by its end.
    EXPECT_TRUE(busy.busyDuringLog);
    EXPECT_FALSE(GenerationBusy);
    EXPECT_EQ(GenerationCount, 42);
}

// A generation of millions of children once froze the window to its end: the window now sees its
// events every slice, and a stop asked for there ends the generation; the result is unchanged.
TEST_F(BreedingTest, LargeGenerationsLetEventsThroughAndStopAtTheNextSlice) {
    struct Case {
        bool verbose;
        int32_t count;
        int32_t stopAtLook; // 0: never
        size_t looks;
        int32_t lastChild;  // the last child bred, or -1 when the children are not listed
    };
    // When quiet, 3<<20 = 3,145,728 children give two looks and 1<<20 = 1,048,576 give none. When
    // listed, 200,000 children give three looks, and a stop at the second leaves (2<<16)-1 =
    // 131,071 as the last child listed.
    const Case cases[] = {
        {false, 3 << 20, 0, 2, -1},
        {false, 3 << 20, 1, 1, -1},
        {false, 1 << 20, 0, 0, -1},
        {true, 200000, 0, 3, 200000},
        {true, 200000, 2, 2, (2 << 16) - 1},
    };
    for (const Case& c : cases) {
        struct LookingView : testing::RecordingView {
            size_t looks = 0;
            int32_t stopAt = 0;
            void LetEventsThrough() override {
                // looks is counted up before the comparison, so stopAt 0 never matches and that
                // case runs to its end.
                if (++looks == static_cast<size_t>(stopAt))
                    StopRequested = true;
            }
        } looking;
        looking.stopAt = c.stopAtLook;
        SetRunView(&looking);
        // Cleared for each case so that a stop from the previous case does not end this one at
        // once.
        StopRequested = false;
        VerboseStep = c.verbose;
        MutationPercent = 5;
        RandomSource = 99;
        const Phrase parent = MakePhrase("                            ");
        const BreedResult r = BreedGeneration(c.count, parent);
        EXPECT_EQ(looking.looks, c.looks) << c.count << (c.verbose ? " listed" : " quiet");
        if (c.lastChild >= 0) {
            ASSERT_FALSE(looking.children.empty());
            EXPECT_EQ(looking.children.back().number, c.lastChild);
        }
        if (c.stopAtLook == 0) {
            uint32_t seed = 99;
            // The whole generation is bred in one call from the same seed: slicing must change
            // neither the winner nor the draws.
            const BreedResult whole = BreedQuietly(BreedPath::Portable, seed, c.count, parent, 5);
            EXPECT_EQ(r.bestChild, whole.bestChild);
            EXPECT_EQ(r.best, whole.best);
            EXPECT_EQ(RandomSource, seed);
        } else if (!c.verbose) {
            // When stopped at the first look, the quiet winner cannot be a child numbered above
            // 1<<20.
            EXPECT_LE(r.bestChild, 1 << 20) << "no child after the stop";
        }
    }
    // Reset so the flag does not carry into later tests.
    StopRequested = false;
}

// A failure in breeding or logging (running out of memory, say) once left GenerationBusy set, and
// every later tick did nothing.
TEST_F(BreedingTest, AFailingGenerationLeavesItsBusyFlagCleared) {
    // failAt picks where the step throws: in the offspring log, in showing the fittest, or in the
    // generation log.
    for (int failAt = 0; failAt < 3; ++failAt) {
        struct FailingView : testing::RecordingView {
            int failAt = 0;
            void LogOffspring(int32_t, const Phrase&, int32_t) override {
                if (failAt == 0)
                    throw std::bad_alloc();
            }
            void ShowCurrentFittest(const Phrase&) override {
                if (failAt == 1)
                    throw std::bad_alloc();
            }
            void LogGeneration(int32_t, const Phrase&, int32_t) override {
                if (failAt == 2)
                    throw std::runtime_error("log failed");
            }
        } failing;
        failing.failAt = failAt;
        SetRunView(&failing);
        // Children reach LogOffspring only while VerboseStep is set, so the first failure point
        // needs it on.
        VerboseStep = failAt == 0;
        OffspringCount = 10;
        EXPECT_ANY_THROW(NextGeneration()) << failAt;
        EXPECT_FALSE(GenerationBusy) << failAt;
    }
    VerboseStep = false;
}

// A run is finished once the fittest phrase equals the target or the count has reached the limit;
// a count above the limit still counts as finished.
TEST_F(BreedingTest, RunFinishedOnTargetOrLimit) {
    struct Case {
        const char* phrase;
        int32_t count;
        int32_t limit;
        bool finished;
    };
    const Case cases[] = {
        {"METHINKS IT IS LIKE A VORLAN", 1, 100, true},
        {"METHINKS IT IS LIKE A VORLAM", 99, 100, false},
        {"METHINKS IT IS LIKE A VORLAM", 100, 100, true},
        {"METHINKS IT IS LIKE A VORLAM", 101, 100, true}, // Step can breed past the limit
        {"METHINKS IT IS LIKE A VORLAM", 0, 1, false},
        {"METHINKS IT IS LIKE A VORLAM", 1, 1, true},
    };
    for (const Case& c : cases) {
        CurrentFittest = MakePhrase(c.phrase);
        GenerationCount = c.count;
        MaxGenerations = c.limit;
        EXPECT_EQ(RunFinished(), c.finished) << c.phrase << " " << c.count << "/" << c.limit;
    }
}

} // namespace
} // namespace vorlan
