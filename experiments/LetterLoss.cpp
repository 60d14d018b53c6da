/*
 * Adds runs one at a time, summing letters lost and counting runs with any loss, for the mean per
 * run and the share of runs losing.
 */
#include "experiments/LetterLoss.h"

namespace vorlan::experiment {

void LetterLossTally::Add(const RunOutcome& run) {
    ++runs_;
    lost_ += run.lettersLost;
    // The comparison adds 1 or 0.
    runsLosing_ += run.lettersLost > 0;
}

void LetterLossTally::Add(const std::vector<RunOutcome>& runs) {
    for (const RunOutcome& run : runs)
        Add(run);
}

double LetterLossTally::MeanPerRun() const {
    return runs_ ? static_cast<double>(lost_) / static_cast<double>(runs_) : 0;
}

double LetterLossTally::ShareLosing() const {
    return runs_ ? static_cast<double>(runsLosing_) / static_cast<double>(runs_) : 0;
}

} // namespace vorlan::experiment
