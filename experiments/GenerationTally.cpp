/*
 * Counts reached runs by their generation count in an ordered map, and for stopped runs keeps only
 * the count and the limit. Each figure ranks every run, with reached ones ascending and stopped
 * ones after them, and reads ranks by walking the map. A rank past the reached runs lands on the
 * limit, marked moreThan.
 */
#include "experiments/GenerationTally.h"

#include <algorithm>

#include "experiments/Sweep.h"

namespace vorlan::experiment {

std::string FigureText(const Figure& figure) {
    return (figure.moreThan ? "> " : "") + FormatNumber(figure.value);
}

std::string FigureCsv(const Figure& figure) {
    return (figure.moreThan ? ">" : "") + FormatNumber(figure.value);
}

void GenerationTally::Add(const RunOutcome& run) {
    ++runs_;
    if (run.targetReached) {
        ++reached_;
        reachedSum_ += run.generations;
        ++reachedCounts_[run.generations];
    } else {
        // Every stopped run is taken to have stopped at the same limit, so only the latest one's
        // generations are kept.
        limit_ = run.generations;
    }
}

void GenerationTally::Add(const std::vector<RunOutcome>& runs) {
    for (const RunOutcome& run : runs)
        Add(run);
}

Figure GenerationTally::AtRank(int64_t rank) const {
    if (rank >= reached_)
        return {static_cast<double>(limit_), true};
    // Walks distinct values in ascending order: with counts {10: 2, 12: 3}, rank 3 passes 10 (1
    // left) and lands on 12.
    for (const auto& [generations, count] : reachedCounts_) {
        if (rank < count)
            return {static_cast<double>(generations), false};
        rank -= count;
    }
    return {static_cast<double>(reachedCounts_.rbegin()->first), false};
}

Figure GenerationTally::Middle(int64_t begin, int64_t end) const {
    const int64_t half = begin + (end - begin) / 2;
    // Runs ranked 0 to 4 give rank 2; ranks 0 to 3 average ranks 1 and 2.
    if ((end - begin) % 2)
        return AtRank(half);
    const Figure a = AtRank(half - 1), b = AtRank(half);
    // Halfway to a stopped run is only a bound: that run took more than the limit.
    return {(a.value + b.value) / 2, a.moreThan || b.moreThan};
}

Figure GenerationTally::Median() const {
    return Middle(0, runs_);
}

Figure GenerationTally::LowerQuartile() const {
    return runs_ == 1 ? AtRank(0) : Middle(0, runs_ / 2);
}

Figure GenerationTally::UpperQuartile() const {
    // The upper half starts at runs - runs / 2: 7 runs give ranks 4 to 6, leaving out the middle
    // rank 3.
    return runs_ == 1 ? AtRank(0) : Middle(runs_ - runs_ / 2, runs_);
}

Figure GenerationTally::Fewest() const {
    return AtRank(0);
}

Figure GenerationTally::Most() const {
    return AtRank(runs_ - 1);
}

} // namespace vorlan::experiment
