// Many runs, as vorlan-sim and experiments breed them: runs a second on one thread and on two (two
// cores should give close to twice one), and a whole sweep of the mutation rate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "experiments/BatchRuns.h"
#include "experiments/Sweep.h"

namespace {

using vorlan::experiment::BreedRuns;
using vorlan::experiment::RunParameters;

std::vector<uint32_t> Seeds(int64_t count, uint32_t first) {
    std::vector<uint32_t> seeds(static_cast<size_t>(count));
    for (size_t i = 0; i < seeds.size(); ++i)
        seeds[i] = first + static_cast<uint32_t>(i);
    return seeds;
}

// 5 %, 100 offspring, at most 100 generations: the window's start values.
void BM_RunsPerSecond(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const std::vector<uint32_t> seeds = Seeds(400, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(BreedRuns(seeds, RunParameters{5, 100, 100}, jobs, false));
    state.counters["runs_per_second"] =
        benchmark::Counter(static_cast<double>(seeds.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunsPerSecond)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// 1 to 30 %, 200 runs a point, 100 offspring, at most 1000 generations.
void BM_MutationSweep(benchmark::State& state) {
    for (auto _ : state)
        for (int32_t mutation = 1; mutation <= 30; ++mutation)
            benchmark::DoNotOptimize(BreedRuns(Seeds(200, static_cast<uint32_t>(mutation) * 200),
                                               RunParameters{mutation, 100, 1000}, 2, false));
}
BENCHMARK(BM_MutationSweep)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
