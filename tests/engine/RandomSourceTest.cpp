#include <gtest/gtest.h>

#include <array>

#include "engine/RandomSource.h"
#include "tests/support/EngineFixture.h"

namespace vorlan {
namespace {

using RandomSourceTest = testing::EngineTest;

// The seed whose next step is x: the generator's step run backwards.
uint32_t SeedBefore(uint32_t x) {
    constexpr uint32_t inverse = 3645876429u; // 134775813 * inverse = 1 (mod 2^32)
    return (x - 1u) * inverse;
}

TEST_F(RandomSourceTest, DrawsFromAKnownSeed) {
    // Values worked out by hand from seed := seed * 134775813 + 1, result := seed * n div 2^32.
    struct Draw {
        int32_t n;
        int32_t value;
        uint32_t seedAfter;
    };
    const std::array<Draw, 7> draws{{{27, 0, 134775814u},
                                     {27, 23, 3698175007u},
                                     {100, 20, 870078620u},
                                     {1, 0, 1172187917u},
                                     {2, 1, 2884733762u},
                                     {2147483647, 684384293, 1368768587u},
                                     {27, 4, 694906232u}}};
    RandomSource = 1;
    for (const Draw& d : draws) {
        EXPECT_EQ(RandomBelow(d.n), d.value) << "n=" << d.n;
        EXPECT_EQ(RandomSource, d.seedAfter) << "n=" << d.n;
    }
}

TEST_F(RandomSourceTest, BelowOneIsZeroButStillAdvances) {
    RandomSource = 77;
    for (int i = 0; i < 5; ++i) {
        const uint32_t before = RandomSource;
        EXPECT_EQ(RandomBelow(1), 0);
        EXPECT_NE(RandomSource, before);
    }
}

TEST_F(RandomSourceTest, EverySymbolIncludingTheSpaceIsEquallyLikely) {
    RandomSource = 12345;
    std::array<int, 27> counts{};
    const int draws = 27 * 20000;
    for (int i = 0; i < draws; ++i)
        ++counts[PhraseAlphabet.find(RandomSymbol())];
    for (size_t s = 0; s < counts.size(); ++s)
        EXPECT_NEAR(counts[s], 20000, 600) << "symbol '" << PhraseAlphabet[s] << "'";
}

TEST_F(RandomSourceTest, MutationChanceIsOneOverHundredDivPercent) {
    // The test fires when the next seed times d stays below 2^32: exactly for seeds below
    // ceil(2^32 / d). Placing the next seed on each side of that edge pins d down.
    struct Row {
        int32_t percent;
        uint32_t d;
    };
    const Row rows[] = {{1, 100}, {2, 50},  {3, 33}, {4, 25}, {5, 20}, {6, 16}, {7, 14}, {8, 12},
                        {9, 11},  {10, 10}, {11, 9}, {12, 8}, {13, 7}, {14, 7}, {15, 6}, {16, 6},
                        {17, 5},  {19, 5},  {20, 5}, {21, 4}, {24, 4}, {25, 4}, {26, 3}, {30, 3},
                        {33, 3},  {34, 2},  {49, 2}, {50, 2}, {51, 1}, {99, 1}, {100, 1}};
    for (const Row& r : rows) {
        const uint64_t edge = ((1ull << 32) + r.d - 1) / r.d; // first next-seed that does not fire
        if (edge <= 0xFFFFFFFFull) {
            RandomSource = SeedBefore(static_cast<uint32_t>(edge - 1));
            EXPECT_TRUE(ShouldMutate(r.percent)) << "percent " << r.percent;
            RandomSource = SeedBefore(static_cast<uint32_t>(edge));
            EXPECT_FALSE(ShouldMutate(r.percent)) << "percent " << r.percent;
        } else {
            // d = 1: every seed fires.
            RandomSource = SeedBefore(0xFFFFFFFFu);
            EXPECT_TRUE(ShouldMutate(r.percent)) << "percent " << r.percent;
        }
    }
}

TEST_F(RandomSourceTest, ReseedUsesTheOverrideWhenSetAndTheClockOtherwise) {
    SetSeedOverride(42u);
    RandomSource = 7;
    ReseedRandom();
    EXPECT_EQ(RandomSource, 42u);

    SetSeedOverride(std::nullopt);
    ReseedRandom();
    const uint32_t first = RandomSource;
    bool changed = false;
    for (int i = 0; i < 1000 && !changed; ++i) {
        ReseedRandom();
        changed = RandomSource != first;
    }
    EXPECT_TRUE(changed) << "the clock seeding should not return a constant";
}

} // namespace
} // namespace vorlan
