// Children bred per second by the engine and by the plain reference breeder, side by side.
#include <benchmark/benchmark.h>

#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "tests/support/ReferenceBreeder.h"

namespace {

void BM_BreedGeneration(benchmark::State& state) {
    vorlan::ResetRunStateForTests();
    vorlan::MutationPercent = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    const vorlan::Phrase parent = vorlan::MakePhrase("MQTHINKS IT XS LIKE A VORLAB");
    vorlan::RandomSource = 1;
    for (auto _ : state) {
        auto result = vorlan::BreedGeneration(count, parent);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReferenceBreeder(benchmark::State& state) {
    const int percent = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const std::string parent = "MQTHINKS IT XS LIKE A VORLAB";
    reference::Generator g{1};
    for (auto _ : state) {
        auto result = reference::Breed(g, parent, count, percent, false);
        benchmark::DoNotOptimize(result);
    }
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
BENCHMARK(BM_ReferenceBreeder)->Apply(Arguments);
