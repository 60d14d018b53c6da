// Breeding towards a phrase of the user's against the fixed phrase: children per second and symbols
// per second for phrases of every length the fast paths treat apart, and whole runs towards the
// fixed phrase and towards another of the same 28 symbols.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/QuietBreeding.h"
#include "engine/Target.h"
#include "experiments/BatchRuns.h"

namespace {

// 100 symbols to cut phrases from; not the fixed phrase at any length.
const std::string Source = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG WHILE A CAT WATCHES FROM A WALL AND "
                           "COUNTS EVERY STEP OF IT";

vorlan::Symbols ParentOf(int length) {
    vorlan::Symbols parent{};
    parent.fill(' ');
    for (int j = 0; j < length; ++j)
        parent[static_cast<size_t>(j)] = "QXZJ"[j % 4]; // far from the target, as runs start
    return parent;
}

// The fixed phrase through the window's own breeding call.
void BM_FixedPhrase(benchmark::State& state) {
    const auto percent = static_cast<int32_t>(state.range(0));
    const vorlan::Phrase parent = vorlan::MakePhrase("MQTHINKS IT XS LIKE A VORLAB");
    uint32_t seed = 1;
    for (auto _ : state) {
        auto result = vorlan::BreedQuietly(seed, 1000, parent, percent);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["symbols/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000 * 28, benchmark::Counter::kIsRate);
}

// A phrase of the user's of state.range(1) symbols.
void BM_CustomPhrase(benchmark::State& state) {
    const auto percent = static_cast<int32_t>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    const vorlan::Target target = *vorlan::ReadTarget(Source.substr(0, static_cast<size_t>(length))).target;
    const vorlan::Symbols parent = ParentOf(length);
    uint32_t seed = 1;
    for (auto _ : state) {
        auto result = vorlan::BreedQuietly(seed, 1000, target, parent, percent);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["symbols/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000 * length,
                                                     benchmark::Counter::kIsRate);
}

// Whole runs at 5 % and 100 offspring, to the target or 1000 generations.
void BM_RunsTowards(benchmark::State& state) {
    vorlan::experiment::RunParameters p{5, 100, 1000};
    if (state.range(0))
        p.target = *vorlan::ReadTarget(Source.substr(0, 28)).target;
    uint32_t seed = 1;
    for (auto _ : state) {
        auto outcome = vorlan::experiment::BreedRun(seed++, p);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetLabel(state.range(0) ? "custom 28" : "fixed");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_FixedPhrase)->Arg(5)->Arg(30)->Arg(100);
BENCHMARK(BM_CustomPhrase)->ArgsProduct({{5, 30, 100}, {1, 2, 4, 8, 18, 28, 56, 57, 100}});
BENCHMARK(BM_RunsTowards)->Arg(0)->Arg(1);
