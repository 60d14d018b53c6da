/*
 * Keeps best fitness by generation at a coarse, growing step. A FitnessTrace records one run,
 * keeping every step-th generation and halving its points while doubling the step whenever more
 * than FitnessPoints are held. A FitnessByGeneration adds traces or merges another sum, first
 * coarsening both to the larger step. It keeps exact sums for runs still breeding at each kept
 * generation, and it files each run's last fitness under the number of points that run covered.
 * Finish turns these into totals per point and caches them until the next change.
 */
#include "experiments/FitnessByGeneration.h"

#include <algorithm>
#include <cmath>

namespace vorlan::experiment {

void FitnessTrace::Clear() {
    points_.clear();
    step_ = 1;
    generations_ = 0;
    last_ = 0;
}

void FitnessTrace::Add(int32_t fitness) {
    ++generations_;
    last_ = fitness;
    // Only every step-th generation is kept: with step 4, generations 4, 8, 12 and so on.
    if (generations_ % step_ != 0)
        return;
    points_.push_back(static_cast<int8_t>(fitness));
    if (std::ssize(points_) > FitnessPoints) {
        // Every other point, the ones at multiples of the doubled step.
        size_t kept = 0;
        // Point i holds generation (i + 1) * step, so the odd indices hold the multiples of the
        // doubled step: index 1 becomes the new first point, at 2 * step.
        for (size_t i = 1; i < points_.size(); i += 2)
            points_[kept++] = points_[i];
        points_.resize(kept);
        step_ *= 2;
    }
}

void FitnessByGeneration::Coarsen(int32_t step) {
    if (step <= step_)
        return;
    // Steps are powers of two, so the ratio is whole: from step 2 to 8, factor 4, new point i
    // takes old point 4i + 3, generation 8(i + 1).
    const size_t factor = static_cast<size_t>(step / step_);
    const size_t points = static_cast<size_t>(longest_ / step);
    for (size_t i = 0; i < points; ++i) {
        sum_[i] = sum_[(i + 1) * factor - 1];
        squares_[i] = squares_[(i + 1) * factor - 1];
    }
    sum_.resize(points);
    squares_.resize(points);
    // A run that kept n points at the fine step keeps n / factor at the coarse one.
    std::vector<int64_t> stop(points + 1, 0), stopSquares(points + 1, 0);
    for (size_t n = 0; n < stop_.size(); ++n) {
        // A run that kept n fine points keeps n / factor coarse ones, so its last fitness moves to
        // that bucket: 7 fine points at factor 4 become 1.
        stop[n / factor] += stop_[n];
        stopSquares[n / factor] += stopSquares_[n];
    }
    stop_ = std::move(stop);
    stopSquares_ = std::move(stopSquares);
    step_ = step;
    finished_ = false;
}

void FitnessByGeneration::AddRun(const FitnessTrace& run) {
    // Brings the sum to at least the run's step first, so the run's points can be sampled down to
    // it.
    Coarsen(run.Step());
    longest_ = std::max(longest_, run.Generations());
    const size_t points = static_cast<size_t>(longest_ / step_);
    for (auto* v : {&sum_, &squares_})
        if (v->size() < points)
            v->resize(points, 0);
    for (auto* v : {&stop_, &stopSquares_})
        if (v->size() < points + 1)
            v->resize(points + 1, 0);
    // A run at step 2 added at step 8 contributes every fourth of its points.
    const size_t factor = static_cast<size_t>(step_ / run.Step());
    const size_t kept = static_cast<size_t>(run.Generations() / step_);
    for (size_t i = 0; i < kept; ++i) {
        const int64_t f = run.Points()[(i + 1) * factor - 1];
        sum_[i] += f;
        squares_[i] += f * f;
    }
    // Filed under the number of points the run covered, so Finish counts this last fitness at
    // every later point.
    stop_[kept] += run.Last();
    stopSquares_[kept] += static_cast<int64_t>(run.Last()) * run.Last();
    finished_ = false;
}

void FitnessByGeneration::AddRun(const std::vector<int8_t>& fitnessByGeneration) {
    FitnessTrace run;
    for (int8_t f : fitnessByGeneration)
        run.Add(f);
    AddRun(run);
}

void FitnessByGeneration::Merge(const FitnessByGeneration& other) {
    if (other.step_ < step_) {
        // A finer other is coarsened on a copy, leaving it as it was.
        FitnessByGeneration coarse = other;
        coarse.Coarsen(step_);
        Merge(coarse);
        return;
    }
    Coarsen(other.step_);
    longest_ = std::max(longest_, other.longest_);
    const size_t points = static_cast<size_t>(longest_ / step_);
    for (auto* v : {&sum_, &squares_})
        v->resize(std::max(v->size(), points), 0);
    for (auto* v : {&stop_, &stopSquares_})
        v->resize(std::max(v->size(), points + 1), 0);
    for (size_t i = 0; i < other.sum_.size(); ++i) {
        sum_[i] += other.sum_[i];
        squares_[i] += other.squares_[i];
    }
    for (size_t n = 0; n < other.stop_.size(); ++n) {
        stop_[n] += other.stop_[n];
        stopSquares_[n] += other.stopSquares_[n];
    }
    finished_ = false;
}

void FitnessByGeneration::Finish() const {
    if (finished_)
        return;
    total_.assign(sum_.size(), 0);
    totalSquares_.assign(sum_.size(), 0);
    int64_t kept = 0, keptSquares = 0; // runs that stopped before point i
    for (size_t i = 0; i < sum_.size(); ++i) {
        // Running sum: a run that kept n points adds its last fitness to every point from n on,
        // while before n its real fitness is already in sum_.
        kept += stop_[i];
        keptSquares += stopSquares_[i];
        total_[i] = sum_[i] + kept;
        totalSquares_[i] = squares_[i] + keptSquares;
    }
    finished_ = true;
}

double FitnessByGeneration::Mean(int32_t generation, int64_t runs) const {
    Finish();
    // The generation must be a kept one: generation 8 at step 4 reads point 1.
    return static_cast<double>(total_[generation / step_ - 1]) / static_cast<double>(runs);
}

double FitnessByGeneration::StandardDeviation(int32_t generation, int64_t runs) const {
    const double mean = Mean(generation, runs);
    const double meanSquare =
        static_cast<double>(totalSquares_[generation / step_ - 1]) / static_cast<double>(runs);
    // Mean square minus squared mean, clamped at 0 so rounding cannot give a negative variance.
    return std::sqrt(std::max(0.0, meanSquare - mean * mean));
}

} // namespace vorlan::experiment
