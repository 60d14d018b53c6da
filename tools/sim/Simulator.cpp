#include "tools/sim/Simulator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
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

// With --seed N run i takes N + i - 1; otherwise each run takes one seed from the clock, used as
// --seed would use it, so the seed in the CSV file repeats the run.
std::vector<uint32_t> RunSeeds(const SimOptions& options) {
    std::vector<uint32_t> seeds;
    seeds.reserve(static_cast<size_t>(*options.runs));
    for (int64_t i = 0; i < *options.runs; ++i) {
        if (options.seed) {
            seeds.push_back(static_cast<uint32_t>(*options.seed + static_cast<uint64_t>(i)));
        } else {
            ReseedRandom();
            seeds.push_back(RandomSource);
        }
    }
    return seeds;
}

bool WriteCsv(const std::string& path, const std::vector<uint32_t>& seeds,
              const std::vector<RunOutcome>& runs) {
    std::ofstream csv(path, std::ios::binary);
    WriteRunsCsv(csv, seeds, runs);
    csv.close();
    return static_cast<bool>(csv);
}

int DefaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// An output that cannot be written is found before the first run, not after the last: the file is
// opened for writing now (and left to be written in full later).
std::string FirstUnwritable(const SimOptions& options) {
    for (const std::string& path : {options.csvPath, options.plotPath})
        if (!path.empty() && !std::ofstream(path, std::ios::binary | std::ios::app))
            return path;
    return {};
}

// Point k's runs take the seeds S_k, S_k + 1, ...; with --seed N, S_k is N + k * runs, so the
// points together take the seeds a plain --runs of them all would; otherwise one clock seed a point.
int RunSweep(const SimOptions& options, const RunParameters& base, std::ostream& out, std::ostream& err) {
    const SweepSpec& spec = *options.sweep;
    const int64_t runs = *options.runs;
    const int jobs = options.jobs.value_or(DefaultJobs());
    std::vector<PointSummary> points;
    const std::vector<int64_t> values = SweepValues(spec);
    for (size_t k = 0; k < values.size(); ++k) {
        uint32_t seed = 0;
        if (options.seed) {
            seed =
                static_cast<uint32_t>(*options.seed + static_cast<uint64_t>(k) * static_cast<uint64_t>(runs));
        } else {
            ReseedRandom();
            seed = RandomSource;
        }
        std::vector<uint32_t> seeds(static_cast<size_t>(runs));
        for (size_t i = 0; i < seeds.size(); ++i)
            seeds[i] = static_cast<uint32_t>(seed + i);
        RunParameters parameters = base;
        (spec.parameter == SweptParameter::Mutation ? parameters.mutationPercent
                                                    : parameters.offspringCount) =
            static_cast<int32_t>(values[k]);
        points.push_back(SummarisePoint(values[k], seed, BreedRuns(seeds, parameters, jobs, false).runs));
        out << PointLine(spec.parameter, points.back()) << '\n';
    }
    if (!options.csvPath.empty()) {
        std::ofstream csv(options.csvPath, std::ios::binary | std::ios::trunc);
        WriteSweepCsv(csv, spec.parameter, points);
        csv.close();
        if (!csv) {
            out.flush();
            err << "vorlan-sim: cannot write " << options.csvPath << "\n";
            return 1;
        }
    }
    if (!options.plotPath.empty() && !WriteSweepPlot(options.plotPath, spec, points, base)) {
        out.flush();
        err << "vorlan-sim: cannot write " << options.plotPath << "\n";
        return 1;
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
        const RunParameters parameters = ReadParameters(options);
        if (const std::string path = FirstUnwritable(options); !path.empty()) {
            err << "vorlan-sim: cannot write " << path << "\n";
            return 2;
        }
        if (options.sweep)
            return RunSweep(options, parameters, out, err);
        const std::vector<uint32_t> seeds = RunSeeds(options);
        const BatchResult batch =
            BreedRuns(seeds, parameters, options.jobs.value_or(DefaultJobs()), !options.plotPath.empty());
        for (size_t i = 0; i < batch.runs.size(); ++i)
            out << RunLine(static_cast<int64_t>(i) + 1, batch.runs[i]) << '\n';
        out << SummaryLine(batch.runs) << '\n';
        if (!options.csvPath.empty() && !WriteCsv(options.csvPath, seeds, batch.runs)) {
            out.flush();
            err << "vorlan-sim: cannot write " << options.csvPath << "\n";
            return 1;
        }
        if (!options.plotPath.empty() && !WritePlot(options.plotPath, batch, parameters)) {
            out.flush();
            err << "vorlan-sim: cannot write " << options.plotPath << "\n";
            return 1;
        }
        return 0;
    } catch (const ConversionError& e) {
        out.flush();
        // The window's error box appends a full stop; so does the simulator.
        err << "vorlan-sim: " << e.what() << ".\n";
        return 2;
    }
}

} // namespace vorlan::sim
