#pragma once
// Many runs bred on several threads. Each run is what the window breeds after start-up and one
// Run at the fastest speed with every re-seed fixed to the run's seed, but computed from that
// seed alone, so runs need no shared generator and give the same results on any thread.

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Phrase.h"

namespace vorlan::experiment {

struct RunParameters {
    int32_t mutationPercent;
    int32_t offspringCount;
    int32_t maxGenerations;
};

struct RunOutcome {
    int32_t generations = 0;
    bool targetReached = false;
    int32_t fitness = 0;
};

// How many generations a batch's runs took, counted by value: the summary and the histogram are
// worked out from the counts, in time that grows with the number of distinct values, not of runs,
// so a window can show them for millions of runs as they finish.
class GenerationTally {
public:
    void Add(const RunOutcome& run);
    void Add(const std::vector<RunOutcome>& runs);
    int64_t Runs() const { return runs_; }
    int64_t Reached() const { return reached_; }
    int64_t GenerationSum() const { return sum_; }
    // Of every run; Runs() must not be 0.
    int32_t Fewest() const { return all_.begin()->first; }
    int32_t Most() const { return all_.rbegin()->first; }
    // The generations of the run at this place (from 0) when the runs are lined up by generations.
    int32_t AtRank(int64_t rank) const;
    // Runs that reached the target, by their generations.
    const std::map<int32_t, int64_t>& ReachedCounts() const { return reachedCounts_; }

private:
    int64_t runs_ = 0, reached_ = 0, sum_ = 0;
    std::map<int32_t, int64_t> all_, reachedCounts_;
};

// The best fitness of every run by generation, summed exactly; a run that has stopped keeps its
// last fitness for the generations after it.
class FitnessByGeneration {
public:
    void AddRun(const std::vector<int8_t>& fitnessByGeneration);
    void Merge(const FitnessByGeneration& other);
    // Generations covered: the longest run.
    int32_t Generations() const { return static_cast<int32_t>(sum_.size()); }
    double Mean(int32_t generation, int64_t runs) const;
    double StandardDeviation(int32_t generation, int64_t runs) const;

private:
    void Finish() const;

    std::vector<int64_t> sum_, squares_;       // over the runs still breeding at a generation
    std::vector<int64_t> endSum_, endSquares_; // final fitness of runs that stopped after generation g
    mutable std::vector<int64_t> total_, totalSquares_;
    mutable bool finished_ = false;
};

// A generation of more offspring than this is bred in parts of this many, so that a stop request is
// seen between them; the parts give the same winner as one call.
inline constexpr int64_t ChildrenPerPart = 65536;

// One run from seed; fitness, when given, receives the best fitness after each generation. When
// stop is given and becomes true, the run ends early with an outcome that means nothing.
RunOutcome BreedRun(uint32_t seed, const RunParameters& parameters, std::vector<int8_t>* fitness = nullptr,
                    const std::atomic<bool>* stop = nullptr);

struct BatchResult {
    std::vector<RunOutcome> runs; // in run order
    FitnessByGeneration fitness;  // filled only when asked for
};

// Breeds one run per seed on jobs threads.
BatchResult BreedRuns(const std::vector<uint32_t>& seeds, const RunParameters& parameters, int jobs,
                      bool traceFitness);

} // namespace vorlan::experiment
