#pragma once
// Are correct letters locked once found? Not here: the parent does not compete, so a winner can
// lose a letter its parent had right. This counts those losses over a batch's runs.

#include <cstdint>
#include <vector>

#include "experiments/BatchRuns.h"

namespace vorlan::experiment {

class LetterLossTally {
public:
    void Add(const RunOutcome& run);
    void Add(const std::vector<RunOutcome>& runs);
    int64_t Runs() const { return runs_; }
    int64_t LettersLost() const { return lost_; }
    // Runs in which at least one letter was lost.
    int64_t RunsLosing() const { return runsLosing_; }
    double MeanPerRun() const;  // 0 without runs
    double ShareLosing() const; // of the runs, 0 to 1; 0 without runs

private:
    int64_t runs_ = 0, lost_ = 0, runsLosing_ = 0;
};

} // namespace vorlan::experiment
