#include "experiments/Sweep.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace vorlan::experiment {

namespace {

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

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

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

const char* SweptName(SweptParameter parameter) {
    return parameter == SweptParameter::Mutation ? "mutation" : "offspring";
}

ParsedSweep ReadSweepRange(SweptParameter parameter, const std::string& fromText, const std::string& toText,
                           const std::string& stepText) {
    SweepSpec spec;
    spec.parameter = parameter;
    const auto from = WholeNumber(fromText), to = WholeNumber(toText);
    if (!from || !to)
        return {std::nullopt, "From and To must be whole numbers"};
    const int64_t low = 1;
    const int64_t high = parameter == SweptParameter::Mutation ? 100 : std::numeric_limits<int32_t>::max();
    if (*from < low || *to > high || *from > high || *to < low)
        return {std::nullopt,
                "the range must lie within " + std::to_string(low) + " to " + std::to_string(high)};
    if (*from > *to)
        return {std::nullopt,
                "the range " + fromText + ":" + toText + " is reversed or empty (From must not exceed To)"};
    spec.from = *from;
    spec.to = *to;
    if (!stepText.empty()) {
        spec.multiply = stepText[0] == 'x' || stepText[0] == 'X';
        const auto by = WholeNumber(spec.multiply ? stepText.substr(1) : stepText);
        if (!by || *by < (spec.multiply ? 2 : 1))
            return {std::nullopt, "the step must be a whole number of at least 1, or xK with K at least 2 (" +
                                      stepText + " is not)"};
        spec.step = *by;
    }
    if (const int64_t values = SweepPointCount(spec); values > MaxSweepValues)
        return {std::nullopt, "the range has " + std::to_string(values) + " values, more than " +
                                  std::to_string(MaxSweepValues) + " (take a larger step)"};
    return {spec, {}};
}

ParsedSweep ParseSweep(const std::string& text) {
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    SweptParameter parameter;
    if (name == "mutation")
        parameter = SweptParameter::Mutation;
    else if (name == "offspring")
        parameter = SweptParameter::Offspring;
    else
        return {std::nullopt, "--sweep takes mutation=FROM:TO[:STEP] or offspring=FROM:TO[:STEP]"};
    const std::vector<std::string> parts =
        Split(equals == std::string::npos ? "" : text.substr(equals + 1), ':');
    if (parts.size() < 2 || parts.size() > 3)
        return {std::nullopt, "--sweep " + name + " needs a range FROM:TO or FROM:TO:STEP"};
    // A step written but empty ("1:10:") is refused, not taken as 1.
    ParsedSweep range = ReadSweepRange(parameter, parts[0], parts[1], parts.size() == 3 ? parts[2] : "");
    if (range.spec && parts.size() == 3 && parts[2].empty())
        range = {std::nullopt,
                 "the step is empty: it must be a whole number of at least 1, or xK with K at least 2"};
    if (!range.spec)
        range.error = "--sweep " + name + ": " + range.error;
    return range;
}

int64_t SweepPointCount(const SweepSpec& spec) {
    if (!spec.multiply)
        return (spec.to - spec.from) / spec.step + 1;
    int64_t count = 1;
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
        if (spec.multiply ? v > spec.to / spec.step : v > spec.to - spec.step)
            break;
    }
    return values;
}

PointSummary SummarisePoint(int64_t value, uint32_t seed, const std::vector<RunOutcome>& runs) {
    PointSummary point{.value = value, .seed = seed, .runs = static_cast<int64_t>(runs.size())};
    GenerationTally tally;
    tally.Add(runs);
    double fitness = 0;
    for (const RunOutcome& run : runs)
        fitness += run.fitness;
    point.reached = tally.Reached();
    point.limit = tally.Limit();
    point.meanFinalFitness = runs.empty() ? 0 : fitness / static_cast<double>(runs.size());
    if (!runs.empty()) {
        point.median = tally.Median();
        point.lowerQuartile = tally.LowerQuartile();
        point.upperQuartile = tally.UpperQuartile();
    }
    return point;
}

std::string PointLine(SweptParameter parameter, const PointSummary& p) {
    const int64_t stopped = p.runs - p.reached;
    return "point " + std::string(SweptName(parameter)) + "=" + std::to_string(p.value) + ": seed " +
           std::to_string(p.seed) + ", " + std::to_string(p.runs) + " runs, " + std::to_string(p.reached) +
           " reached the target (" +
           FormatNumber(p.runs ? 100.0 * static_cast<double>(p.reached) / static_cast<double>(p.runs) : 0) +
           "%)" +
           (stopped ? ", " + std::to_string(stopped) + " stopped at the limit of " + std::to_string(p.limit)
                    : std::string()) +
           "; generations median " + FigureText(p.median) + " (quartiles " + FigureText(p.lowerQuartile) +
           " to " + FigureText(p.upperQuartile) + "); mean final fitness " + FormatNumber(p.meanFinalFitness);
}

std::string PointCsvRow(SweptParameter parameter, const PointSummary& p) {
    return std::string(SweptName(parameter)) + "," + std::to_string(p.value) + "," + std::to_string(p.seed) +
           "," + std::to_string(p.runs) + "," + std::to_string(p.reached) + "," +
           std::to_string(p.runs - p.reached) + "," +
           FormatNumber(p.runs ? 100.0 * static_cast<double>(p.reached) / static_cast<double>(p.runs) : 0) +
           "," + FigureCsv(p.median) + "," + FigureCsv(p.lowerQuartile) + "," + FigureCsv(p.upperQuartile) +
           "," + FormatNumber(p.meanFinalFitness);
}

void WriteSweepCsv(std::ostream& out, SweptParameter parameter, const std::vector<PointSummary>& points) {
    out << SweepCsvHeader << '\n';
    for (const PointSummary& point : points)
        out << PointCsvRow(parameter, point) << '\n';
}

} // namespace vorlan::experiment
