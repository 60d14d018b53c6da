// Children bred per second by the engine (both of its quiet paths) and by the plain reference
// breeder, side by side, and the engine's speed-up over the reference measured in one loop.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "tests/support/ReferenceBreeder.h"
#include "experiments/BatchRuns.h"

namespace {

// The phrase is 28 characters, like the target, and differs from "METHINKS IT IS LIKE A VORLAN" in
// three places. Each child then starts near the goal.
const char* const ParentText = "MQTHINKS IT XS LIKE A VORLAB";

void BM_BreedGeneration(benchmark::State& state) {
    vorlan::ResetRunStateForTests();
    // BreedGeneration takes no percent, so the first argument goes in through the global
    // MutationPercent after the reset.
    vorlan::MutationPercent = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const vorlan::Phrase parent = vorlan::MakePhrase(ParentText);
    // The global source is seeded once, not in every iteration, so each iteration breeds from
    // where the last one left the random sequence.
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
    // Like the engine's source, the generator is seeded once and carries on across iterations.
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
        // Both breeders start each iteration from the same seed, so their results can be compared.
        vorlan::RandomSource = seed;
        const auto t0 = Clock::now();
        auto fast = vorlan::BreedGeneration(count, parent);
        const auto t1 = Clock::now();
        reference::Generator g{seed};
        auto slow = reference::Breed(g, ParentText, count, vorlan::MutationPercent, false);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(fast);
        benchmark::DoNotOptimize(slow);
        // The two agree only if they used the same number of random draws, which leaves the final
        // seeds equal, and picked the same best child. A mismatch marks the run as failed instead
        // of reporting a speed.
        if (g.seed != vorlan::RandomSource || slow.bestChild != fast.bestChild)
            state.SkipWithError("the engine and the reference disagree");
        engine += t1 - t0;
        plain += t2 - t1;
        // The next iteration goes on from the reference's final seed, which the check above has
        // shown equals the engine's.
        seed = g.seed;
    }
    // For example, 30 ms of total reference time against 5 ms of engine time gives a speedup of 6.
    state.counters["speedup"] = std::chrono::duration<double>(plain).count() /
                                std::chrono::duration<double>(engine).count();
    state.SetItemsProcessed(state.iterations() * count);
}

// Whole runs as vorlan-sim --runs breeds them (start, re-seed, generations until the target or the
// limit), by the engine on one thread and by the reference breeder, from the same seeds.
constexpr int WholeRuns = 20;

void BM_WholeRunsEngine(benchmark::State& state) {
    // The run uses 100 offspring and at most 1000 generations, the same limits the reference loop
    // below uses by hand.
    const vorlan::experiment::RunParameters p{static_cast<int32_t>(state.range(0)), 100, 1000};
    int64_t generations = 0;
    for (auto _ : state)
        for (uint32_t seed = 1; seed <= WholeRuns; ++seed)
            generations += vorlan::experiment::BreedRun(seed, p).generations;
    // kIsRate divides the count by the elapsed time, so this counter becomes whole runs per
    // second.
    state.counters["runs_per_second"] = benchmark::Counter(static_cast<double>(state.iterations() * WholeRuns),
                                                           benchmark::Counter::kIsRate);
    // This gives the generations per iteration, summed over all 20 runs.
    state.counters["generations"] = static_cast<double>(generations) / static_cast<double>(state.iterations());
}

void BM_WholeRunsReference(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    int64_t generations = 0;
    for (auto _ : state)
        for (uint32_t seed = 1; seed <= WholeRuns; ++seed) {
            reference::Generator g{seed};
            std::string current;
            // The starting phrase is 28 draws from the 27 symbols, a space followed by A to Z.
            for (int i = 0; i < 28; ++i)
                current += " ABCDEFGHIJKLMNOPQRSTUVWXYZ"[g.Below(27)];
            // The generator is reset to the run's seed after the starting phrase, so breeding
            // begins from that seed again.
            g.seed = seed;
            for (int generation = 1; generation <= 1000; ++generation) {
                current = reference::Breed(g, current, 100, percent, false).best;
                ++generations;
                // The generation that reaches the target is counted before the loop stops.
                if (current == "METHINKS IT IS LIKE A VORLAN")
                    break;
            }
        }
    state.counters["runs_per_second"] = benchmark::Counter(static_cast<double>(state.iterations() * WholeRuns),
                                                           benchmark::Counter::kIsRate);
    state.counters["generations"] = static_cast<double>(generations) / static_cast<double>(state.iterations());
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"mutation", "offspring"});
    // This gives three percents and two offspring counts, six argument pairs for each benchmark
    // that applies it.
    for (int percent : {5, 30, 100})
        for (int count : {100, 100000})
            b->Args({percent, count});
}

} // namespace

BENCHMARK(BM_BreedGeneration)->Apply(Arguments);
BENCHMARK(BM_BreedQuietlyPortable)->Apply(Arguments);
BENCHMARK(BM_ReferenceBreeder)->Apply(Arguments);
BENCHMARK(BM_SpeedUpOverReference)->Apply(Arguments);
BENCHMARK(BM_WholeRunsEngine)->ArgName("mutation")->Arg(5)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRunsReference)->ArgName("mutation")->Arg(5)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
