#pragma once
// An experiment bred on worker threads: the same number of runs at one setting, or at each value of
// a sweep. It is the one pool of workers both vorlan-sim and the Experiment window use: the tool
// waits for it, the window asks now and then how far it has come and takes what has finished;
// Cancel stops every worker within a generation (or a part of a generation, see ChildrenPerPart).
//
// Value k's run i takes the seed S + k * runs + i, as vorlan-sim's --seed S gives it, so the
// results, and the files written from them, are the same on any number of threads. Compared with
// single-step selection, each value has two points, cumulative then single-step, bred with the
// same seeds.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "experiments/BatchRuns.h"
#include "experiments/FitnessByGeneration.h"
#include "experiments/Sweep.h"

namespace vorlan::experiment {

struct ExperimentPlan {
    RunParameters parameters{5, 100, 100}; // the swept one takes each value in turn
    int64_t runs = 1000;                   // at each point
    uint32_t seed = 0;
    std::optional<SweepSpec> sweep;
    bool traceFitness = false; // the mean best fitness by generation, for the picture of one setting
    // Finished runs are kept for TakeFinishedRuns, for a window that counts them as they come; a tool
    // that waits for the end reads Outcomes instead and needs no second copy of every run.
    bool handOverRuns = true;
    // A second series at every value: the same settings and seeds with single-step selection.
    bool compareSingleStep = false;
};

// The plan's values: the sweep's, or the one setting's (its mutation percentage).
std::vector<int64_t> PlanValues(const ExperimentPlan& plan);
// Points per value: 2 when compared with single-step selection, else 1.
size_t SeriesCount(const ExperimentPlan& plan);
// The parameters at a value: the swept one set to it (a length sweep breeds towards the first value
// symbols of the target), with the given selection.
RunParameters PointParameters(const ExperimentPlan& plan, int64_t value,
                              Selection selection = Selection::Cumulative);
// The first seed of the value with index k.
uint32_t PointSeed(const ExperimentPlan& plan, size_t k);

class ExperimentRunner {
public:
    // How the workers share the machine: a window's workers give way to its thread (and to the rest
    // of the desktop) whenever it wants a core; a command-line tool's breed at the usual rank, so
    // other work on a busy machine does not starve them.
    enum class Rank { Usual, BelowWindow };

    // Starts at once on the given number of threads (at least one). A thread that cannot be started
    // stops the experiment, and Error() says so.
    ExperimentRunner(ExperimentPlan plan, int threads, Rank rank = Rank::Usual);
    // Cancels and waits.
    ~ExperimentRunner();
    ExperimentRunner(const ExperimentRunner&) = delete;
    ExperimentRunner& operator=(const ExperimentRunner&) = delete;

    const ExperimentPlan& Plan() const { return plan_; }
    const std::vector<int64_t>& Values() const { return values_; }
    // Values() times SeriesCount(): point p is value p / SeriesCount(), series p % SeriesCount().
    size_t PointCount() const { return outcomes_.size(); }
    RunParameters Parameters(size_t point) const;

    // Asks the workers to stop and waits for them.
    void Cancel();
    bool Cancelled() const { return stop_.load(); }
    // Waits until every run has finished (or the workers were cancelled or failed).
    void Wait();
    // Every worker has ended, by finishing, by Cancel or by a failure.
    bool Done() const { return workersLeft_.load() == 0; }
    // What stopped the experiment when a thread could not be started or a worker failed; empty
    // otherwise. The experiment then counts as cancelled.
    std::string Error() const;

    int64_t RunsDone() const { return runsDone_.load(); }
    int64_t RunsTotal() const { return runsTotal_; }

    // The points whose runs have all finished, in the order of their values (cumulative before
    // single-step at each).
    std::vector<PointSummary> FinishedPoints() const;
    // Appends the points that finished since the last call and follow every point before them, so
    // a list of them grows in the order of the values, by the new ones only.
    void TakeFinishedPoints(std::vector<PointSummary>& into);
    // Appends point 0's runs that finished since the last call, in no set order,
    // and gives the best fitness by generation of every run finished so far.
    void TakeFinishedRuns(std::vector<RunOutcome>& into, FitnessByGeneration* fitness);
    // The same for any point, without the fitness.
    void TakeFinishedRuns(size_t point, std::vector<RunOutcome>& into);
    // The best fitness by generation of every run finished so far.
    FitnessByGeneration Fitness() const;
    // Once Done and not cancelled: point k's runs in run order, and their seeds.
    const std::vector<RunOutcome>& Outcomes(size_t point) const { return outcomes_[point]; }
    std::vector<uint32_t> Seeds(size_t point) const;

private:
    void Work();
    void BreedBlock(size_t block, FitnessTrace& trace, FitnessByGeneration& blockFitness);
    void Fail(const std::string& what);

    ExperimentPlan plan_;
    Rank rank_;
    std::vector<int64_t> values_;
    int64_t blocksPerPoint_ = 0;
    int64_t blocks_ = 0;
    std::vector<std::vector<RunOutcome>> outcomes_; // each worker writes only its own blocks' runs
    std::atomic<int64_t> nextBlock_{0};
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> runsDone_{0};
    std::atomic<int> workersLeft_{0};
    int64_t runsTotal_ = 0;

    mutable std::mutex mutex_; // guards what follows
    std::vector<int64_t> pointRunsDone_;
    std::vector<std::optional<PointSummary>> summaries_;
    size_t pointsTaken_ = 0;
    std::vector<std::vector<RunOutcome>> finished_; // by point: runs finished since the last take
    FitnessByGeneration fitness_;
    std::string error_;

    std::vector<std::thread> threads_;
};

} // namespace vorlan::experiment
