#pragma once
// TMainForm: the working window. Its controls come from the description resources/MainForm.txt;
// its handlers drive the run controller, and it shows what the engine reports.

#include <string>

#include "control/RunHandlers.h"
#include "engine/RunView.h"
#include "platform/windows/Form.h"
#include "ui/adapters/ControlAdapters.h"
#include "ui/main/GenerationDisplay.h"

namespace vorlan {

class TButton;
class TLabel;
class TTabControl;
class TTimer;
class TTrackBar;

// The window-menu commands of the "About..." and "Experiment..." entries.
constexpr int AboutCommand = 1025;
constexpr int ExperimentCommand = 1026;

class TMainForm : public TForm, public RunWindow, public RunView {
    VORLAN_CLASS(TMainForm, TForm)
    VORLAN_FORM(TMainForm)
public:
    explicit TMainForm(TBaseObject* owner = nullptr);
    ~TMainForm() override;

    // Handlers named by the description.
    void FormCreate();
    void FormDestroy();
    void RunButtonClick();
    void PauseButtonClick();
    void StepButtonClick();
    void ResetButtonClick();
    void ExitButtonClick();
    void Timer1Timer();
    void TrackBar1Change();
    void KitSpeedButton1Click();
    // Opens the Experiment window with this window's box values.
    void OpenExperiment();

    // Appends a separator, "Experiment..." (ExperimentCommand) and "About..." (AboutCommand), the
    // last entry, to the window menu.
    void AddAboutEntry();
    // Window-menu commands 1025..1034 arrive as keys 11024..11033 and go no further; 11024 shows
    // the About window modally, 11025 opens the Experiment window beside this one. Every other key
    // goes on as usual.
    void KeyDown(int& key, char32_t& keyChar, TShiftState shift) override;

    // What the run controller touches.
    void SetTimerEnabled(bool enabled) override;
    void SetTimerInterval(int32_t milliseconds) override;
    std::string PauseButtonText() const override;
    void SetPauseButtonText(const std::string& text) override;
    void SetStepRepeatClick(bool repeat) override;
    int TabIndex() const override;
    void SetTabIndex(int index) override;
    double TrackBarValue() const override;
    ParameterBoxes Boxes() override { return {mutationsBox_, maxGenBox_, offspringBox_}; }
    void ClearFittestRow() override;
    void CloseWindow() override { Close(); }

    // What the engine reports.
    void ClearLogs() override;
    void ClearOffspringLog() override;
    void LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) override;
    void ShowCurrentFittest(const Phrase& phrase) override;
    void ShowGenerationCount(int32_t count) override;
    void LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) override;
    void ShowRandomStart(const Phrase& phrase) override;
    // A large generation lets clicks through: Exit, Pause or another button stops it.
    void LetEventsThrough() override;

private:
    template <class T> T* Find(const char* name);
    void FindControls();
    void NameForAssistiveTechnology();
    // The slider's position in words: "Slow", "Fast", or how far towards Fast.
    void DescribeSpeed();
    void TellWhetherTheRunEnded(bool completedBefore);

    TEdit* mutations_ = nullptr;
    TEdit* maxGen_ = nullptr;
    TEdit* offspring_ = nullptr;
    TMemo* generationsMemo_ = nullptr;
    TMemo* offspringMemo_ = nullptr;
    TLabel* generations_ = nullptr;
    TButton* runButton_ = nullptr;
    TButton* pauseButton_ = nullptr;
    TButton* stepButton_ = nullptr;
    TTabControl* tabControl_ = nullptr;
    TTrackBar* trackBar_ = nullptr;
    TTimer* timer_ = nullptr;

    EditTextBox mutationsBox_{mutations_};
    EditTextBox maxGenBox_{maxGen_};
    EditTextBox offspringBox_{offspring_};
    MemoLog generationsLog_{generationsMemo_};
    MemoLog offspringLog_{offspringMemo_};
    GenerationDisplay display_{generations_, generationsLog_};
};

// The description of the main window, as embedded in the program.
std::string MainFormDescription();

} // namespace vorlan
