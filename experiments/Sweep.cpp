/*
 * Reads sweep ranges from text into a SweepSpec and checks each bound, and lists its values, added
 * or multiplied, without overflowing. A point's runs are summarised into a PointSummary through
 * the generation and letter-loss tallies, with the theoretical figure for single-step points.
 * Summaries are then formatted as a printed line or a CSV row.
 */
#include "experiments/Sweep.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "experiments/LetterLoss.h"
#include "experiments/SingleStepTheory.h"

namespace vorlan::experiment {

namespace {

// Takes only the whole string as an optional minus and digits: "", "+5", " 5", "5x" and values
// beyond int64 all give nullopt.
std::optional<int64_t> WholeNumber(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] == '+')
        return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Keeps empty pieces: "1:10:" splits into "1", "10" and ""; a text without the separator is one
// piece.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

// Two decimals, trailing zeros and a bare point dropped: 80.50 gives "80.5", 73.00 gives "73", and
// a rounded negative zero prints "0".
std::string FormatNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string FormatLargeNumber(double v) {
    // Below ten million in size, as FormatNumber; beyond, three significant digits, so 3141592653
    // prints "3.14e+09".
    if (std::abs(v) < 1e7)
        return FormatNumber(v);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3g", v);
    return buffer;
}

const char* SweptName(SweptParameter parameter) {
    switch (parameter) {
    case SweptParameter::Mutation:
        return "mutation";
    case SweptParameter::Offspring:
        return "offspring";
    case SweptParameter::Length:
        // Length leaves the switch and takes the return below, so every path returns a name.
        break;
    }
    return "length";
}

const char* SelectionName(Selection selection) {
    return selection == Selection::Cumulative ? "cumulative" : "single-step";
}

ParsedSweep ReadSweepRange(SweptParameter parameter, const std::string& fromText, const std::string& toText,
                           const std::string& stepText, const Target* target) {
    SweepSpec spec;
    spec.parameter = parameter;
    const auto from = WholeNumber(fromText), to = WholeNumber(toText);
    if (!from || !to)
        return {std::nullopt, "From and To must be whole numbers"};
    const int64_t low = 1;
    const bool ofTarget = parameter == SweptParameter::Length && target;
    // Mutation is capped at 100, length at the target's length (MaxTargetLength without a target),
    // and offspring at the int32 range its value is stored in.
    const int64_t high = parameter == SweptParameter::Mutation ? 100
                         : parameter == SweptParameter::Length ? (target ? target->Length() : MaxTargetLength)
                                                               : std::numeric_limits<int32_t>::max();
    if (*from < low || *to > high || *from > high || *to < low)
        return {std::nullopt, "the range must lie within " + std::to_string(low) + " to " +
                                  std::to_string(high) + (ofTarget ? ", the target's length" : "")};
    if (*from > *to)
        return {std::nullopt,
                "the range " + fromText + ":" + toText + " is reversed or empty (From must not exceed To)"};
    spec.from = *from;
    spec.to = *to;
    if (!stepText.empty()) {
        // A leading x or X multiplies by K; otherwise the step is added, and a step left out stays
        // at the spec's default.
        spec.multiply = stepText[0] == 'x' || stepText[0] == 'X';
        const auto by = WholeNumber(spec.multiply ? stepText.substr(1) : stepText);
        if (!by || *by < (spec.multiply ? 2 : 1))
            return {std::nullopt, "the step must be a whole number of at least 1, or xK with K at least 2 (" +
                                      stepText + " is not)"};
        spec.step = *by;
    }
    // Counted before any value is listed, so an oversized range is refused without building it.
    if (const int64_t values = SweepPointCount(spec); values > MaxSweepValues)
        return {std::nullopt, "the range has " + std::to_string(values) + " values, more than " +
                                  std::to_string(MaxSweepValues) + " (take a larger step)"};
    return {spec, {}};
}

ParsedSweep ParseSweep(const std::string& text, const Target* target) {
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    SweptParameter parameter;
    if (name == "mutation")
        parameter = SweptParameter::Mutation;
    else if (name == "offspring")
        parameter = SweptParameter::Offspring;
    else if (name == "length")
        parameter = SweptParameter::Length;
    else
        return {std::nullopt,
                "--sweep takes mutation=FROM:TO[:STEP], offspring=FROM:TO[:STEP] or length=FROM:TO[:STEP]"};
    // Without '=', the name is the whole text and the range text is empty, which splits into one
    // piece and fails the count below.
    const std::vector<std::string> parts =
        Split(equals == std::string::npos ? "" : text.substr(equals + 1), ':');
    if (parts.size() < 2 || parts.size() > 3)
        return {std::nullopt, "--sweep " + name + " needs a range FROM:TO or FROM:TO:STEP"};
    // A step written but empty ("1:10:") is refused, not taken as 1.
    ParsedSweep range =
        ReadSweepRange(parameter, parts[0], parts[1], parts.size() == 3 ? parts[2] : "", target);
    // ReadSweepRange treats an empty step as none, so a third piece that is empty is refused here.
    if (range.spec && parts.size() == 3 && parts[2].empty())
        range = {std::nullopt,
                 "the step is empty: it must be a whole number of at least 1, or xK with K at least 2"};
    if (!range.spec)
        range.error = "--sweep " + name + ": " + range.error;
    return range;
}

int64_t SweepPointCount(const SweepSpec& spec) {
    // Added steps: 1:10:3 gives 1, 4, 7, 10, that is (10 - 1) / 3 + 1 = 4.
    if (!spec.multiply)
        return (spec.to - spec.from) / spec.step + 1;
    int64_t count = 1;
    // Counts while v * step stays within to, tested as v <= to / step: 1 to 100 by x3 counts 1, 3,
    // 9, 27, 81, that is 5.
    for (int64_t v = spec.from; v <= spec.to / spec.step; v *= spec.step)
        ++count;
    return count;
}

std::vector<int64_t> SweepValues(const SweepSpec& spec) {
    std::vector<int64_t> values;
    // The next value is taken only when it stays within TO, tested without working it out, so a
    // step as large as a whole number can be never overflows.
    for (int64_t v = spec.from;; v = spec.multiply ? v * spec.step : v + spec.step) {
        values.push_back(v);
        // The same tests as SweepPointCount, so both agree on the number of values.
        if (spec.multiply ? v > spec.to / spec.step : v > spec.to - spec.step)
            break;
    }
    return values;
}

PointSummary SummarisePoint(int64_t value, uint32_t seed, const std::vector<RunOutcome>& runs,
                            const RunParameters& parameters) {
    PointSummary point{.value = value,
                       .selection = parameters.selection,
                       .target = parameters.target.Text(),
                       .seed = seed,
                       .runs = static_cast<int64_t>(runs.size())};
    GenerationTally tally;
    tally.Add(runs);
    LetterLossTally losses;
    losses.Add(runs);
    double fitness = 0;
    for (const RunOutcome& run : runs)
        fitness += run.fitness;
    point.reached = tally.Reached();
    point.limit = tally.Limit();
    // Means over no runs are 0; the mean generations cover only the runs that reached the target.
    point.meanFinalFitness = runs.empty() ? 0 : fitness / static_cast<double>(runs.size());
    point.meanReachedGenerations = tally.Reached() ? static_cast<double>(tally.ReachedGenerationSum()) /
                                                         static_cast<double>(tally.Reached())
                                                   : 0;
    point.meanLettersLost = losses.MeanPerRun();
    point.runsLosingLetters = losses.RunsLosing();
    // The theoretical figure is worked out for single-step points only.
    if (parameters.selection == Selection::SingleStep)
        point.expectedSingleStep =
            ExpectedSingleStepGenerations(parameters.target.Length(), parameters.offspringCount);
    // The figures need at least one run; with none, the median and quartiles keep their zero
    // defaults.
    if (!runs.empty()) {
        point.median = tally.Median();
        point.lowerQuartile = tally.LowerQuartile();
        point.upperQuartile = tally.UpperQuartile();
    }
    return point;
}

namespace {
double Percent(int64_t part, int64_t whole) {
    // A whole of 0 gives 0 instead of dividing by it.
    return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0;
}
} // namespace

std::string PointLine(SweptParameter parameter, const PointSummary& p) {
    const int64_t stopped = p.runs - p.reached;
    const bool singleStep = p.selection == Selection::SingleStep;
    std::string line =
        "point " + std::string(SweptName(parameter)) + "=" + std::to_string(p.value) +
        (singleStep ? " single-step" : "") + ": seed " + std::to_string(p.seed) + ", " +
        std::to_string(p.runs) + " runs, " + std::to_string(p.reached) + " reached the target (" +
        FormatNumber(Percent(p.reached, p.runs)) + "%)" +
        (stopped ? ", " + std::to_string(stopped) + " stopped at the limit of " + std::to_string(p.limit)
                 : std::string()) +
        "; generations " +
        (singleStep && !stopped && p.runs ? "mean " + FormatNumber(p.meanReachedGenerations) + ", "
                                          : std::string()) +
        "median " + FigureText(p.median) + " (quartiles " + FigureText(p.lowerQuartile) + " to " +
        FigureText(p.upperQuartile) + "); mean final fitness " + FormatNumber(p.meanFinalFitness) +
        "; letters lost " + FormatLargeNumber(p.meanLettersLost) + " per run, in " +
        FormatNumber(Percent(p.runsLosingLetters, p.runs)) + "% of runs";
    if (singleStep)
        line += "; expected from theory " + FormatLargeNumber(p.expectedSingleStep);
    return line;
}

std::string PointCsvRow(SweptParameter parameter, const PointSummary& p) {
    const bool singleStep = p.selection == Selection::SingleStep;
    // Left empty for cumulative points, so their CSV column stays blank.
    char expected[64] = "";
    if (singleStep)
        std::snprintf(expected, sizeof expected, "%.10g", p.expectedSingleStep);
    return std::string(SweptName(parameter)) + "," + std::to_string(p.value) + "," +
           SelectionName(p.selection) + "," + std::to_string(p.seed) + "," + std::to_string(p.runs) + "," +
           std::to_string(p.reached) + "," + std::to_string(p.runs - p.reached) + "," +
           FormatNumber(Percent(p.reached, p.runs)) + "," + FigureCsv(p.median) + "," +
           FigureCsv(p.lowerQuartile) + "," + FigureCsv(p.upperQuartile) + "," +
           FormatNumber(p.meanFinalFitness) + "," +
           (p.reached ? FormatNumber(p.meanReachedGenerations) : "") + "," + FormatNumber(p.meanLettersLost) +
           "," + FormatNumber(Percent(p.runsLosingLetters, p.runs)) + "," + expected + "," + p.target;
}

void WriteSweepCsv(std::ostream& out, SweptParameter parameter, const std::vector<PointSummary>& points) {
    // The header, then one row per point in the order given.
    out << SweepCsvHeader << '\n';
    for (const PointSummary& point : points)
        out << PointCsvRow(parameter, point) << '\n';
}

} // namespace vorlan::experiment
