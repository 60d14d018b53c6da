#pragma once
// One run of an experiment. Each run is what the window breeds after start-up and one Run at the
// fastest speed with every re-seed fixed to the run's seed, but computed from that seed alone, so
// runs need no shared generator and give the same results on any thread.

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/Phrase.h"
#include "engine/Target.h"

namespace vorlan::experiment {

class FitnessTrace;

// Cumulative selection breeds mutated copies of the winner; single-step selection breeds every
// offspring as a fresh random phrase (what 51 % mutations and more do), so nothing found is kept.
enum class Selection { Cumulative, SingleStep };

struct RunParameters {
    int32_t mutationPercent;
    int32_t offspringCount;
    int32_t maxGenerations;
    Target target = {};
    Selection selection = Selection::Cumulative;
};

// Ordered so that ten million of them take 16 bytes each.
struct RunOutcome {
    int32_t generations = 0;
    bool targetReached = false;
    int16_t fitness = 0;
    // Over the whole run: the positions where a winner lost a symbol its parent had right.
    int64_t lettersLost = 0;
};

// A generation of more offspring than this is bred in parts of this many, so that a stop request is
// seen between them; the parts give the same winner as one call.
inline constexpr int64_t ChildrenPerPart = 65536;

// One run from seed, towards the parameters' target: the random start has the target's length and
// every rule is the same as for the fixed phrase; fitness, when given, receives the best fitness after each
// generation. When stop is given and becomes true, the run ends early with an outcome that means nothing.
RunOutcome BreedRun(uint32_t seed, const RunParameters& parameters, FitnessTrace* fitness = nullptr,
                    const std::atomic<bool>* stop = nullptr);

} // namespace vorlan::experiment
