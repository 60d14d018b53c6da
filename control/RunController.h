#pragma once
// The parts of the run controller that need no window: resetting a run, the blocking
// run-to-completion loop and the speed-to-interval rule.

#include <cstdint>

#include "control/RunParameters.h"

namespace vorlan {

// Re-seeds, clears both logs, reads the parameters (a ConversionError ends it there),
// then restarts the count from RandomStart.
void ResetRun(const ParameterBoxes& boxes);

// Breeds until the target or the generation limit is reached, without returning to the
// event loop in between.
void RunToCompletion();

// Timer interval in milliseconds for a slider value of at most 90: 900 - 10 * trunc(v), at least 1.
int32_t SpeedInterval(double sliderValue);

} // namespace vorlan
