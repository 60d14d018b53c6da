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
Symbols BreedInParts(uint32_t& generator, const RunParameters& p, int32_t percent, const Symbols& parent,
                     const std::atomic<bool>* stop) {
    Symbols best = parent;
    int32_t bestFitness = 0;
    for (int64_t left = p.offspringCount; left > 0; left -= ChildrenPerPart) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const TargetBreedResult part =
            BreedQuietly(generator, std::min(left, ChildrenPerPart), p.target, parent, percent);
        if (part.bestChild == 0)
            continue;
        if (const int32_t f = Fitness(p.target, part.best); f > bestFitness) {
            bestFitness = f;
            best = part.best;
        }
    }
    return best;
}

} // namespace

RunOutcome BreedRun(uint32_t seed, const RunParameters& p, FitnessTrace* fitness,
                    const std::atomic<bool>* stop) {
    const Target& target = p.target;
    const int length = target.Length();
    // Every test fires at 100 %: each offspring a fresh random phrase.
    const int32_t percent = p.selection == Selection::SingleStep ? 100 : p.mutationPercent;
    // Start-up draws the random start after a re-seed; the Run re-seeds again before breeding.
    uint32_t generator = seed;
    Symbols current{};
    for (int j = 0; j < length; ++j)
        current[static_cast<size_t>(j)] = RandomSymbol(generator);
    generator = seed;
    if (fitness)
        fitness->Clear();
    RunOutcome outcome;
    int32_t fit = 0;
    for (;;) {
        const Symbols parent = current;
        if (p.offspringCount <= ChildrenPerPart)
            current = BreedQuietly(generator, p.offspringCount, target, parent, percent).best;
        else
            current = BreedInParts(generator, p, percent, parent, stop);
        outcome.lettersLost += LettersLost(target, parent, current);
        ++outcome.generations;
        fit = Fitness(target, current);
        if (fitness)
            fitness->Add(fit);
        if (fit == length || outcome.generations >= p.maxGenerations)
            break;
        if (stop && stop->load(std::memory_order_relaxed))
            break;
    }
    outcome.targetReached = fit == length;
    outcome.fitness = static_cast<int16_t>(fit);
    return outcome;
}

} // namespace vorlan::experiment
