#include "experiments/BatchReport.h"

#include "experiments/Sweep.h"

namespace vorlan::experiment {

std::string RunLine(int64_t run, const RunOutcome& o) {
    return "run " + std::to_string(run) + ": " + std::to_string(o.generations) + " generations, " +
           (o.targetReached ? "target reached" : "limit reached");
}

std::string SummaryLine(const GenerationTally& runs) {
    const int64_t n = runs.Runs();
    const double median =
        n % 2 ? runs.AtRank(n / 2) : (static_cast<double>(runs.AtRank(n / 2 - 1)) + runs.AtRank(n / 2)) / 2;
    return "summary: " + std::to_string(runs.Reached()) + " of " + std::to_string(n) +
           " runs reached the target (" +
           FormatNumber(100.0 * static_cast<double>(runs.Reached()) / static_cast<double>(n)) +
           "%); generations mean " +
           FormatNumber(static_cast<double>(runs.GenerationSum()) / static_cast<double>(n)) + ", median " +
           FormatNumber(median) + ", min " + std::to_string(runs.Fewest()) + ", max " +
           std::to_string(runs.Most());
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
