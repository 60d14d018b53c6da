#include "engine/Breeding.h"

#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"

namespace vorlan {

BreedResult BreedGeneration(int32_t count, const Phrase& parent) {
    BreedResult result{parent, 0};
    int32_t bestFit = 0;
    RunView& view = CurrentView();
    view.ClearOffspringLog();
    // One child buffer for the whole generation: no allocation per child, no list of offspring.
    Phrase child;
    for (int32_t i = 1; i <= count; ++i) {
        if (StopRequested)
            break;
        child = parent;
        for (int j = 0; j < PhraseLength; ++j) {
            if (ShouldMutate(MutationPercent))
                child[j] = RandomSymbol();
        }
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
