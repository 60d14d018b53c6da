#pragma once
// A parameter sweep: the same number of runs at each value of the mutation percentage, of the
// offspring count or of the phrase length (the first N symbols of the target), with what each point shows of
// cumulative selection (how many runs reach the target, how long they take). Point k's runs take the seeds
// S_k, S_k + 1, ..., so a point is repeated alone with --seed S_k --runs N and the swept value.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/BatchRuns.h"
#include "experiments/GenerationTally.h"

namespace vorlan::experiment {

enum class SweptParameter { Mutation, Offspring, Length };

struct SweepSpec {
    SweptParameter parameter = SweptParameter::Mutation;
    int64_t from = 0;
    int64_t to = 0;
    int64_t step = 1;      // added, or
    bool multiply = false; // multiplied ("x2")
};

// Every run the tool is asked for, sweep or not, counts against this.
inline constexpr int64_t MaxRuns = 10'000'000;
// A sweep has at most this many values: more than a picture can show apart, and few enough that
// a window's list of them stays short.
inline constexpr int64_t MaxSweepValues = 1000;

// "mutation=FROM:TO[:STEP]", "offspring=FROM:TO[:STEP]" or "length=FROM:TO[:STEP]", STEP a whole number or
// "xK" (K at least 2); the step is 1 when left out; at most MaxSweepValues values. A length lies within
// 1 and the target's length, or the longest a target may have while the target is not known yet. The
// error says what is wrong.
struct ParsedSweep {
    std::optional<SweepSpec> spec;
    std::string error;
};
ParsedSweep ParseSweep(const std::string& text, const Target* target = nullptr);

// The range of a sweep as typed into three boxes: From, To and Step (empty for 1), the length's bound
// as above. The error says what is wrong, to follow the name of what is swept.
ParsedSweep ReadSweepRange(SweptParameter parameter, const std::string& from, const std::string& to,
                           const std::string& step, const Target* target = nullptr);

// How many values the sweep has, worked out without listing them; then the values in order.
int64_t SweepPointCount(const SweepSpec& spec);
std::vector<int64_t> SweepValues(const SweepSpec& spec);

const char* SweptName(SweptParameter parameter);

struct PointSummary {
    int64_t value = 0;
    Selection selection = Selection::Cumulative;
    std::string target = {}; // what the runs bred towards: for a length sweep, the first value symbols
    uint32_t seed = 0;
    int64_t runs = 0;
    int64_t reached = 0;
    int32_t limit = 0; // the generation limit, where runs stopped
    // Generations over every run, a stopped one counted as more than the limit (GenerationTally).
    Figure median = {};
    Figure lowerQuartile = {};
    Figure upperQuartile = {};
    double meanFinalFitness = 0;
    double meanReachedGenerations = 0; // of the runs that reached the target; 0 when none did
    double meanLettersLost = 0;        // per run
    int64_t runsLosingLetters = 0;
    double expectedSingleStep = 0; // single-step selection's expected generations, for that series
};

// Runs bred with parameters (the point's own: its target, offspring and selection).
PointSummary SummarisePoint(int64_t value, uint32_t seed, const std::vector<RunOutcome>& runs,
                            const RunParameters& parameters);

// "point mutation=5: seed 1, 100 runs, 84 reached the target (84%), 16 stopped at the limit of 100;
// generations median 73 (quartiles 60 to > 100); mean final fitness 27.8; letters lost 0.52 per run,
// in 31% of runs" (no stopped runs: no "stopped" part). Single-step selection's line reads
// "point length=2 single-step: ..." and adds, after the generations' median, "mean 7.6" when every
// run arrived and, at its end, "; expected from theory 7.81".
std::string PointLine(SweptParameter parameter, const PointSummary& point);
inline constexpr const char* SweepCsvHeader =
    "parameter,value,selection,seed,runs,reached,stopped,percent_reached,median,lower_quartile,upper_"
    "quartile,"
    "mean_final_fitness,mean_reached_generations,mean_letters_lost,percent_runs_losing_letters,"
    "expected_single_step,target";
std::string PointCsvRow(SweptParameter parameter, const PointSummary& point);
// The header and a row per point: the file the tool and the window write.
void WriteSweepCsv(std::ostream& out, SweptParameter parameter, const std::vector<PointSummary>& points);

// Numbers as the tool prints them: at most two decimals, without trailing zeros.
std::string FormatNumber(double v);
// The same up to ten million; larger ones in powers of ten with three figures ("2.82e+09").
std::string FormatLargeNumber(double v);

// "cumulative" or "single-step", as the data files name the series.
const char* SelectionName(Selection selection);

} // namespace vorlan::experiment
