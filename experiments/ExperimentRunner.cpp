/*
 * Breeds a plan's runs on a pool of threads, split into points (one per value and series) and each
 * point's runs into blocks of RunsPerBlock. Workers claim block indices from an atomic counter and
 * write each run into its own slot of outcomes_ without a lock. Under the mutex they then record
 * progress, the handed-over copies and the traced fitness, and they summarise a point once all its
 * runs are in. The shared stop flag ends every worker and every run in progress. Cancel sets it
 * and joins, and the destructor cancels.
 */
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

// The highest niceness Linux accepts, so a BelowWindow worker gets a core only when no thread of
// usual rank wants it.
constexpr int WorkerNiceness = 19;

} // namespace

std::vector<int64_t> PlanValues(const ExperimentPlan& plan) {
    // Without a sweep the single value is the mutation percentage, and PointParameters leaves the
    // parameters as they are.
    return plan.sweep ? SweepValues(*plan.sweep) : std::vector<int64_t>{plan.parameters.mutationPercent};
}

size_t SeriesCount(const ExperimentPlan& plan) {
    return plan.compareSingleStep ? 2 : 1;
}

// Copies the plan's parameters and overrides only the selection and, under a sweep, the swept
// field; a length value of 10 breeds towards the target's first 10 symbols.
RunParameters PointParameters(const ExperimentPlan& plan, int64_t value, Selection selection) {
    RunParameters p = plan.parameters;
    p.selection = selection;
    if (plan.sweep) {
        switch (plan.sweep->parameter) {
        case SweptParameter::Mutation:
            p.mutationPercent = static_cast<int32_t>(value);
            break;
        case SweptParameter::Offspring:
            p.offspringCount = static_cast<int32_t>(value);
            break;
        case SweptParameter::Length:
            p.target = plan.parameters.target.Prefix(static_cast<int>(value));
            break;
        }
    }
    return p;
}

uint32_t PointSeed(const ExperimentPlan& plan, size_t k) {
    // Values are spaced runs seeds apart so no two share a seed: seed 5 with 1000 runs gives value
    // 2 the seeds 2005 to 3004; the sum wraps modulo 2^32 in the cast.
    return static_cast<uint32_t>(plan.seed + static_cast<uint64_t>(k) * static_cast<uint64_t>(plan.runs));
}

RunParameters ExperimentRunner::Parameters(size_t point) const {
    // Decodes a point index: with compareSingleStep, point 5 is value 2 in the single-step series
    // and point 4 is value 2 cumulative.
    const size_t series = SeriesCount(plan_);
    return PointParameters(plan_, values_[point / series],
                           point % series ? Selection::SingleStep : Selection::Cumulative);
}

ExperimentRunner::ExperimentRunner(ExperimentPlan plan, int threads, Rank rank)
    : plan_(std::move(plan)), rank_(rank) {
    values_ = PlanValues(plan_);
    const size_t points = values_.size() * SeriesCount(plan_);
    outcomes_.resize(points);
    finished_.resize(points);
    pointRunsDone_.assign(points, 0);
    summaries_.resize(points);
    for (std::vector<RunOutcome>& runs : outcomes_)
        runs.resize(static_cast<size_t>(plan_.runs));
    // Point by point, so the points finish roughly in order and the picture fills in from the left.
    blocksPerPoint_ = (plan_.runs + RunsPerBlock - 1) / RunsPerBlock;
    blocks_ = blocksPerPoint_ * static_cast<int64_t>(points);
    runsTotal_ = plan_.runs * static_cast<int64_t>(points);
    // Never more threads than blocks, and at least one even with no blocks: 8 threads for 3 blocks
    // starts 3.
    const int count = static_cast<int>(std::clamp<int64_t>(threads, 1, std::max<int64_t>(1, blocks_)));
    // Set before any thread starts, so Done cannot report true while workers are still being
    // created.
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
    // BreedRun is given the address of this flag, so a run in progress ends too, not just the
    // claiming of blocks.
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
        // Only the first message is kept; the stop then ends every other worker.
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
        // The fetch-and-increment hands each block to exactly one worker; an index at or past
        // blocks_ or a stop ends the loop.
        for (int64_t b = nextBlock_++; b < blocks_ && !stop_; b = nextBlock_++)
            BreedBlock(static_cast<size_t>(b), trace, blockFitness);
    } catch (const std::exception& e) {
        Fail(std::string("a worker failed: ") + e.what());
    } catch (...) {
        Fail("a worker failed");
    }
    // Reached on every exit, failure included, so Done turns true once the last worker ends.
    --workersLeft_;
}

void ExperimentRunner::BreedBlock(size_t b, FitnessTrace& trace, FitnessByGeneration& blockFitness) {
    // Blocks are numbered point by point: with 63 blocks per point, block 130 is point 2, runs 64
    // to 79.
    const size_t point = b / static_cast<size_t>(blocksPerPoint_);
    const int64_t first = static_cast<int64_t>(b % static_cast<size_t>(blocksPerPoint_)) * RunsPerBlock;
    const int64_t count = std::min(RunsPerBlock, plan_.runs - first);
    const RunParameters parameters = Parameters(point);
    // Both series of a value share its seed, so cumulative and single-step runs are bred with the
    // same seeds.
    const uint32_t seed = PointSeed(plan_, point / SeriesCount(plan_));
    // The picture of one setting follows the first point: cumulative selection.
    const bool traced = plan_.traceFitness && point == 0;
    std::vector<RunOutcome>& runs = outcomes_[point];
    // Cleared per block, so the merge below adds only this block's traced runs.
    blockFitness = {};
    for (int64_t i = first; i < first + count; ++i) {
        runs[static_cast<size_t>(i)] = BreedRun(static_cast<uint32_t>(seed + static_cast<uint64_t>(i)),
                                                parameters, traced ? &trace : nullptr, &stop_);
        // A cancelled block records nothing: its runs are not counted, handed over or summarised,
        // so a partial point never gets a summary.
        if (stop_)
            return;
        if (traced)
            blockFitness.AddRun(trace);
    }
    // Runs went into this block's own slots without the lock; only the shared tallies below need
    // it.
    std::lock_guard lock(mutex_);
    if (traced)
        fitness_.Merge(blockFitness);
    if (plan_.handOverRuns)
        finished_[point].insert(finished_[point].end(), runs.begin() + first, runs.begin() + first + count);
    runsDone_ += count;
    // Whichever worker finishes a point's last block summarises the point, over all its runs in
    // run order.
    if ((pointRunsDone_[point] += count) == plan_.runs)
        summaries_[point] = SummarisePoint(values_[point / SeriesCount(plan_)], seed, runs, parameters);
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
    // Stops at the first unfinished point, so a later finished point waits until every earlier one
    // is done; pointsTaken_ holds the next to look at.
    for (; pointsTaken_ < summaries_.size() && summaries_[pointsTaken_]; ++pointsTaken_)
        into.push_back(*summaries_[pointsTaken_]);
}

void ExperimentRunner::TakeFinishedRuns(std::vector<RunOutcome>& into, FitnessByGeneration* fitness) {
    TakeFinishedRuns(0, into);
    std::lock_guard lock(mutex_);
    if (fitness)
        *fitness = fitness_;
}

void ExperimentRunner::TakeFinishedRuns(size_t point, std::vector<RunOutcome>& into) {
    std::lock_guard lock(mutex_);
    std::vector<RunOutcome>& finished = finished_[point];
    into.insert(into.end(), finished.begin(), finished.end());
    // Cleared after copying, so each run is handed over once.
    finished.clear();
}

FitnessByGeneration ExperimentRunner::Fitness() const {
    std::lock_guard lock(mutex_);
    return fitness_;
}

std::vector<uint32_t> ExperimentRunner::Seeds(size_t point) const {
    // Rebuilds the seeds BreedBlock gave each run instead of storing them.
    std::vector<uint32_t> seeds(static_cast<size_t>(plan_.runs));
    const uint32_t seed = PointSeed(plan_, point / SeriesCount(plan_));
    for (size_t i = 0; i < seeds.size(); ++i)
        seeds[i] = static_cast<uint32_t>(seed + i);
    return seeds;
}

} // namespace vorlan::experiment
