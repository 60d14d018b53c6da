#include "engine/Breeding.h"

#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"

namespace vorlan {

namespace {

// Child by child, as the rule reads, offering each child to the offspring log.
BreedResult BreedListed(int32_t count, const Phrase& parent, RunView& view) {
    BreedResult result{parent, 0};
    int32_t bestFit = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (StopRequested)
            break;
        const Phrase child = BreedChild(parent, RandomSource, MutationPercent);
        const int32_t fit = Fitness(child);
        view.LogOffspring(i, child, fit);
        if (fit > bestFit) {
            result.bestChild = i;
            result.best = child;
            bestFit = fit;
        }
        if (i == INT32_MAX) // i++ would overflow
            break;
    }
    return result;
}

} // namespace

BreedResult BreedGeneration(int32_t count, const Phrase& parent) {
    RunView& view = CurrentView();
    view.ClearOffspringLog();
    if (VerboseStep)
        return BreedListed(count, parent, view);
    // Nothing runs between children here, so a stop asked for before the first child is the
    // only one that can take effect.
    if (StopRequested)
        return {parent, 0};
    return BreedQuietly(RandomSource, count, parent, MutationPercent);
}

void NextGeneration() {
    GenerationBusy = true;
    const BreedResult result = BreedGeneration(OffspringCount, CurrentFittest);
    CurrentFittest = result.best;
    RunView& view = CurrentView();
    view.ShowCurrentFittest(CurrentFittest);
    ++GenerationCount;
    view.ShowGenerationCount(GenerationCount);
    view.LogGeneration(GenerationCount, CurrentFittest, result.bestChild);
    GenerationBusy = false;
}

bool RunFinished() {
    if (CurrentFittest == TargetPhrase)
        return true;
    return GenerationCount >= MaxGenerations;
}

} // namespace vorlan
