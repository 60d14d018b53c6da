#include "experiments/BatchReport.h"

#include "experiments/Sweep.h"

namespace vorlan::experiment {

std::string RunLine(int64_t run, const RunOutcome& o) {
    return "run " + std::to_string(run) + ": " + std::to_string(o.generations) + " generations, " +
           (o.targetReached ? "target reached" : "limit reached");
}

std::string SummaryLine(const GenerationTally& runs) {
    const int64_t n = runs.Runs();
    std::string line = "summary: " + std::to_string(runs.Reached()) + " of " + std::to_string(n) +
                       " runs reached the target (" +
                       FormatNumber(100.0 * static_cast<double>(runs.Reached()) / static_cast<double>(n)) + "%)";
    if (runs.Stopped())
        line += ", " + std::to_string(runs.Stopped()) + " stopped at the limit of " + std::to_string(runs.Limit());
    line += "; generations ";
    const std::string meanOfReached =
        runs.Reached() ? FormatNumber(static_cast<double>(runs.ReachedGenerationSum()) /
                                      static_cast<double>(runs.Reached()))
                       : std::string();
    if (!runs.Stopped())
        line += "mean " + meanOfReached + ", ";
    line += "median " + FigureText(runs.Median()) + " (quartiles " + FigureText(runs.LowerQuartile()) + " to " +
            FigureText(runs.UpperQuartile()) + "), min " + FigureText(runs.Fewest()) + ", max " +
            FigureText(runs.Most());
    if (runs.Stopped() && runs.Reached())
        line += "; mean of the " + std::to_string(runs.Reached()) + " that arrived " + meanOfReached;
    return line;
}

std::string SummaryLine(const std::vector<RunOutcome>& runs) {
    GenerationTally tally;
    tally.Add(runs);
    return SummaryLine(tally);
}

void WriteRunsCsv(std::ostream& out, const std::vector<uint32_t>& seeds,
                  const std::vector<RunOutcome>& runs) {
    out << RunsCsvHeader << '\n';
    for (size_t i = 0; i < runs.size(); ++i)
        out << i + 1 << ',' << seeds[i] << ',' << runs[i].generations << ','
            << (runs[i].targetReached ? 1 : 0) << ',' << runs[i].fitness << '\n';
}

} // namespace vorlan::experiment
