#include "tools/sim/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <thread>
#include <vector>

#include "control/ParseInteger.h"
#include "control/RunController.h"
#include "engine/Breeding.h"
#include "engine/LogLines.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"
#include "experiments/BatchReport.h"
#include "experiments/ExperimentPlot.h"
#include "experiments/ExperimentRunner.h"
#include "experiments/GenerationTally.h"
#include "experiments/SaveFile.h"
#include "experiments/Sweep.h"

namespace vorlan::sim {

namespace {

// Prints the log lines the window would add, without the window's 1001-line clearing.
class PrintingView : public RunView {
public:
    explicit PrintingView(std::ostream& out) : out_(out) {}
    void LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) override {
        if (VerboseStep)
            out_ << OffspringLine(child, phrase, fitness) << '\n';
    }
    void LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) override {
        out_ << GenerationLine(generation, phrase, child, VerboseStep) << '\n';
    }

private:
    std::ostream& out_;
};

// Restores the silent view and the clock seeding however the run ends.
struct ViewScope {
    ViewScope(RunView* view, std::optional<uint32_t> seed) {
        SetRunView(view);
        SetSeedOverride(seed);
    }
    ~ViewScope() {
        SetRunView(nullptr);
        SetSeedOverride(std::nullopt);
    }
};

} // namespace

RunOutcome SimulateRun(const SimOptions& options, std::ostream& out, bool writeLog) {
    PrintingView printer(out);
    RunView silent;
    ViewScope scope(writeLog ? static_cast<RunView*>(&printer) : &silent, options.seed);

    StringBox mutations(options.mutation), maxGen(options.maxGenerations), offspring(options.offspring);
    const ParameterBoxes boxes{mutations, maxGen, offspring};

    // Start-up of the window, then one Run at the fastest speed.
    StopRequested = RunActive = VerboseStep = RunCompleted = GenerationBusy = false;
    DrawRandomStart();
    ResetRun(boxes);
    if (writeLog)
        out << "start: " << PhraseText(RandomStart) << '\n';
    RunActive = true;
    ResetRun(boxes);
    if (options.step) {
        // Each generation bred as Step breeds it, with the Run's end test after it.
        while (!RunCompleted) {
            VerboseStep = true;
            StopRequested = false;
            NextGeneration();
            VerboseStep = false;
            if (RunFinished())
                RunCompleted = true;
        }
    } else {
        RunToCompletion();
    }

    RunOutcome outcome{GenerationCount, CurrentFittest == TargetPhrase, Fitness(CurrentFittest)};
    if (writeLog) {
        if (outcome.targetReached)
            out << "result: target reached after " << outcome.generations << " generations\n";
        else
            out << "result: generation limit reached after " << outcome.generations
                << " generations, fitness " << outcome.fitness << '\n';
    }
    return outcome;
}

namespace {

// The parameters as the window reads them from its boxes, clamped; a text that is not an integer
// ends the command with the window's message.
RunParameters ReadParameters(const SimOptions& options) {
    StringBox mutations(options.mutation), maxGen(options.maxGenerations), offspring(options.offspring);
    const RunSettings s = ReadRunSettings({mutations, maxGen, offspring});
    return {s.mutationPercent, s.offspringCount, s.maxGenerations};
}

int DefaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// An output that cannot be written is found before the first run, not after the last, and without
// creating it: a refused command leaves no file behind.
std::string FirstUnwritable(const SimOptions& options) {
    for (const std::string& path : {options.csvPath, options.plotPath})
        if (!path.empty() && !CanSave(path))
            return path;
    return {};
}

int CannotWrite(const std::string& path, const std::string& error, std::ostream& out, std::ostream& err) {
    out.flush();
    err << "vorlan-sim: cannot write " << path << ": " << error << "\n";
    return 1;
}

// A worker that failed, or a thread that could not be started, fails the command.
bool Failed(const ExperimentRunner& runner, std::ostream& out, std::ostream& err) {
    const std::string error = runner.Error();
    if (error.empty())
        return false;
    out.flush();
    err << "vorlan-sim: " << error << "\n";
    return true;
}

// The plan is bred on the one pool of workers the window uses too.
int RunBatch(const ExperimentPlan& plan, const SimOptions& options, std::ostream& out, std::ostream& err) {
    ExperimentRunner runner(plan, options.jobs.value_or(DefaultJobs()));
    runner.Wait();
    if (Failed(runner, out, err))
        return 1;
    const std::vector<RunOutcome>& runs = runner.Outcomes(0);
    GenerationTally tally;
    for (size_t i = 0; i < runs.size(); ++i) {
        out << RunLine(static_cast<int64_t>(i) + 1, runs[i]) << '\n';
        tally.Add(runs[i]);
    }
    out << SummaryLine(tally) << '\n';
    if (!options.csvPath.empty()) {
        const std::vector<uint32_t> seeds = runner.Seeds(0);
        const std::string error =
            SaveWhole(options.csvPath, [&](std::ostream& csv) { WriteRunsCsv(csv, seeds, runs); });
        if (!error.empty())
            return CannotWrite(options.csvPath, error, out, err);
    }
    if (!options.plotPath.empty()) {
        const std::string error = WritePlot(options.plotPath, tally, runner.Fitness(), plan.parameters);
        if (!error.empty())
            return CannotWrite(options.plotPath, error, out, err);
    }
    return 0;
}

// Point k's runs take the seeds S_k, S_k + 1, ..., S_k being S + k * runs, so the points together
// take the seeds a plain --runs of them all would.
int RunSweep(const ExperimentPlan& plan, const SimOptions& options, std::ostream& out, std::ostream& err) {
    ExperimentRunner runner(plan, options.jobs.value_or(DefaultJobs()));
    const SweepSpec& spec = *plan.sweep;
    std::vector<PointSummary> points;
    // A point's line is printed once it and every point before it have finished, so a long sweep
    // shows its progress in order.
    for (bool done = false; !done;) {
        done = runner.Done(); // before taking, so a point finishing meanwhile is taken next time round
        const size_t shown = points.size();
        runner.TakeFinishedPoints(points);
        for (size_t k = shown; k < points.size(); ++k)
            out << PointLine(spec.parameter, points[k]) << '\n';
        if (points.size() > shown)
            out.flush();
        if (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    runner.Wait();
    if (Failed(runner, out, err))
        return 1;
    if (!options.csvPath.empty()) {
        const std::string error = SaveWhole(
            options.csvPath, [&](std::ostream& csv) { WriteSweepCsv(csv, spec.parameter, points); });
        if (!error.empty())
            return CannotWrite(options.csvPath, error, out, err);
    }
    if (!options.plotPath.empty()) {
        const std::string error = WriteSweepPlot(options.plotPath, spec, points, plan.parameters);
        if (!error.empty())
            return CannotWrite(options.plotPath, error, out, err);
    }
    return 0;
}

} // namespace

int RunSimulator(const SimOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << SimUsageLine << "\n\n" << SimHelpText;
        return 0;
    }
    try {
        if (!options.runs) {
            SimulateRun(options, out);
            return 0;
        }
        ExperimentPlan plan;
        plan.parameters = ReadParameters(options);
        if (const std::string path = FirstUnwritable(options); !path.empty()) {
            err << "vorlan-sim: cannot write " << path << "\n";
            return 2;
        }
        plan.runs = *options.runs;
        plan.sweep = options.sweep;
        plan.traceFitness = !options.sweep && !options.plotPath.empty();
        plan.handOverRuns = false; // read in run order once all have finished
        // One seed for the whole batch, so the batch can be repeated: given, or drawn once and shown.
        plan.seed = options.seed ? *options.seed : ClockSeed();
        if (!options.seed)
            out << "seed: " << plan.seed << " (from the clock; --seed " << plan.seed << " repeats these runs)\n";
        return plan.sweep ? RunSweep(plan, options, out, err) : RunBatch(plan, options, out, err);
    } catch (const ConversionError& e) {
        out.flush();
        // The window's error box appends a full stop; so does the simulator.
        err << "vorlan-sim: " << e.what() << ".\n";
        return 2;
    } catch (const std::bad_alloc&) {
        // Ten million runs' results need more memory than a small machine may have to give.
        out.flush();
        err << "vorlan-sim: not enough memory for these runs\n";
        return 1;
    }
}

} // namespace vorlan::sim
