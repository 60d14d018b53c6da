#pragma once
// The main window's run handlers, written over the few controls they touch so that they
// can be driven without a window. The window's own handler methods just call these.

#include <cstdint>
#include <string>

#include "control/RunParameters.h"

namespace vorlan {

inline constexpr const char* PauseText = "Pause";
inline constexpr const char* ContinueText = "Continue";

// The tab that shows the offspring log; Step does not repeat while it is in front.
inline constexpr int OffspringTab = 1;

// The controls of the main window that take part in a run.
class RunWindow {
public:
    virtual ~RunWindow() = default;

    // Timer1; setting either to its current value must change nothing.
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual void SetTimerInterval(int32_t milliseconds) = 0;

    virtual std::string PauseButtonText() const = 0;
    virtual void SetPauseButtonText(const std::string& text) = 0;

    virtual void SetStepRepeatClick(bool repeat) = 0;

    virtual int TabIndex() const = 0;
    virtual void SetTabIndex(int index) = 0;

    virtual double TrackBarValue() const = 0;

    // Mutations, MaxGen and Offspring.
    virtual ParameterBoxes Boxes() = 0;

    // Every tile of the fittest row pink and empty.
    virtual void ClearFittestRow() = 0;

    // Closing the main window ends the application.
    virtual void CloseWindow() = 0;
};

// Each handler lets a ConversionError from the parameter boxes escape, for the framework's
// error box; what was done before the read stays done.
void RunButtonClick(RunWindow& window);
void PauseButtonClick(RunWindow& window);
void StepButtonClick(RunWindow& window);
void ResetButtonClick(RunWindow& window);
void ExitButtonClick(RunWindow& window);
void Timer1Timer(RunWindow& window);
void TrackBar1Change(RunWindow& window);

} // namespace vorlan
