#include "experiments/BatchRuns.h"

#include <algorithm>
#include <atomic>

#include "engine/QuietBreeding.h"
#include "engine/RandomSource.h"
#include "experiments/FitnessByGeneration.h"

namespace vorlan::experiment {

namespace {

// The first child of the highest fitness over all the parts, as one call would select it: a later
// part's winner replaces an earlier one only when it scores higher, and the parent stays when no
// child scores above 0.
Phrase BreedInParts(uint32_t& generator, const RunParameters& p, const Phrase& parent,
                    const std::atomic<bool>* stop) {
    Phrase best = parent;
    int32_t bestFitness = 0;
    for (int64_t left = p.offspringCount; left > 0; left -= ChildrenPerPart) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const BreedResult part =
            BreedQuietly(generator, std::min(left, ChildrenPerPart), parent, p.mutationPercent);
        if (part.bestChild == 0)
            continue;
        if (const int32_t f = Fitness(part.best); f > bestFitness) {
            bestFitness = f;
            best = part.best;
        }
    }
    return best;
}

} // namespace

RunOutcome BreedRun(uint32_t seed, const RunParameters& p, FitnessTrace* fitness,
                    const std::atomic<bool>* stop) {
    // Start-up draws the random start after a re-seed; the Run re-seeds again before breeding.
    uint32_t generator = seed;
    Phrase current;
    for (char& symbol : current)
        symbol = RandomSymbol(generator);
    generator = seed;
    if (fitness)
        fitness->Clear();
    int32_t generations = 0;
    for (;;) {
        if (p.offspringCount <= ChildrenPerPart)
            current = BreedQuietly(generator, p.offspringCount, current, p.mutationPercent).best;
        else
            current = BreedInParts(generator, p, current, stop);
        ++generations;
        if (fitness)
            fitness->Add(Fitness(current));
        if (current == TargetPhrase || generations >= p.maxGenerations)
            break;
        if (stop && stop->load(std::memory_order_relaxed))
            break;
    }
    return {generations, current == TargetPhrase, Fitness(current)};
}

} // namespace vorlan::experiment
