#include "engine/Breeding.h"

#include <algorithm>

#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"

namespace vorlan {

namespace {

// How many children are bred between two looks at the window's events: a few milliseconds' work.
constexpr int32_t ListedSlice = 1 << 16;
constexpr int64_t QuietSlice = 1 << 20;

// Child by child, as the rule reads, offering each child to the offspring log.
BreedResult BreedListed(int32_t count, const Phrase& parent, RunView& view) {
    BreedResult result{parent, 0};
    int32_t bestFit = 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (i % ListedSlice == 0)
            view.LetEventsThrough();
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
    // Events come through only between slices, so a stop takes effect before the first child or at
    // a slice's end. Slices continue one stream of draws, so the result is the whole call's.
    BreedResult result{parent, 0};
    int32_t bestFit = 0;
    for (int64_t done = 0; done < count; done += QuietSlice) {
        if (done > 0)
            view.LetEventsThrough();
        if (StopRequested)
            break;
        const BreedResult slice =
            BreedQuietly(RandomSource, std::min<int64_t>(QuietSlice, count - done), parent, MutationPercent);
        if (slice.bestChild > 0 && Fitness(slice.best) > bestFit) {
            bestFit = Fitness(slice.best);
            result = {slice.best, static_cast<int32_t>(done + slice.bestChild)};
        }
    }
    return result;
}

void NextGeneration() {
    // Cleared however the generation ends: a failure in breeding or logging (memory, say) must not
    // leave the timer's guard set for good.
    struct Busy {
        Busy() { GenerationBusy = true; }
        ~Busy() { GenerationBusy = false; }
    } busy;
    const BreedResult result = BreedGeneration(OffspringCount, CurrentFittest);
    CurrentFittest = result.best;
    RunView& view = CurrentView();
    view.ShowCurrentFittest(CurrentFittest);
    ++GenerationCount;
    view.ShowGenerationCount(GenerationCount);
    view.LogGeneration(GenerationCount, CurrentFittest, result.bestChild);
}

bool RunFinished() {
    if (CurrentFittest == TargetPhrase)
        return true;
    return GenerationCount >= MaxGenerations;
}

} // namespace vorlan
