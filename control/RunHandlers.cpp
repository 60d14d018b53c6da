#include "control/RunHandlers.h"

#include "control/RunController.h"
#include "engine/Breeding.h"
#include "engine/Phrase.h"
#include "engine/RunState.h"

namespace vorlan {

namespace {

// Above this slider value a Run breeds the whole run at once instead of by timer.
constexpr double TimedSpeedLimit = 90;

// A click that arrives while a large generation lets events through may not start another
// generation inside it, nor reset what it is about to update: it asks the generation to stop.
bool StopBusyGeneration() {
    if (!GenerationBusy)
        return false;
    StopRequested = true;
    return true;
}

} // namespace

void RunButtonClick(RunWindow& window) {
    if (StopBusyGeneration())
        return;
    if (window.PauseButtonText() == ContinueText)
        window.SetPauseButtonText(PauseText);
    RunActive = true;
    ResetRun(window.Boxes());
    window.SetTabIndex(0);
    if (window.TrackBarValue() > TimedSpeedLimit) {
        window.SetTimerEnabled(false);
        RunToCompletion();
    } else {
        window.SetTimerInterval(SpeedInterval(window.TrackBarValue()));
        window.SetTimerEnabled(true);
    }
}

void PauseButtonClick(RunWindow& window) {
    const std::string text = window.PauseButtonText();
    if (text == PauseText && RunActive) {
        StopRequested = true;
        window.SetTimerEnabled(false);
        window.SetPauseButtonText(ContinueText);
    } else if (text == ContinueText) {
        StopRequested = false;
        window.SetPauseButtonText(PauseText);
        RunActive = true;
        window.SetTimerEnabled(true);
    }
}

void StepButtonClick(RunWindow& window) {
    if (StopBusyGeneration())
        return;
    window.SetTimerEnabled(false);
    window.SetStepRepeatClick(window.TabIndex() != OffspringTab);
    VerboseStep = true;
    // Cleared however the step ends, also when the parameter read throws.
    struct ClearVerbose {
        ~ClearVerbose() { VerboseStep = false; }
    } clearVerbose;
    ReadRunParameters(window.Boxes());
    StopRequested = false;
    NextGeneration();
}

void ResetButtonClick(RunWindow& window) {
    if (StopBusyGeneration())
        return;
    window.SetTimerEnabled(false);
    RunActive = false;
    StopRequested = true;
    DrawRandomStart();
    ResetRun(window.Boxes());
    window.ClearFittestRow();
    window.SetPauseButtonText(PauseText);
}

void ExitButtonClick(RunWindow& window) {
    StopRequested = true;
    RunActive = false;
    window.CloseWindow();
}

void Timer1Timer(RunWindow& window) {
    if (RunCompleted || StopRequested) {
        window.SetTimerEnabled(false);
        return;
    }
    if (GenerationBusy)
        return;
    NextGeneration();
    if (RunFinished()) {
        RunCompleted = true;
        window.SetTimerEnabled(false);
    }
}

void TrackBar1Change(RunWindow& window) {
    const double value = window.TrackBarValue();
    window.SetTimerInterval(value > TimedSpeedLimit ? 1 : SpeedInterval(value));
}

} // namespace vorlan
