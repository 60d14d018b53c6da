#pragma once
// How many generations a batch's runs took, and the figures shown of them, under one rule for the
// summary, a sweep's lines, the data files and the pictures: a run stopped at the limit did not reach
// the target, so its generations are "more than the limit". It ranks after every run that arrived,
// and a median or quartile that falls on it is "> limit", never the limit as if it had arrived.
//
// Runs are counted by value: the figures are worked out from the counts, in time that grows with the
// number of distinct values, not of runs, so a window can show them for millions of runs.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "experiments/BatchRuns.h"

namespace vorlan::experiment {

// A number of generations, or a bound below it when moreThan ("> 1000").
struct Figure {
    double value = 0;
    bool moreThan = false;
};

// "73", "80.5" or "> 1000", as the lines print it.
std::string FigureText(const Figure& figure);
// "73" or ">1000", as the data files hold it.
std::string FigureCsv(const Figure& figure);

class GenerationTally {
public:
    void Add(const RunOutcome& run);
    void Add(const std::vector<RunOutcome>& runs);
    int64_t Runs() const { return runs_; }
    int64_t Reached() const { return reached_; }
    int64_t Stopped() const { return runs_ - reached_; }
    // The generations of the stopped runs, the limit; 0 while none has stopped.
    int32_t Limit() const { return limit_; }
    // Of the runs that reached the target.
    int64_t ReachedGenerationSum() const { return reachedSum_; }
    const std::map<int32_t, int64_t>& ReachedCounts() const { return reachedCounts_; }

    // Over every run, stopped ones ranked last; Runs() must not be 0. The median of an even count is
    // the mean of the two middle runs, the quartiles are the medians of the lower and the upper half
    // (without the middle run of an odd count; a single run is its own quartiles).
    Figure Median() const;
    Figure LowerQuartile() const;
    Figure UpperQuartile() const;
    Figure Fewest() const;
    Figure Most() const;

private:
    Figure Middle(int64_t begin, int64_t end) const; // of the runs ranked begin to end - 1
    Figure AtRank(int64_t rank) const;

    int64_t runs_ = 0, reached_ = 0, reachedSum_ = 0;
    int32_t limit_ = 0;
    std::map<int32_t, int64_t> reachedCounts_;
};

} // namespace vorlan::experiment
