/*
 * Formats experiment results as text: one line per run, a summary over many runs, and a CSV table
 * pairing each run with its seed.
 */
#include "ui/experiment/BatchReport.h"

#include <algorithm>

#include "ui/experiment/Sweep.h"

namespace vorlan::experiment {

// For example: "run 3: 120 generations, target reached".
std::string RunLine(int64_t run, const RunOutcome& o) {
    return "run " + std::to_string(run) + ": " + std::to_string(o.generations) + " generations, " +
           (o.targetReached ? "target reached" : "limit reached");
}

// runs must not be empty, because it divides by the count and reads the first and last sorted
// values. The median of an even count averages the middle two, so 4, 6, 9 and 11 give 7.5.
std::string SummaryLine(const std::vector<RunOutcome>& runs) {
    std::vector<int32_t> generations;
    int64_t reached = 0;
    double sum = 0;
    for (const RunOutcome& o : runs) {
        generations.push_back(o.generations);
        // The bool adds 1 for each run that reached the target.
        reached += o.targetReached;
        sum += o.generations;
    }
    std::sort(generations.begin(), generations.end());
    const size_t n = generations.size();
    const double median =
        n % 2 ? generations[n / 2] : (static_cast<double>(generations[n / 2 - 1]) + generations[n / 2]) / 2;
    return "summary: " + std::to_string(reached) + " of " + std::to_string(n) + " runs reached the target (" +
           FormatNumber(100.0 * static_cast<double>(reached) / static_cast<double>(n)) +
           "%); generations mean " + FormatNumber(sum / static_cast<double>(n)) + ", median " +
           FormatNumber(median) + ", min " + std::to_string(generations.front()) + ", max " +
           std::to_string(generations.back());
}

// Run numbers start at 1, and seeds[i] is read for each run, so seeds must be at least as long as
// runs. Reaching the target is written as 1 or 0.
void WriteRunsCsv(std::ostream& out, const std::vector<uint32_t>& seeds,
                  const std::vector<RunOutcome>& runs) {
    out << RunsCsvHeader << '\n';
    for (size_t i = 0; i < runs.size(); ++i)
        out << i + 1 << ',' << seeds[i] << ',' << runs[i].generations << ','
            << (runs[i].targetReached ? 1 : 0) << ',' << runs[i].fitness << '\n';
}

} // namespace vorlan::experiment
