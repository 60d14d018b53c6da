#pragma once
// Breeding of a generation whose children nobody lists: the same draws in the same order as
// the child-by-child loop, computed several children at a time. Seeds are passed in, so runs
// on several threads do not share a generator.

#include <cstdint>

#include "engine/Phrase.h"
#include "engine/Target.h"

namespace vorlan {

struct BreedResult {
    Phrase best;
    int32_t bestChild = 0; // 1-based number of the selected child; 0 when none was selected
};

// One child bred from parent as the rule reads: for each position in order, the mutation test's
// draw and, only when it fires, the symbol's draw.
Phrase BreedChild(const Phrase& parent, uint32_t& seed, int32_t percent);

// How a quiet generation is computed. Both give identical results.
enum class BreedPath {
    Portable, // plain C++
    Vector,   // 256-bit vector instructions; only where the processor has them
};

// Vector where the processor supports it, else Portable; decided once.
BreedPath FastestBreedPath();
bool VectorPathAvailable();

// Breeds count children (count >= 0) of parent at percent (1 .. 100) from seed, leaving seed
// where the child-by-child loop would leave it, and selects the first child of the highest
// fitness; the parent stays, with child 0, when every child scores 0.
BreedResult BreedQuietly(uint32_t& seed, int64_t count, const Phrase& parent, int32_t percent);
BreedResult BreedQuietly(BreedPath path, uint32_t& seed, int64_t count, const Phrase& parent,
                         int32_t percent);

// Towards any target: phrases hold the target's length of symbols. The same draws in the same order
// as for the fixed phrase; a target of 28 symbols breeds on the fixed phrase's fast paths.
struct TargetBreedResult {
    Symbols best;
    int64_t bestChild = 0; // as BreedResult's
};
void BreedChild(const Symbols& parent, Symbols& child, int length, uint32_t& seed, int32_t percent);
TargetBreedResult BreedQuietly(uint32_t& seed, int64_t count, const Target& target, const Symbols& parent,
                               int32_t percent);
TargetBreedResult BreedQuietly(BreedPath path, uint32_t& seed, int64_t count, const Target& target,
                               const Symbols& parent, int32_t percent);

} // namespace vorlan
