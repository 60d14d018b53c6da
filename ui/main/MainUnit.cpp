/*
 * Connects the main window's controls to the run controller and to what the engine reports.
 * FormCreate must run first: it looks up every named control, throwing EFormError when one is
 * missing, makes the window the run view, builds the tile rows and resets the run from the boxes.
 * The button, timer and slider handlers pass on to the controller's free functions of the same
 * names and add what screen readers hear. The RunWindow and RunView overrides pass on to the
 * controls, the tile rows and the GenerationDisplay, which holds back generation output while Run
 * breeds.
 */
#include "ui/main/MainUnit.h"

#include <QCoreApplication>

#include "control/RunController.h"
#include "engine/Phrase.h"
#include "engine/RunState.h"
#include "platform/controls/Label.h"
#include "platform/desktop/NamedMutex.h"
#include "platform/windows/Button.h"
#include "platform/windows/TabControl.h"
#include "platform/windows/Timer.h"
#include "platform/windows/TrackBar.h"
#include "resources/EmbeddedText.h"
#include "ui/about/AboutUnit.h"
#include "ui/experiment/ExperimentUnit.h"
#include "ui/main/HelpFile.h"
#include "ui/main/TileRows.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TMainForm, [](ClassInfo&) {})

VORLAN_FORM_HANDLERS(TMainForm, VORLAN_HANDLER(FormCreate), VORLAN_HANDLER(FormDestroy),
                     VORLAN_HANDLER(RunButtonClick), VORLAN_HANDLER(PauseButtonClick),
                     VORLAN_HANDLER(StepButtonClick), VORLAN_HANDLER(ResetButtonClick),
                     VORLAN_HANDLER(ExitButtonClick), VORLAN_HANDLER(Timer1Timer),
                     VORLAN_HANDLER(TrackBar1Change), VORLAN_HANDLER(KitSpeedButton1Click))

std::string MainFormDescription() {
    return EmbeddedText("MainForm.txt");
}

TMainForm::TMainForm(TBaseObject* owner) : TForm(owner) {}

TMainForm::~TMainForm() {
    // FreeTileRows sets each tile to nullptr after deleting it, so calling it again after
    // FormDestroy deletes no tile twice.
    FreeTileRows(); // when the destruction handler has not run
    // Clears the run view only while it still points at this window.
    if (&CurrentView() == this)
        SetRunView(nullptr);
}

// As<T> gives null for a control of another type, so a missing control and one of the wrong type
// both throw.
template <class T> T* TMainForm::Find(const char* name) {
    TBaseObject* o = FindComponent(name);
    T* t = o ? o->As<T>() : nullptr;
    if (!t)
        throw EFormError(std::string("the main window has no ") + name);
    return t;
}

void TMainForm::FindControls() {
    mutations_ = Find<TEdit>("Mutations");
    maxGen_ = Find<TEdit>("MaxGen");
    offspring_ = Find<TEdit>("Offspring");
    generationsMemo_ = Find<TMemo>("GenerationsMemo");
    offspringMemo_ = Find<TMemo>("OffspringMemo");
    generations_ = Find<TLabel>("Generations");
    runButton_ = Find<TButton>("RunButton");
    pauseButton_ = Find<TButton>("PauseButton");
    stepButton_ = Find<TButton>("StepButton");
    tabControl_ = Find<TTabControl>("TabControl1");
    trackBar_ = Find<TTrackBar>("TrackBar1");
    timer_ = Find<TTimer>("Timer1");
}

void TMainForm::FormCreate() {
    FindControls();
    SetRunView(this);
    CreateNamedMutex("VorlanMutex");
    AddAboutEntry();
    // The three row captions are moved to fixed heights after the description has placed them.
    Find<TControl>("Label5")->Position()->SetY(9);
    Find<TControl>("Label6")->Position()->SetY(59);
    Find<TControl>("Label7")->Position()->SetY(108);
    tabControl_->SetTabIndex(0);
    // The tiles must exist before DrawRandomStart, which shows the random start in them.
    CreateTileRows(*this);
    NameForAssistiveTechnology();
    DrawRandomStart();
    ResetRun(Boxes());
    runButton_->SetText("Run");
}

void TMainForm::AddAboutEntry() {
    WindowMenu().AppendSeparator();
    WindowMenu().Append(ExperimentCommand, "Experiment...");
    WindowMenu().Append(AboutCommand, "About...");
}

void TMainForm::KeyDown(int& key, char32_t& keyChar, TShiftState shift) {
    // F1 opens the help page, the key every Linux desktop keeps for help.
    if (key == Qt::Key_F1 && !(shift & ~Qt::KeypadModifier)) {
        key = 0;
        KitSpeedButton1Click();
        return;
    }
    // Window-menu commands arrive as keys shifted by KeyOffset; this range takes ten commands from
    // FirstCommand.
    constexpr int First = TWindowMenu::FirstCommand + TWindowMenu::KeyOffset;
    if (key < First || key > First + 9) {
        TForm::KeyDown(key, keyChar, shift);
        return;
    }
    // The key is replaced by its command number and never reaches TForm::KeyDown.
    const int command = key - TWindowMenu::KeyOffset;
    key = command;
    // The About entry does nothing until the About window exists.
    if (command == AboutCommand && AboutBox())
        AboutBox()->ShowModal();
    else if (command == ExperimentCommand)
        OpenExperiment();
}

void TMainForm::OpenExperiment() {
    // Nothing opens until the application has created the Experiment window.
    if (TExperimentForm* experiment = ExperimentForm())
        experiment->OpenWith(mutations_->Text(), offspring_->Text(), maxGen_->Text());
}

void TMainForm::FormDestroy() {
    FreeTileRows();
    if (&CurrentView() == this)
        SetRunView(nullptr);
}

// What a screen reader reads of the window: each box by its label, the slider and the help button
// by what they do, the logs by their tabs, each tile row as one text named by its caption.
void TMainForm::NameForAssistiveTechnology() {
    // Pairs of a component name from the description and the name a screen reader gives it.
    const std::pair<const char*, const char*> names[] = {
        {"Offspring", "Offspring"},         {"MaxGen", "Max Generations"},
        {"Mutations", "% Mutations"},       {"TrackBar1", "Speed"},
        {"KitSpeedButton1", "Help"},        {"GenerationsMemo", "Generations log"},
        {"OffspringMemo", "Offspring log"}, {"TabControl1", "Logs"},
    };
    for (const auto& [component, name] : names)
        Find<TControl>(component)->SetAccessibleName(name);
    SetRowCaptions(Find<TControl>("Label5"), Find<TControl>("Label6"), Find<TControl>("Label7"));
    // The counter reads "Generation: N" on its own.
    Find<TControl>("Label2")->SetAccessibleRole(TAccessibleRole::Ignored);
    DescribeSpeed();
}

void TMainForm::DescribeSpeed() {
    // Between the ends the value is divided by ten and cut down to a whole number: 35 gives "3 of
    // 10 towards Fast".
    const double value = trackBar_->Value();
    trackBar_->SetAccessibleDescription(
        value <= trackBar_->Min()   ? "Slow"
        : value >= trackBar_->Max() ? "Fast"
                                    : std::to_string(static_cast<int>(value / 10)) + " of 10 towards Fast");
}

// The end of a run is told once, as the counter's description.
void TMainForm::TellWhetherTheRunEnded(bool completedBefore) {
    // Told only when this call ended the run: a run that had already ended before it is skipped.
    if (completedBefore || !RunCompleted)
        return;
    // Reaching the target is judged by comparing the current fittest with the target phrase;
    // anything else at the end is the generation limit.
    generations_->SetAccessibleDescription(CurrentFittest == TargetPhrase
                                               ? "target reached after " + std::to_string(GenerationCount) +
                                                     " generations"
                                               : "generation limit reached");
}

void TMainForm::RunButtonClick() {
    // Drops the end message of the previous run.
    generations_->SetAccessibleDescription({});
    // At the fastest speed the whole run is bred before the window can show anything.
    {
        // The block ends the hold before the end is told, so the final tiles and count are shown
        // before the description changes.
        const GenerationDisplay::Hold hold(display_);
        vorlan::RunButtonClick(*this);
    }
    // Passing false tells the end of any run this click completed.
    TellWhetherTheRunEnded(false);
}
void TMainForm::PauseButtonClick() {
    vorlan::PauseButtonClick(*this);
}
void TMainForm::StepButtonClick() {
    vorlan::StepButtonClick(*this);
}
void TMainForm::ResetButtonClick() {
    generations_->SetAccessibleDescription({});
    vorlan::ResetButtonClick(*this);
}
void TMainForm::ExitButtonClick() {
    vorlan::ExitButtonClick(*this);
}
void TMainForm::Timer1Timer() {
    // Read before the tick, so only the tick that ends the run tells it.
    const bool completed = RunCompleted;
    vorlan::Timer1Timer(*this);
    TellWhetherTheRunEnded(completed);
}
void TMainForm::TrackBar1Change() {
    vorlan::TrackBar1Change(*this);
    // Keeps the spoken description in step with the slider after each change.
    DescribeSpeed();
}
void TMainForm::KitSpeedButton1Click() {
    ShowHelpFile();
}

void TMainForm::SetTimerEnabled(bool enabled) {
    timer_->SetEnabled(enabled);
}
void TMainForm::SetTimerInterval(int32_t milliseconds) {
    timer_->SetInterval(milliseconds);
}
std::string TMainForm::PauseButtonText() const {
    return pauseButton_->Text();
}
void TMainForm::SetPauseButtonText(const std::string& text) {
    pauseButton_->SetText(text);
}
void TMainForm::SetStepRepeatClick(bool repeat) {
    stepButton_->SetRepeatClick(repeat);
}
int TMainForm::TabIndex() const {
    return tabControl_->TabIndex();
}
void TMainForm::SetTabIndex(int index) {
    tabControl_->SetTabIndex(index);
}
double TMainForm::TrackBarValue() const {
    return trackBar_->Value();
}

void TMainForm::ClearFittestRow() {
    ClearFittestTiles();
}

void TMainForm::ClearLogs() {
    // Goes through the display's log, so a clear made while held is held as well.
    vorlan::ClearLogs(display_.Log(), offspringLog_);
}
void TMainForm::ClearOffspringLog() {
    vorlan::ClearOffspringLog(offspringLog_);
}

void TMainForm::LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) {
    vorlan::LogOffspring(offspringLog_, child, phrase, fitness);
}

void TMainForm::ShowCurrentFittest(const Phrase& phrase) {
    display_.ShowCurrentFittest(phrase);
}

void TMainForm::ShowGenerationCount(int32_t count) {
    display_.ShowGenerationCount(count);
}

void TMainForm::LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) {
    // Written through the held log, so while Run breeds only the lines after the log's last clear
    // are kept.
    vorlan::LogGeneration(display_.Log(), generation, phrase, child);
}

void TMainForm::ShowRandomStart(const Phrase& phrase) {
    ShowRandomStartTiles(phrase);
}

void TMainForm::LetEventsThrough() {
    // Processes waiting events so that Exit, Pause or another button can act in the middle of a
    // generation.
    QCoreApplication::processEvents();
}

} // namespace vorlan
