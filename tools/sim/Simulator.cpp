#include "tools/sim/Simulator.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "control/ParseInteger.h"
#include "control/RunController.h"
#include "engine/Breeding.h"
#include "engine/LogLines.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "engine/RunView.h"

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

std::string FormatNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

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
        const int64_t runs = *options.runs;
        std::vector<int32_t> generations;
        int64_t reached = 0;
        for (int64_t i = 1; i <= runs; ++i) {
            SimOptions one = options;
            if (options.seed)
                one.seed = static_cast<uint32_t>(*options.seed + static_cast<uint64_t>(i - 1));
            const RunOutcome o = SimulateRun(one, out, false);
            out << "run " << i << ": " << o.generations << " generations, "
                << (o.targetReached ? "target reached" : "limit reached") << '\n';
            generations.push_back(o.generations);
            reached += o.targetReached;
        }
        std::sort(generations.begin(), generations.end());
        double sum = 0;
        for (int32_t g : generations)
            sum += g;
        const size_t n = generations.size();
        const double median = n % 2 ? generations[n / 2]
                                    : (static_cast<double>(generations[n / 2 - 1]) + generations[n / 2]) / 2;
        out << "summary: " << reached << " of " << runs << " runs reached the target ("
            << FormatNumber(100.0 * static_cast<double>(reached) / static_cast<double>(runs))
            << "%); generations mean " << FormatNumber(sum / static_cast<double>(n)) << ", median "
            << FormatNumber(median) << ", min " << generations.front() << ", max " << generations.back()
            << '\n';
        return 0;
    } catch (const ConversionError& e) {
        out.flush();
        // The window's error box appends a full stop; so does the simulator.
        err << e.what() << ".\n";
        return 2;
    }
}

} // namespace vorlan::sim
