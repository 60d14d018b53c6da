#pragma once
// What the portable and the vector halves of quiet breeding share: the generator's jumps, the
// stream of future seeds, and the seed ranges that draw each target letter.

#include <array>
#include <cstdint>

#include "engine/Phrase.h"
#include "engine/RandomSource.h"
#include "engine/TargetRanges.h"

namespace vorlan::stream {

// k steps of the generator at once: seed_k = mul * seed + add (mod 2^32).
struct Jump {
    uint32_t mul;
    uint32_t add;
};
inline constexpr int MaxJump = 2 * MaxTargetLength; // a child's draws, at most
inline constexpr std::array<Jump, MaxJump + 1> Jumps = [] {
    std::array<Jump, MaxJump + 1> j{};
    j[0] = {1u, 0u};
    for (int k = 1; k <= MaxJump; ++k)
        j[k] = {j[k - 1].mul * RandomMultiplier, j[k - 1].add * RandomMultiplier + 1u};
    return j;
}();

// k steps of the generator for any k, by squaring: a generation's children skipped at once.
constexpr Jump JumpBy(uint64_t k) {
    Jump result{1u, 0u}, power{RandomMultiplier, 1u};
    for (; k; k >>= 1) {
        if (k & 1)
            result = {result.mul * power.mul, result.add * power.mul + power.add};
        power = {power.mul * power.mul, power.add * power.mul + power.add};
    }
    return result;
}

// A child of the fixed phrase makes at most 56 draws: 28 tests and 28 symbols.
inline constexpr int MaxChildDraws = 2 * PhraseLength;

// The next Draws seeds of the generator, and a bit per seed: set when a mutation test drawn
// with it fires (the seed lies below the threshold).
inline constexpr int Draws = 2048;
struct Stream {
    alignas(32) uint32_t seeds[Draws];
    uint64_t fires[Draws / 64 + 1]; // one word more, so a window read near the end stays inside
};

// ShouldMutate fires exactly when the new seed is below ceil(2^32 / d); for d >= 2 that fits.
inline uint32_t FireThreshold(int32_t d) {
    return static_cast<uint32_t>(((uint64_t{1} << 32) + static_cast<uint64_t>(d) - 1) /
                                 static_cast<uint64_t>(d));
}

// The seed ranges of the fixed phrase.
inline constexpr TargetRanges Targets = RangesOf(TargetPhraseText);

inline bool SymbolMatches(uint32_t seed, int position) {
    return SymbolMatches(Targets, seed, position);
}

// The fitness of a child whose every test fires, from the seed before its first draw: position j's
// symbol is its draw 2j + 2.
inline int32_t RedrawnFitness(const TargetRanges& target, int length, uint32_t start) {
    int32_t fit = 0;
    for (int j = 0; j < length; ++j) {
        const Jump to = Jumps[static_cast<size_t>(2 * j + 2)];
        fit += SymbolMatches(target, to.mul * start + to.add, j);
    }
    return fit;
}

// The seed after children whose every test fires, from the seed before the first: once one child is
// the target nothing can beat it, and the children left only move the generator on.
inline uint32_t AfterRedrawnChildren(uint32_t start, int length, int64_t children) {
    const Jump rest = JumpBy(2 * static_cast<uint64_t>(length) * static_cast<uint64_t>(children));
    return rest.mul * start + rest.add;
}

// The child of a generation that won, found without writing children out; it is replayed
// from the seed it started with.
struct Winner {
    int64_t child = 0;
    uint32_t startSeed = 0;
};

// Fills stream with the Draws seeds that follow seed.
void FillPortable(uint32_t seed, uint32_t threshold, Stream& stream);
void FillVector(uint32_t seed, uint32_t threshold, Stream& stream);

// At 51 % and above every test fires, so a child's draws (two per position) lie at fixed offsets
// and its fitness does not depend on the parent.
Winner AllRedrawnPortable(uint32_t& seed, int64_t count, const TargetRanges& target);
Winner AllRedrawnVector(uint32_t& seed, int64_t count, const TargetRanges& target);

} // namespace vorlan::stream
