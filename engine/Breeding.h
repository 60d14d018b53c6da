#pragma once
// One generation of cumulative selection, and the end-of-run test.

#include <cstdint>

#include "engine/Phrase.h"

namespace vorlan {

struct BreedResult {
    Phrase best;
    int32_t bestChild = 0; // 1-based number of the selected child; 0 when none was selected
};

// Breeds count mutated copies of parent and selects the first with the highest fitness.
// The parent does not compete: when every child scores 0 it stays, with child 0.
BreedResult BreedGeneration(int32_t count, const Phrase& parent);

// One complete generation step on CurrentFittest, with its counter and view updates.
void NextGeneration();

// True when CurrentFittest is the target or the generation limit has been reached.
bool RunFinished();

} // namespace vorlan
