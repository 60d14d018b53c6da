#include "experiments/ExperimentRunner.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace vorlan::experiment {

namespace {

// Small enough that the pictures fill in and Cancel is seen often, large enough that taking the
// next block costs nothing beside breeding it.
constexpr int64_t RunsPerBlock = 16;

constexpr int WorkerNiceness = 19;

} // namespace

std::vector<int64_t> PlanValues(const ExperimentPlan& plan) {
    return plan.sweep ? SweepValues(*plan.sweep) : std::vector<int64_t>{plan.parameters.mutationPercent};
}

RunParameters PointParameters(const ExperimentPlan& plan, int64_t value) {
    RunParameters p = plan.parameters;
    if (plan.sweep)
        (plan.sweep->parameter == SweptParameter::Mutation ? p.mutationPercent : p.offspringCount) =
            static_cast<int32_t>(value);
    return p;
}

uint32_t PointSeed(const ExperimentPlan& plan, size_t point) {
    return static_cast<uint32_t>(plan.seed + static_cast<uint64_t>(point) * static_cast<uint64_t>(plan.runs));
}

ExperimentRunner::ExperimentRunner(ExperimentPlan plan, int threads) : plan_(std::move(plan)) {
    values_ = PlanValues(plan_);
    outcomes_.resize(values_.size());
    pointRunsDone_.assign(values_.size(), 0);
    summaries_.resize(values_.size());
    // Point by point, so the points finish roughly in order and the picture fills in from the left.
    for (size_t k = 0; k < values_.size(); ++k) {
        outcomes_[k].resize(static_cast<size_t>(plan_.runs));
        for (int64_t first = 0; first < plan_.runs; first += RunsPerBlock)
            blocks_.push_back({k, first, std::min(RunsPerBlock, plan_.runs - first)});
    }
    runsTotal_ = plan_.runs * static_cast<int64_t>(values_.size());
    const int count =
        static_cast<int>(std::clamp<int64_t>(threads, 1, std::max<int64_t>(1, std::ssize(blocks_))));
    workersLeft_ = count;
    for (int t = 0; t < count; ++t)
        threads_.emplace_back([this] { Work(); });
}

ExperimentRunner::~ExperimentRunner() {
    Cancel();
}

void ExperimentRunner::Cancel() {
    stop_ = true;
    Wait();
}

void ExperimentRunner::Wait() {
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
}

void ExperimentRunner::Work() {
    // The workers yield to the window's thread (and to the rest of the desktop) whenever it wants a
    // core: with every core breeding, a window thread of equal rank waits for a time slice, long
    // enough to be seen. Linux ranks each thread by itself.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WorkerNiceness);
    std::vector<int8_t> trace;
    FitnessByGeneration blockFitness;
    for (size_t b = nextBlock_++; b < blocks_.size() && !stop_; b = nextBlock_++) {
        const Block& block = blocks_[b];
        const RunParameters parameters = PointParameters(plan_, values_[block.point]);
        const uint32_t seed = PointSeed(plan_, block.point);
        std::vector<RunOutcome>& runs = outcomes_[block.point];
        blockFitness = {};
        for (int64_t i = block.first; i < block.first + block.count; ++i) {
            runs[i] = BreedRun(static_cast<uint32_t>(seed + static_cast<uint64_t>(i)), parameters,
                               plan_.traceFitness ? &trace : nullptr, &stop_);
            if (stop_)
                break;
            if (plan_.traceFitness)
                blockFitness.AddRun(trace);
        }
        if (stop_)
            break;
        std::lock_guard lock(mutex_);
        if (plan_.traceFitness)
            fitness_.Merge(blockFitness);
        finished_.insert(finished_.end(), runs.begin() + block.first,
                         runs.begin() + block.first + block.count);
        runsDone_ += block.count;
        if ((pointRunsDone_[block.point] += block.count) == plan_.runs)
            summaries_[block.point] = SummarisePoint(values_[block.point], seed, runs);
    }
    --workersLeft_;
}

std::vector<PointSummary> ExperimentRunner::FinishedPoints() const {
    std::lock_guard lock(mutex_);
    std::vector<PointSummary> points;
    for (const auto& summary : summaries_)
        if (summary)
            points.push_back(*summary);
    return points;
}

void ExperimentRunner::TakeFinishedRuns(std::vector<RunOutcome>& into, FitnessByGeneration* fitness) {
    std::lock_guard lock(mutex_);
    into.insert(into.end(), finished_.begin(), finished_.end());
    finished_.clear();
    if (fitness)
        *fitness = fitness_;
}

std::vector<uint32_t> ExperimentRunner::Seeds(size_t point) const {
    std::vector<uint32_t> seeds(static_cast<size_t>(plan_.runs));
    const uint32_t seed = PointSeed(plan_, point);
    for (size_t i = 0; i < seeds.size(); ++i)
        seeds[i] = static_cast<uint32_t>(seed + i);
    return seeds;
}

} // namespace vorlan::experiment
