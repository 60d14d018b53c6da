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
#include "engine/QuietBreeding.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"
#include "experiments/BatchReport.h"
#include "experiments/ExperimentPlot.h"
#include "experiments/ExperimentRunner.h"
#include "experiments/GenerationTally.h"
#include "experiments/LetterLoss.h"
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

    RunOutcome outcome{GenerationCount, CurrentFittest == TargetPhrase,
                       static_cast<int16_t>(Fitness(CurrentFittest))};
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
    return {s.mutationPercent, s.offspringCount, s.maxGenerations, options.target};
}

// A run towards a phrase of the user's: the window's start-up and one Run, re-seeded as they are,
// with the same draws in the same order as for the fixed phrase, printed the same way.
RunOutcome SimulateTargetRun(const SimOptions& options, std::ostream& out) {
    const RunParameters p = ReadParameters(options);
    const Target& target = p.target;
    const int length = target.Length();
    auto reseed = [&] { return options.seed ? *options.seed : ClockSeed(); };
    uint32_t generator = reseed();
    Symbols current{};
    for (int j = 0; j < length; ++j)
        current[static_cast<size_t>(j)] = RandomSymbol(generator);
    out << "start: " << SymbolsText(target, current) << '\n';
    generator = reseed();
    RunOutcome outcome;
    int32_t fit = Fitness(target, current);
    while (true) {
        int64_t winner = 0;
        if (options.step) {
            // Child by child, as Step lists them.
            Symbols best = current, child{};
            int32_t bestFit = 0;
            for (int64_t i = 1; i <= p.offspringCount; ++i) {
                BreedChild(current, child, length, generator, p.mutationPercent);
                const int32_t childFit = Fitness(target, child);
                out << OffspringLine(i, SymbolsText(target, child), childFit) << '\n';
                if (childFit > bestFit) {
                    bestFit = childFit;
                    best = child;
                    winner = i;
                }
            }
            current = best;
        } else {
            const TargetBreedResult bred =
                BreedQuietly(generator, p.offspringCount, target, current, p.mutationPercent);
            current = bred.best;
            winner = bred.bestChild;
        }
        ++outcome.generations;
        fit = Fitness(target, current);
        out << GenerationLine(outcome.generations, SymbolsText(target, current), winner, options.step)
            << '\n';
        if (fit == length || outcome.generations >= p.maxGenerations)
            break;
    }
    outcome.targetReached = fit == length;
    outcome.fitness = static_cast<int16_t>(fit);
    if (outcome.targetReached)
        out << "result: target \"" << target.Text() << "\" reached after " << outcome.generations
            << " generations\n";
    else
        out << "result: generation limit reached after " << outcome.generations << " generations, fitness "
            << outcome.fitness << " of " << length << '\n';
    return outcome;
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
    // Every series' run lines, then each series' summary and letters lost.
    std::vector<GenerationTally> tallies(runner.PointCount());
    std::vector<LetterLossTally> losses(runner.PointCount());
    for (size_t point = 0; point < runner.PointCount(); ++point) {
        const std::vector<RunOutcome>& runs = runner.Outcomes(point);
        const Selection selection = runner.Parameters(point).selection;
        for (size_t i = 0; i < runs.size(); ++i)
            out << RunLine(static_cast<int64_t>(i) + 1, runs[i], selection) << '\n';
        tallies[point].Add(runs);
        losses[point].Add(runs);
    }
    for (size_t point = 0; point < runner.PointCount(); ++point)
        for (const std::string& line :
             SeriesSummaryLines(tallies[point], losses[point], runner.Parameters(point)))
            out << line << '\n';
    const GenerationTally& tally = tallies[0];
    if (!options.csvPath.empty()) {
        const std::string error =
            SaveWhole(options.csvPath, [&](std::ostream& csv) { WriteRunsCsv(csv, runner); });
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
            // The fixed phrase, given or not, breeds on the window's own engine.
            if (options.target.IsFixed())
                SimulateRun(options, out);
            else
                SimulateTargetRun(options, out);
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
        plan.compareSingleStep = options.compareSingleStep;
        plan.traceFitness = !options.sweep && !options.plotPath.empty();
        plan.handOverRuns = false; // read in run order once all have finished
        // One seed for the whole batch, so the batch can be repeated: given, or drawn once and shown.
        plan.seed = options.seed ? *options.seed : ClockSeed();
        if (!options.seed)
            out << "seed: " << plan.seed << " (from the clock; --seed " << plan.seed
                << " repeats these runs)\n";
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
