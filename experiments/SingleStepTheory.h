#pragma once
// What single-step selection should take, from probability alone: each generation's offspring are
// fresh random phrases, so a generation hits the target with the same chance as every other one,
// and the generations to the target follow a geometric law.

#include <cstdint>

namespace vorlan::experiment {

// The chance that one random phrase of length symbols is the target: 27^-length.
double RandomHitChance(int length);

// The expected generations, 1 / (1 - (1 - 27^-length)^offspring): about 27^length / offspring once
// the hit chance is small. Worked without cancelling, so 27^-100 still gives a finite answer.
double ExpectedSingleStepGenerations(int length, int64_t offspring);

} // namespace vorlan::experiment
