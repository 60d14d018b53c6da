#include "experiments/ExperimentRunner.h"

#include <algorithm>
#include <exception>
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

ExperimentRunner::ExperimentRunner(ExperimentPlan plan, int threads, Rank rank)
    : plan_(std::move(plan)), rank_(rank) {
    values_ = PlanValues(plan_);
    outcomes_.resize(values_.size());
    pointRunsDone_.assign(values_.size(), 0);
    summaries_.resize(values_.size());
    for (std::vector<RunOutcome>& runs : outcomes_)
        runs.resize(static_cast<size_t>(plan_.runs));
    // Point by point, so the points finish roughly in order and the picture fills in from the left.
    blocksPerPoint_ = (plan_.runs + RunsPerBlock - 1) / RunsPerBlock;
    blocks_ = blocksPerPoint_ * std::ssize(values_);
    runsTotal_ = plan_.runs * static_cast<int64_t>(values_.size());
    const int count = static_cast<int>(std::clamp<int64_t>(threads, 1, std::max<int64_t>(1, blocks_)));
    workersLeft_ = count;
    threads_.reserve(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::exception& e) {
            // The threads already started see the stop and end; the rest never began.
            workersLeft_ -= count - t;
            Fail(std::string("a worker thread could not be started: ") + e.what());
            break;
        }
    }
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

void ExperimentRunner::Fail(const std::string& what) {
    {
        std::lock_guard lock(mutex_);
        if (error_.empty())
            error_ = what;
    }
    stop_ = true;
}

std::string ExperimentRunner::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void ExperimentRunner::Work() {
    // A window's workers yield to its thread (and to the rest of the desktop) whenever it wants a
    // core: with every core breeding, a window thread of equal rank waits for a time slice, long
    // enough to be seen. Linux ranks each thread by itself.
    if (rank_ == Rank::BelowWindow)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WorkerNiceness);
    // A failure (memory running out, say) stops the experiment with a message instead of ending the
    // program.
    try {
        FitnessTrace trace;
        FitnessByGeneration blockFitness;
        for (int64_t b = nextBlock_++; b < blocks_ && !stop_; b = nextBlock_++)
            BreedBlock(static_cast<size_t>(b), trace, blockFitness);
    } catch (const std::exception& e) {
        Fail(std::string("a worker failed: ") + e.what());
    } catch (...) {
        Fail("a worker failed");
    }
    --workersLeft_;
}

void ExperimentRunner::BreedBlock(size_t b, FitnessTrace& trace, FitnessByGeneration& blockFitness) {
    const size_t point = b / static_cast<size_t>(blocksPerPoint_);
    const int64_t first = static_cast<int64_t>(b % static_cast<size_t>(blocksPerPoint_)) * RunsPerBlock;
    const int64_t count = std::min(RunsPerBlock, plan_.runs - first);
    const RunParameters parameters = PointParameters(plan_, values_[point]);
    const uint32_t seed = PointSeed(plan_, point);
    std::vector<RunOutcome>& runs = outcomes_[point];
    blockFitness = {};
    for (int64_t i = first; i < first + count; ++i) {
        runs[static_cast<size_t>(i)] = BreedRun(static_cast<uint32_t>(seed + static_cast<uint64_t>(i)),
                                                parameters, plan_.traceFitness ? &trace : nullptr, &stop_);
        if (stop_)
            return;
        if (plan_.traceFitness)
            blockFitness.AddRun(trace);
    }
    std::lock_guard lock(mutex_);
    if (plan_.traceFitness)
        fitness_.Merge(blockFitness);
    if (plan_.handOverRuns)
        finished_.insert(finished_.end(), runs.begin() + first, runs.begin() + first + count);
    runsDone_ += count;
    if ((pointRunsDone_[point] += count) == plan_.runs)
        summaries_[point] = SummarisePoint(values_[point], seed, runs);
}

std::vector<PointSummary> ExperimentRunner::FinishedPoints() const {
    std::lock_guard lock(mutex_);
    std::vector<PointSummary> points;
    for (const auto& summary : summaries_)
        if (summary)
            points.push_back(*summary);
    return points;
}

void ExperimentRunner::TakeFinishedPoints(std::vector<PointSummary>& into) {
    std::lock_guard lock(mutex_);
    for (; pointsTaken_ < summaries_.size() && summaries_[pointsTaken_]; ++pointsTaken_)
        into.push_back(*summaries_[pointsTaken_]);
}

void ExperimentRunner::TakeFinishedRuns(std::vector<RunOutcome>& into, FitnessByGeneration* fitness) {
    std::lock_guard lock(mutex_);
    into.insert(into.end(), finished_.begin(), finished_.end());
    finished_.clear();
    if (fitness)
        *fitness = fitness_;
}

FitnessByGeneration ExperimentRunner::Fitness() const {
    std::lock_guard lock(mutex_);
    return fitness_;
}

std::vector<uint32_t> ExperimentRunner::Seeds(size_t point) const {
    std::vector<uint32_t> seeds(static_cast<size_t>(plan_.runs));
    const uint32_t seed = PointSeed(plan_, point);
    for (size_t i = 0; i < seeds.size(); ++i)
        seeds[i] = static_cast<uint32_t>(seed + i);
    return seeds;
}

} // namespace vorlan::experiment
