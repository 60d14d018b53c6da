#pragma once
// The best fitness by generation, for the picture of a batch, kept at a fixed resolution: one
// generation in every Step() (a power of two), the step doubling whenever more than FitnessPoints
// would be kept. A run of two billion generations keeps no more than a run of two thousand, and the
// picture has fewer columns than that.

#include <cstdint>
#include <vector>

namespace vorlan::experiment {

inline constexpr int32_t FitnessPoints = 2048;

// One run's best fitness after each generation, at the run's own step.
class FitnessTrace {
public:
    void Clear();
    void Add(int32_t fitness); // after the next generation
    int32_t Generations() const { return generations_; }
    int32_t Step() const { return step_; }
    // Point i is the fitness after generation (i + 1) * Step().
    const std::vector<int8_t>& Points() const { return points_; }
    int32_t Last() const { return last_; }

private:
    std::vector<int8_t> points_;
    int32_t step_ = 1;
    int32_t generations_ = 0;
    int32_t last_ = 0;
};

// The best fitness of every run, summed exactly at the kept generations; a run that has stopped
// keeps its last fitness for the generations after it.
class FitnessByGeneration {
public:
    void AddRun(const FitnessTrace& run);
    void AddRun(const std::vector<int8_t>& fitnessByGeneration); // every generation of one run
    void Merge(const FitnessByGeneration& other);
    // Generations covered: the longest run.
    int32_t Generations() const { return longest_; }
    // Kept are the generations (i + 1) * Step() for i below Points().
    int32_t Step() const { return step_; }
    int32_t Points() const { return longest_ / step_; }
    // At a kept generation, over the given number of runs.
    double Mean(int32_t generation, int64_t runs) const;
    double StandardDeviation(int32_t generation, int64_t runs) const;

private:
    void Coarsen(int32_t step); // to a step that is a multiple of the current one
    void Finish() const;

    int32_t step_ = 1;
    int32_t longest_ = 0;
    std::vector<int64_t> sum_, squares_;   // point i: runs still breeding at its generation
    std::vector<int64_t> stop_, stopSquares_; // index n: final fitness of runs that kept n points
    mutable std::vector<int64_t> total_, totalSquares_;
    mutable bool finished_ = false;
};

} // namespace vorlan::experiment
