/*
 * Resets and runs the shared run state without a window, and maps the speed slider to a timer
 * interval.
 */
#include "control/RunController.h"

#include <algorithm>
#include <cmath>

#include "engine/Breeding.h"
#include "engine/Phrase.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"

namespace vorlan {

void ResetRun(const ParameterBoxes& boxes) {
    StopRequested = false;
    ReseedRandom();
    CurrentView().ClearLogs();
    ReadRunParameters(boxes);
    GenerationCount = 0;
    CurrentFittest = RandomStart;
    RunCompleted = false;
}

void RunToCompletion() {
    while (!StopRequested && !RunCompleted) {
        NextGeneration();
        if (RunFinished())
            RunCompleted = true;
    }
}

int32_t SpeedInterval(double sliderValue) {
    // Clamped before the cast so no slider value overflows int32; 85 gives 900 - 850 = 50 ms, 90
    // gives 0, raised to 1.
    const double v = std::trunc(std::clamp(sliderValue, -1e6, 1e6));
    return std::max<int32_t>(1, 900 - 10 * static_cast<int32_t>(v));
}

} // namespace vorlan
