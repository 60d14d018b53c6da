#pragma once
// The process-wide linear congruential random source and the draws made from it.

#include <cstdint>
#include <optional>

#include "engine/Phrase.h"

namespace vorlan {

extern uint32_t RandomSource;

// The low 32 bits of a high-resolution monotonic counter, else milliseconds since boot; the
// source itself is left alone, so a second user (an experiment) can seed from the clock while a
// run goes on.
uint32_t ClockSeed();

// Seeds from the low 32 bits of a high-resolution monotonic counter, else from
// milliseconds since boot; a fixed seed set with SetSeedOverride wins over both.
void ReseedRandom();

// Lets tests and the simulator make runs reproducible: every re-seed then sets this seed.
void SetSeedOverride(std::optional<uint32_t> seed);
std::optional<uint32_t> SeedOverride();

inline constexpr uint32_t RandomMultiplier = 134775813u; // 0x08088405

// An integer in 0 .. n-1 drawn from seed; the seed advances on every call, also for n = 1.
inline int32_t RandomBelow(uint32_t& seed, int32_t n) {
    seed = seed * RandomMultiplier + 1u;
    return static_cast<int32_t>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(n)) >> 32);
}
inline int32_t RandomBelow(int32_t n) {
    return RandomBelow(RandomSource, n);
}

inline char RandomSymbol(uint32_t& seed) {
    return PhraseAlphabet[RandomBelow(seed, static_cast<int32_t>(PhraseAlphabet.size()))];
}
inline char RandomSymbol() {
    return RandomSymbol(RandomSource);
}

// Fires with chance 1 / (100 div percent); percent lies in 1 .. 100.
inline bool ShouldMutate(uint32_t& seed, int32_t percent) {
    return RandomBelow(seed, 100 / percent) == 0;
}
inline bool ShouldMutate(int32_t percent) {
    return ShouldMutate(RandomSource, percent);
}

} // namespace vorlan
