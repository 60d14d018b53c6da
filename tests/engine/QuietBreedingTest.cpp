#include <gtest/gtest.h>

#include "engine/BreedStream.h"
#include "engine/QuietBreeding.h"
#include "engine/RandomSource.h"
#include "tests/support/ReferenceBreeder.h"

namespace vorlan {
namespace {

std::vector<BreedPath> Paths() {
    std::vector<BreedPath> paths{BreedPath::Portable};
    if (VectorPathAvailable())
        paths.push_back(BreedPath::Vector);
    return paths;
}

// The tests below run the vector path only where the processor has it; a run on a processor
// without it says so here rather than passing over it in silence.
TEST(QuietBreeding, TheVectorPathIsCoveredOnThisProcessor) {
    if (!VectorPathAvailable())
        GTEST_SKIP() << "this processor has no AVX2: only the portable breeding path was checked";
    EXPECT_EQ(Paths().size(), 2u);
}

const char* Name(BreedPath path) {
    return path == BreedPath::Vector ? "vector" : "portable";
}

// Long runs of generations, each winner the next parent, at every percentage: the quiet engine
// and the plain reference breeder must draw the same seeds and select the same children.
TEST(QuietBreeding, AgreesWithTheReferenceOverLongRunsAtEveryPercentage) {
    struct Shape {
        int count;
        int generations;
    };
    // Enough children per generation to cross the stream's refills, and a few single children.
    const Shape shapes[] = {{1, 40}, {97, 12}, {1500, 2}};
    for (BreedPath path : Paths())
        for (int percent = 1; percent <= 100; ++percent)
            for (const Shape& shape : shapes)
                for (uint32_t seed : {0u, 12345u, 0xFFFFFFFFu}) {
                    uint32_t fast = seed;
                    reference::Generator plain{seed};
                    std::string parent = "QWERTYUIOPASDFGHJKLZXCVBNM Q";
                    for (int g = 0; g < shape.generations; ++g) {
                        const BreedResult got =
                            BreedQuietly(path, fast, shape.count, MakePhrase(parent), percent);
                        const reference::Generation want =
                            reference::Breed(plain, parent, shape.count, percent, false);
                        ASSERT_EQ(PhraseText(got.best), want.best)
                            << Name(path) << " percent " << percent << " count " << shape.count << " seed "
                            << seed << " generation " << g;
                        ASSERT_EQ(got.bestChild, want.bestChild) << Name(path) << " percent " << percent;
                        ASSERT_EQ(fast, plain.seed) << Name(path) << " percent " << percent << " draws";
                        parent = want.best;
                    }
                }
}

TEST(QuietBreeding, EdgeParentsAndCounts) {
    struct Case {
        const char* parent;
        int percent;
        int64_t count;
    };
    const Case cases[] = {
        {"METHINKS IT IS LIKE A VORLAN", 1, 3000}, // a perfect parent is replaced by any scoring child
        {"METHINKS IT IS LIKE A VORLAN", 100, 3000}, {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", 50, 1},
        {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", 1, 1}, // the child most likely keeps fitness 0: child 0
        {"                            ", 34, 0},
    };
    for (BreedPath path : Paths())
        for (const Case& c : cases)
            for (uint32_t seed = 0; seed < 20; ++seed) {
                uint32_t fast = seed * 0x9E3779B9u;
                reference::Generator plain{fast};
                const BreedResult got = BreedQuietly(path, fast, c.count, MakePhrase(c.parent), c.percent);
                const reference::Generation want =
                    reference::Breed(plain, c.parent, static_cast<int>(c.count), c.percent, false);
                EXPECT_EQ(PhraseText(got.best), want.best)
                    << Name(path) << " " << c.parent << " " << c.percent;
                EXPECT_EQ(got.bestChild, want.bestChild) << Name(path) << " " << c.parent << " " << c.percent;
                EXPECT_EQ(fast, plain.seed) << Name(path);
            }
}

TEST(QuietBreeding, TheSeedRangesDrawExactlyTheTargetLetters) {
    // Every boundary of every position's range: inside draws the target letter, outside does not.
    for (int j = 0; j < PhraseLength; ++j) {
        const uint32_t low = stream::Targets.low[j];
        const uint32_t high = low + stream::Targets.width[j] - 1;
        for (uint32_t s : {low - 1, low, low + 1, high - 1, high, high + 1}) {
            uint32_t before = (s - 1u) * 0xD94FA8CDu; // the inverse of the multiplier: one step gives s
            ASSERT_EQ(before * RandomMultiplier + 1u, s);
            const bool matches = RandomSymbol(before) == TargetPhrase[j];
            EXPECT_EQ(stream::SymbolMatches(s, j), matches) << "position " << j << " seed " << s;
        }
    }
}

} // namespace
} // namespace vorlan
