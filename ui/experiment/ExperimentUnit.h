#pragma once
// TExperimentForm: the Experiment window. Its controls come from the description
// resources/ExperimentForm.txt. It breeds many runs towards a target phrase, at one setting or at
// each value of a sweep of the mutation percentage, the offspring count or the phrase length, on
// worker threads, with single-step selection beside them when asked, and shows the pictures and
// the summary of vorlan-sim as they fill in, while every window goes on answering. Created once,
// hidden, beside the About window; closing it cancels what runs and hides it.

#include <QElapsedTimer>
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "experiments/ExperimentRunner.h"
#include "experiments/GenerationTally.h"
#include "experiments/LetterLoss.h"
#include "platform/windows/Form.h"
#include "ui/adapters/ControlAdapters.h"

namespace vorlan {

class TButton;
class TCheckBox;
class TComboBox;
class TImage;
class TKitProgressBar;
class TLabel;
class TTimer;

class TExperimentForm : public TForm {
    VORLAN_CLASS(TExperimentForm, TForm)
    VORLAN_FORM(TExperimentForm)
public:
    explicit TExperimentForm(TBaseObject* owner = nullptr);
    ~TExperimentForm() override;

    // Handlers named by the description.
    void FormCreate();
    void FormClose();
    void StartButtonClick();
    void CancelButtonClick();
    void SaveDataButtonClick();
    void SavePictureButtonClick();
    void CloseButtonClick();
    void VaryChange();
    void PollTimerTimer();

    // Shows the window starting from the main window's box texts; while an experiment runs, or when
    // the window is open already, its own values stay.
    void OpenWith(const std::string& mutations, const std::string& offspring,
                  const std::string& maxGenerations);

    // Escape closes the window (and so cancels).
    void KeyDown(int& key, char32_t& keyChar, TShiftState shift) override;

    bool Running() const;
    // The picture of what has finished, drawn at full size: what "Save picture..." writes.
    QImage Picture() const;
    // The summary lines, as vorlan-sim prints them.
    std::string SummaryText() const;
    // Threads for the next Start; the number of cores unless set.
    void SetThreads(int threads) { threads_ = threads; }
    // The longest time a refresh of the pictures and the summary took, in milliseconds.
    double LongestRefreshMs() const { return longestRefreshMs_; }

private:
    template <class T> T* Find(const char* name) const;
    void NameForAssistiveTechnology();
    // Reads every box by its rules; shows the first problem and answers false when one is wrong.
    bool ReadPlan(experiment::ExperimentPlan& plan);
    void SetRunning(bool running);
    // Shows what has finished: the pictures, the summary, the progress and the time left.
    void Refresh(bool final);
    void ShowTimeLeft();
    void Finish();
    // One setting: the summary and letters-lost lines of each series, and the theory of single-step.
    void ShowSeriesSummary();

    TEdit* mutations_ = nullptr;
    TEdit* offspring_ = nullptr;
    TEdit* maxGen_ = nullptr;
    TEdit* target_ = nullptr;
    TEdit* runs_ = nullptr;
    TEdit* seed_ = nullptr;
    TEdit* from_ = nullptr;
    TEdit* to_ = nullptr;
    TEdit* step_ = nullptr;
    TComboBox* vary_ = nullptr;
    TCheckBox* compare_ = nullptr;
    TLabel* seedNote_ = nullptr;
    TLabel* timeLeft_ = nullptr;
    TButton* start_ = nullptr;
    TButton* cancel_ = nullptr;
    TButton* saveData_ = nullptr;
    TButton* savePicture_ = nullptr;
    TKitProgressBar* progress_ = nullptr;
    TImage* plot_ = nullptr;
    TMemo* summary_ = nullptr;
    TTimer* poll_ = nullptr;

    EditTextBox mutationsBox_{mutations_};
    EditTextBox maxGenBox_{maxGen_};
    EditTextBox offspringBox_{offspring_};

    int threads_ = 0;
    std::unique_ptr<experiment::ExperimentRunner> runner_;
    bool complete_ = false; // the last experiment finished and can be saved
    // One setting: the runs finished so far in each series (cumulative, then single-step when
    // compared), counted, and the cumulative runs' fitness by generation.
    struct Series {
        experiment::GenerationTally generations;
        experiment::LetterLossTally letters;
    };
    std::vector<Series> series_;
    experiment::FitnessByGeneration fitness_;
    std::vector<experiment::RunOutcome> taken_;      // reused for each handful of finished runs
    std::optional<experiment::ExperimentPlan> plan_; // of the last experiment started
    std::vector<experiment::PointSummary> points_;   // a sweep: the points finished so far
    bool pictureShown_ = false;
    QElapsedTimer clock_;
    qint64 nextRefreshAt_ = 0;
    double longestRefreshMs_ = 0;
};

// The description of the Experiment window, as embedded in the program.
std::string ExperimentFormDescription();

// The one Experiment window, once the application has created it; nullptr before.
TExperimentForm* ExperimentForm();

} // namespace vorlan
