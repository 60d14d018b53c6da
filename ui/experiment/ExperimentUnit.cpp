/*
 * Runs the Experiment window, which repeats evolution runs with set parameters, optionally sweeps
 * one parameter and compares against single-step selection. StartButtonClick has ReadPlan check
 * the boxes, resets the shown results and starts an ExperimentRunner on worker threads. The poll
 * timer is enabled only while running; each tick updates the progress and time estimate and, at
 * spaced intervals, calls Refresh to pull finished runs or sweep points into the summary and
 * redraw the plot. Finish collects the rest once the runner is done, and the results stay
 * available to the save buttons until the next start.
 */
#include "ui/experiment/ExperimentUnit.h"

#include <charconv>
#include <cmath>
#include <new>
#include <thread>

#include "control/ParseInteger.h"
#include "engine/RandomSource.h"
#include "experiments/BatchReport.h"
#include "experiments/ExperimentPlot.h"
#include "experiments/SaveFile.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/windows/Button.h"
#include "platform/windows/CheckBox.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Timer.h"
#include "resources/EmbeddedText.h"
#include "widgets/KitProgressBar.h"

namespace vorlan {

using namespace experiment;

namespace {

// Set by the constructor and cleared by the destructor only if it still points at the form being
// destroyed.
TExperimentForm* theExperimentForm = nullptr;

// The values follow the item order of the Vary list, because they are compared with its ItemIndex.
enum VaryChoice { VaryNothing = 0, VaryMutation = 1, VaryOffspring = 2, VaryLength = 3 };

// Vary choices outside the three swept ones, including VaryNothing, give no sweep.
std::optional<SweptParameter> SweptBy(int choice) {
    switch (choice) {
    case VaryMutation:
        return SweptParameter::Mutation;
    case VaryOffspring:
        return SweptParameter::Offspring;
    case VaryLength:
        return SweptParameter::Length;
    default:
        return std::nullopt;
    }
}

// A length sweep's range ends at 8 symbols: there single-step selection already expects billions of
// generations (27^8 / 100 offspring), so longer phrases show nothing new.
constexpr int LengthSweepTo = 8;

// A refresh may cost a few milliseconds of drawing on the window's thread; spacing refreshes by ten
// times what the last one cost keeps that under a tenth of the thread's time.
constexpr qint64 MinRefreshGapMs = 200;
constexpr double RefreshCostShare = 10;

// Trims only spaces, not tabs. "  12 " becomes "12", and an all-space text becomes empty.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Seconds round up with a floor of 1, while minutes and hours round to the nearest. For example,
// 0.3 gives "1 s", 59.2 gives "60 s", 90 gives "2 min" and 7200 gives "2 h".
std::string Duration(double seconds) {
    if (seconds < 60)
        return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 1.0)))) + " s";
    if (seconds < 7200)
        return std::to_string(static_cast<int>(std::lround(seconds / 60))) + " min";
    return std::to_string(static_cast<int>(std::lround(seconds / 3600))) + " h";
}

} // namespace

VORLAN_DEFINE_CLASS(TExperimentForm, [](ClassInfo&) {})

VORLAN_FORM_HANDLERS(TExperimentForm, VORLAN_HANDLER(FormCreate), VORLAN_HANDLER(FormClose),
                     VORLAN_HANDLER(StartButtonClick), VORLAN_HANDLER(CancelButtonClick),
                     VORLAN_HANDLER(SaveDataButtonClick), VORLAN_HANDLER(SavePictureButtonClick),
                     VORLAN_HANDLER(CloseButtonClick), VORLAN_HANDLER(VaryChange),
                     VORLAN_HANDLER(PollTimerTimer))

std::string ExperimentFormDescription() {
    return EmbeddedText("ExperimentForm.txt");
}

TExperimentForm* ExperimentForm() {
    return theExperimentForm;
}

TExperimentForm::TExperimentForm(TBaseObject* owner) : TForm(owner) {
    theExperimentForm = this;
}

TExperimentForm::~TExperimentForm() {
    runner_.reset(); // the workers stop before the window's parts go
    if (theExperimentForm == this)
        theExperimentForm = nullptr;
}

// Throws EFormError when the window has no component by that name, or when it has one of another
// type.
template <class T> T* TExperimentForm::Find(const char* name) const {
    TBaseObject* o = FindComponent(name);
    T* t = o ? o->As<T>() : nullptr;
    if (!t)
        throw EFormError(std::string("the Experiment window has no ") + name);
    return t;
}

// Every control is found before SetRunning, which enables and disables them.
void TExperimentForm::FormCreate() {
    mutations_ = Find<TEdit>("Mutations");
    offspring_ = Find<TEdit>("Offspring");
    maxGen_ = Find<TEdit>("MaxGen");
    target_ = Find<TEdit>("Target");
    runs_ = Find<TEdit>("Runs");
    seed_ = Find<TEdit>("Seed");
    from_ = Find<TEdit>("From");
    to_ = Find<TEdit>("To");
    step_ = Find<TEdit>("Step");
    vary_ = Find<TComboBox>("Vary");
    compare_ = Find<TCheckBox>("CompareSingleStep");
    seedNote_ = Find<TLabel>("SeedNote");
    timeLeft_ = Find<TLabel>("TimeLeft");
    start_ = Find<TButton>("StartButton");
    cancel_ = Find<TButton>("CancelButton");
    saveData_ = Find<TButton>("SaveDataButton");
    savePicture_ = Find<TButton>("SavePictureButton");
    progress_ = Find<TKitProgressBar>("Progress");
    plot_ = Find<TImage>("Plot");
    summary_ = Find<TMemo>("Summary");
    poll_ = Find<TTimer>("PollTimer");
    NameForAssistiveTechnology();
    SetRunning(false);
}

// Each box by its label, the progress bar by its percentage.
void TExperimentForm::NameForAssistiveTechnology() {
    const std::pair<const char*, const char*> names[] = {
        {"Mutations", "% Mutations"},
        {"Offspring", "Offspring"},
        {"MaxGen", "Max Generations"},
        {"Target", "Target"},
        {"Runs", "Runs"},
        {"Seed", "Seed"},
        {"Vary", "Vary"},
        {"From", "From"},
        {"To", "To"},
        {"Step", "Step"},
        {"CompareSingleStep", "Compare with single-step selection"},
        {"Progress", "Progress"},
        {"Summary", "Summary"},
    };
    for (const auto& [component, name] : names)
        Find<TControl>(component)->SetAccessibleName(name);
    // The summary below says in words what the pictures show.
    plot_->SetAccessibleRole(TAccessibleRole::Ignored);
}

// The boxes take the given values only when the window is neither running nor already shown, so an
// open window keeps what was typed into it.
void TExperimentForm::OpenWith(const std::string& mutations, const std::string& offspring,
                               const std::string& maxGenerations) {
    if (!Running() && !Showing()) {
        mutations_->SetText(mutations);
        offspring_->SetText(offspring);
        maxGen_->SetText(maxGenerations);
    }
    Show();
    if (QWidget* w = Window()) {
        w->raise();
        w->activateWindow();
    }
}

// The runner stays alive after Finish for saving, so the enabled poll timer is what marks a run in
// progress.
bool TExperimentForm::Running() const {
    return runner_ && poll_->Enabled();
}

std::string TExperimentForm::SummaryText() const {
    // Flush comes first, so Text includes lines that were added but not yet written out.
    summary_->Lines().Flush();
    return summary_->Lines().Text();
}

void TExperimentForm::KeyDown(int& key, char32_t& keyChar, TShiftState shift) {
    // Escape closes only with no modifier other than the keypad one. Setting key to 0 consumes it
    // before TForm sees it.
    if (key == Qt::Key_Escape && !(shift & ~Qt::KeypadModifier)) {
        key = 0;
        Close();
        return;
    }
    TForm::KeyDown(key, keyChar, shift);
}

void TExperimentForm::VaryChange() {
    const int choice = vary_->ItemIndex();
    // Ranges that show the lesson: the threshold of the mutation rate, doubling offspring, and the
    // short phrases where single-step selection still has a chance.
    if (choice == VaryMutation) {
        from_->SetText("1");
        to_->SetText("30");
        step_->SetText("1");
    } else if (choice == VaryOffspring) {
        from_->SetText("10");
        to_->SetText("1280");
        step_->SetText("x2");
    } else if (choice == VaryLength) {
        // No further than the target reaches; a target that Start will refuse leaves the usual end.
        const TargetReading reading = ReadTarget(target_->Text());
        const int length = reading.target ? reading.target->Length() : LengthSweepTo;
        from_->SetText("1");
        to_->SetText(std::to_string(std::min(LengthSweepTo, length)));
        step_->SetText("1");
    }
    // Updates the range boxes' enabled state for the new choice without changing the running
    // state.
    SetRunning(Running());
}

// Shows a message and returns false at the first refused box; returns true with plan filled.
bool TExperimentForm::ReadPlan(ExperimentPlan& plan) {
    // The target before the three parameters, whose corrections are written back: a refused target
    // leaves every box as it was typed.
    const TargetReading reading = ReadTarget(target_->Text());
    if (!reading.target) {
        MessageDialog("Target: " + reading.error + ".");
        return false;
    }
    const Target& target = *reading.target;
    // As Run reads them: the same defaults, corrections and messages.
    const RunSettings settings = ReadRunSettings({mutationsBox_, maxGenBox_, offspringBox_});
    plan.parameters = {settings.mutationPercent, settings.offspringCount, settings.maxGenerations, target};
    plan.compareSingleStep = compare_->IsChecked();
    const int64_t series = plan.compareSingleStep ? 2 : 1;
    // Runs outside 1 to MaxRuns, including whatever ParseInteger gives for text it cannot read,
    // are refused.
    const int32_t runs = ParseInteger(runs_->Text());
    if (runs < 1 || runs > MaxRuns) {
        MessageDialog("Runs must be a whole number from 1 to " + std::to_string(MaxRuns) + ".");
        return false;
    }
    plan.runs = runs;
    const std::string seedText = Trimmed(seed_->Text());
    if (seedText.empty()) {
        plan.seed = ClockSeed();
        seedNote_->SetText("from the clock: " + std::to_string(plan.seed));
    } else {
        uint32_t seed = 0;
        // from_chars refuses a sign, trailing characters and anything above 4294967295, for
        // example "-1", "12x" or "4294967296".
        const auto [end, error] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
        if (error != std::errc() || end != seedText.data() + seedText.size()) {
            MessageDialog(
                "Seed must be empty (a seed from the clock) or a whole number from 0 to 4294967295.");
            return false;
        }
        plan.seed = seed;
        // The note tells how to get a clock seed once a seed has been typed.
        seedNote_->SetText("empty: from the clock");
    }
    plan.sweep.reset();
    if (const std::optional<SweptParameter> parameter = SweptBy(vary_->ItemIndex())) {
        // A problem is named by what is swept, as the list of choices names it.
        const std::string swept = vary_->Text();
        const ParsedSweep range = ReadSweepRange(*parameter, Trimmed(from_->Text()), Trimmed(to_->Text()),
                                                 Trimmed(step_->Text()), &target);
        if (!range.spec) {
            MessageDialog(swept + ": " + range.error + ".");
            return false;
        }
        const int64_t points = SweepPointCount(*range.spec);
        // Dividing MaxRuns keeps the check from overflowing a product of points, runs and series.
        // For example, 1000 runs in two series allow at most MaxRuns / 2000 points.
        if (points > MaxRuns / plan.runs / series) {
            MessageDialog("The sweep asks for " + std::to_string(points) + " values of " +
                          std::to_string(plan.runs) + " runs" +
                          (series > 1 ? " in each of two selections" : "") + ", more than " +
                          std::to_string(MaxRuns) + " runs in all.");
            return false;
        }
        plan.sweep = range.spec;
    } else if (plan.runs > MaxRuns / series) {
        MessageDialog("The comparison asks for " + std::to_string(series * plan.runs) + " runs, " +
                      std::to_string(plan.runs) + " in each of two selections, more than " +
                      std::to_string(MaxRuns) + " runs in all.");
        return false;
    }
    // A per-generation fitness trace is kept only for runs without a sweep.
    plan.traceFitness = !plan.sweep;
    target_->SetText(target.Text()); // in capitals, as it is bred
    return true;
}

// The previous results are cleared only after the plan is accepted, so a refused plan leaves the
// last results shown.
void TExperimentForm::StartButtonClick() {
    if (Running())
        return; // one experiment at a time
    ExperimentPlan plan;
    if (!ReadPlan(plan))
        return;
    // The runner of a finished experiment is released before new state is set up.
    runner_.reset();
    complete_ = false;
    series_.assign(plan.compareSingleStep ? 2 : 1, Series{});
    fitness_ = {};
    points_.clear();
    pictureShown_ = false;
    plan_ = plan;
    plot_->Bitmap()->Clear();
    summary_->Lines().Clear();
    progress_->SetValue(0);
    timeLeft_->SetText("Starting");
    // A positive threads_ is used as set; otherwise it falls back to the machine's thread count,
    // and 1 when that count is reported as 0.
    const int threads =
        threads_ > 0 ? threads_ : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    try {
        runner_ = std::make_unique<ExperimentRunner>(plan, threads, ExperimentRunner::Rank::BelowWindow);
    } catch (const std::bad_alloc&) {
        // The results of ten million runs may need more memory than the machine has to give.
        timeLeft_->SetText("");
        MessageDialog("There is not enough memory for " + std::to_string(plan.runs) + " runs.");
        return;
    }
    // nextRefreshAt_ of 0 makes the first poll after the start refresh.
    clock_.start();
    nextRefreshAt_ = 0;
    longestRefreshMs_ = 0;
    SetRunning(true);
}

// Clearing complete_ keeps both save buttons disabled after a cancel.
void TExperimentForm::CancelButtonClick() {
    if (!Running())
        return;
    runner_->Cancel();
    runner_.reset();
    complete_ = false;
    SetRunning(false);
    timeLeft_->SetText("Cancelled");
}

void TExperimentForm::FormClose() {
    CancelButtonClick();
}

void TExperimentForm::CloseButtonClick() {
    Close();
}

// The poll timer's enabled state is what Running reads, so this call is what starts and stops it.
void TExperimentForm::SetRunning(bool running) {
    poll_->SetEnabled(running);
    start_->SetEnabled(!running);
    cancel_->SetEnabled(running);
    saveData_->SetEnabled(!running && complete_);
    savePicture_->SetEnabled(!running && complete_);
    for (TControl* c : std::initializer_list<TControl*>{mutations_, offspring_, maxGen_, target_, runs_,
                                                        seed_, vary_, compare_})
        c->SetEnabled(!running);
    // From, To and Step are usable only while idle and only when the Vary choice is a swept
    // parameter.
    const bool ranged = SweptBy(vary_->ItemIndex()).has_value();
    for (TControl* c : std::initializer_list<TControl*>{from_, to_, step_})
        c->SetEnabled(!running && ranged);
}

void TExperimentForm::PollTimerTimer() {
    if (!runner_)
        return;
    // Finish runs once, because it calls SetRunning(false), which stops the timer.
    if (runner_->Done()) {
        Finish();
        return;
    }
    ShowTimeLeft();
    if (clock_.elapsed() >= nextRefreshAt_)
        Refresh(false);
}

// Remaining time scales the elapsed time by the runs still to go. For example, 250 of 1000 runs
// done in 30 s gives 30 × 750 / 250 = 90 s, shown as "About 2 min left". Before the first run
// finishes there is no estimate.
void TExperimentForm::ShowTimeLeft() {
    const double done = static_cast<double>(runner_->RunsDone());
    const double total = static_cast<double>(runner_->RunsTotal());
    progress_->SetValue(static_cast<float>(100 * done / total));
    if (done == 0)
        return;
    const double elapsed = static_cast<double>(clock_.elapsed()) / 1000;
    timeLeft_->SetText("About " + Duration(elapsed * (total - done) / done) + " left");
}

// final forces a redraw even when nothing new finished, so the end state is always drawn.
void TExperimentForm::Refresh(bool final) {
    QElapsedTimer cost;
    cost.start();
    const ExperimentPlan& plan = runner_->Plan();
    bool changed = false;
    if (plan.sweep) {
        // The summary grows by the points that finished since the last refresh, so a refresh costs
        // the same at the thousandth value as at the tenth.
        const size_t shown = points_.size();
        runner_->TakeFinishedPoints(points_);
        for (size_t k = shown; k < points_.size(); ++k)
            summary_->Lines().Add(PointLine(plan.sweep->parameter, points_[k]));
        changed = points_.size() != shown || final;
    } else {
        bool taken = false;
        // Series 0 also collects the fitness trace. taken_ is a shared buffer, emptied before each
        // series takes its runs.
        for (size_t point = 0; point < series_.size(); ++point) {
            taken_.clear();
            if (point == 0)
                runner_->TakeFinishedRuns(taken_, &fitness_);
            else
                runner_->TakeFinishedRuns(point, taken_);
            series_[point].generations.Add(taken_);
            series_[point].letters.Add(taken_);
            taken = taken || !taken_.empty();
        }
        // Series 0 must have at least one run, because the batch plot and the summary draw from
        // it.
        if (series_[0].generations.Runs() > 0 && (taken || final)) {
            changed = true;
            ShowSeriesSummary();
        }
    }
    if (changed) {
        // Drawn at the size shown, in the screen's pixels: no scaling when it is painted.
        const qreal ratio = Window() ? Window()->devicePixelRatioF() : 1.0;
        const QSize size(static_cast<int>(plot_->Width() * ratio), static_cast<int>(plot_->Height() * ratio));
        plot_->Bitmap()->SetImage(plan.sweep
                                      ? SweepPlot(*plan.sweep, points_, plan.parameters, size)
                                      : BatchPlot(series_[0].generations, fitness_, plan.parameters, size));
        plot_->Repaint();
        pictureShown_ = true;
    }
    const double ms = static_cast<double>(cost.nsecsElapsed()) / 1e6;
    longestRefreshMs_ = std::max(longestRefreshMs_, ms);
    // For example, a 30 ms refresh waits 300 ms before the next one, while a 5 ms refresh gives 50
    // ms, which is raised to the 200 ms floor.
    nextRefreshAt_ =
        clock_.elapsed() + std::max<qint64>(MinRefreshGapMs, std::llround(ms * RefreshCostShare));
}

// The summary is rebuilt whole each time, because the batch summary lines describe every run so
// far rather than growing line by line as a sweep's do.
void TExperimentForm::ShowSeriesSummary() {
    summary_->Lines().Clear();
    for (size_t point = 0; point < series_.size(); ++point) {
        const Series& s = series_[point];
        if (s.generations.Runs() == 0)
            continue; // not begun yet
        for (const std::string& line :
             SeriesSummaryLines(s.generations, s.letters, runner_->Parameters(point)))
            summary_->Lines().Add(line);
    }
}

// Renders again at the full PlotWidth × PlotHeight, whatever size is shown. It is empty until a
// plot has been drawn.
QImage TExperimentForm::Picture() const {
    if (!plan_ || !pictureShown_)
        return {};
    const QSize full(PlotWidth, PlotHeight);
    return plan_->sweep ? SweepPlot(*plan_->sweep, points_, plan_->parameters, full)
                        : BatchPlot(series_[0].generations, fitness_, plan_->parameters, full);
}

// Wait comes before reading the results. complete_ is false after a cancel, which keeps saving
// off. An error replaces the "Done" text and leaves the progress where it stood.
void TExperimentForm::Finish() {
    runner_->Wait();
    complete_ = !runner_->Cancelled();
    Refresh(true);
    SetRunning(false);
    if (const std::string error = runner_->Error(); !error.empty()) {
        timeLeft_->SetText("Stopped");
        MessageDialog("The experiment stopped: " + error + ".");
        return;
    }
    progress_->SetValue(100);
    timeLeft_->SetText("Done in " + Duration(static_cast<double>(clock_.elapsed()) / 1000));
}

void TExperimentForm::SaveDataButtonClick() {
    if (!complete_ || !runner_)
        return;
    const ExperimentPlan& plan = runner_->Plan();
    // For example, a sweep is offered as "vorlan-sweep-" followed by SweptName and ".csv"; without
    // a sweep the name is "vorlan-runs.csv".
    const std::string name = plan.sweep
                                 ? std::string("vorlan-sweep-") + SweptName(plan.sweep->parameter) + ".csv"
                                 : "vorlan-runs.csv";
    const auto path = SaveFileDialog("Save data", name, "CSV files (*.csv)");
    if (!path)
        return;
    const std::string error = SaveWhole(*path, [&](std::ostream& out) {
        if (plan.sweep)
            WriteSweepCsv(out, plan.sweep->parameter, runner_->FinishedPoints());
        else
            WriteRunsCsv(out, *runner_);
    });
    if (!error.empty())
        MessageDialog("Could not write " + *path + ": " + error + ".");
}

void TExperimentForm::SavePictureButtonClick() {
    const QImage picture = Picture();
    // Saving needs a completed experiment and a picture that has been drawn.
    if (!complete_ || picture.isNull())
        return;
    const bool sweep = plan_ && plan_->sweep;
    const auto path = SaveFileDialog("Save picture", sweep ? "vorlan-sweep.png" : "vorlan-runs.png",
                                     "PNG pictures (*.png)");
    if (!path)
        return;
    if (const std::string error = SavePng(*path, picture); !error.empty())
        MessageDialog("Could not write " + *path + ": " + error + ".");
}

} // namespace vorlan
