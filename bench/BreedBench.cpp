// Children bred per second by the engine (both of its quiet paths) and by the plain reference
// breeder, side by side, and the engine's speed-up over the reference measured in one loop.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "tests/support/ReferenceBreeder.h"

namespace {

const char* const ParentText = "MQTHINKS IT XS LIKE A VORLAB";

void BM_BreedGeneration(benchmark::State& state) {
    vorlan::ResetRunStateForTests();
    vorlan::MutationPercent = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const vorlan::Phrase parent = vorlan::MakePhrase(ParentText);
    vorlan::RandomSource = 1;
    for (auto _ : state) {
        auto result = vorlan::BreedGeneration(count, parent);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BreedQuietlyPortable(benchmark::State& state) {
    const auto percent = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const vorlan::Phrase parent = vorlan::MakePhrase(ParentText);
    uint32_t seed = 1;
    for (auto _ : state) {
        auto result = vorlan::BreedQuietly(vorlan::BreedPath::Portable, seed, count, parent, percent);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReferenceBreeder(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    reference::Generator g{1};
    for (auto _ : state) {
        auto result = reference::Breed(g, ParentText, count, percent, false);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Each iteration breeds the same generation with the engine and with the reference, from the
// same seed, and adds up each one's time: speedup = reference time / engine time.
void BM_SpeedUpOverReference(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    vorlan::ResetRunStateForTests();
    vorlan::MutationPercent = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const vorlan::Phrase parent = vorlan::MakePhrase(ParentText);
    Clock::duration engine{}, plain{};
    uint32_t seed = 1;
    for (auto _ : state) {
        vorlan::RandomSource = seed;
        const auto t0 = Clock::now();
        auto fast = vorlan::BreedGeneration(count, parent);
        const auto t1 = Clock::now();
        reference::Generator g{seed};
        auto slow = reference::Breed(g, ParentText, count, vorlan::MutationPercent, false);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(fast);
        benchmark::DoNotOptimize(slow);
        if (g.seed != vorlan::RandomSource || slow.bestChild != fast.bestChild)
            state.SkipWithError("the engine and the reference disagree");
        engine += t1 - t0;
        plain += t2 - t1;
        seed = g.seed;
    }
    state.counters["speedup"] = std::chrono::duration<double>(plain).count() /
                                std::chrono::duration<double>(engine).count();
    state.SetItemsProcessed(state.iterations() * count);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"mutation", "offspring"});
    for (int percent : {5, 30, 100})
        for (int count : {100, 100000})
            b->Args({percent, count});
}

} // namespace

BENCHMARK(BM_BreedGeneration)->Apply(Arguments);
BENCHMARK(BM_BreedQuietlyPortable)->Apply(Arguments);
BENCHMARK(BM_ReferenceBreeder)->Apply(Arguments);
BENCHMARK(BM_SpeedUpOverReference)->Apply(Arguments);
