#pragma once
// One generation of cumulative selection, and the end-of-run test.

#include <cstdint>

#include "engine/Phrase.h"
#include "engine/QuietBreeding.h"

namespace vorlan {

// Breeds count mutated copies of parent and selects the first with the highest fitness.
// The parent does not compete: when every child scores 0 it stays, with child 0.
// Children are offered to the offspring log only while VerboseStep is set, the only time it
// writes them; otherwise the generation is bred quietly, with the same draws and result.
BreedResult BreedGeneration(int32_t count, const Phrase& parent);

// One complete generation step on CurrentFittest, with its counter and view updates.
void NextGeneration();

// True when CurrentFittest is the target or the generation limit has been reached.
bool RunFinished();

} // namespace vorlan
