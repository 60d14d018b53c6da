// Many runs, as vorlan-sim and experiments breed them: runs a second on one thread and on two (two
// cores should give close to twice one), and a whole sweep of the mutation rate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "experiments/ExperimentRunner.h"

namespace {

using vorlan::experiment::ExperimentPlan;
using vorlan::experiment::ExperimentRunner;
using vorlan::experiment::RunParameters;

// Breeds the plan on the pool of workers vorlan-sim and the window use, and waits for it.
void Breed(const ExperimentPlan& plan, int jobs) {
    ExperimentRunner runner(plan, jobs);
    runner.Wait();
    benchmark::DoNotOptimize(runner.RunsDone());
}

// 5 %, 100 offspring, at most 100 generations: the window's start values.
void BM_RunsPerSecond(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    ExperimentPlan plan;
    plan.parameters = RunParameters{5, 100, 100};
    plan.runs = 400;
    plan.seed = 1;
    for (auto _ : state)
        Breed(plan, jobs);
    state.counters["runs_per_second"] =
        benchmark::Counter(static_cast<double>(plan.runs) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunsPerSecond)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// 1 to 30 %, 200 runs a point, 100 offspring, at most 1000 generations.
void BM_MutationSweep(benchmark::State& state) {
    ExperimentPlan plan;
    plan.parameters = RunParameters{5, 100, 1000};
    plan.runs = 200;
    plan.seed = 200;
    plan.sweep = vorlan::experiment::SweepSpec{vorlan::experiment::SweptParameter::Mutation, 1, 30, 1, false};
    for (auto _ : state)
        Breed(plan, 2);
}
BENCHMARK(BM_MutationSweep)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
