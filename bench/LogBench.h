#pragma once
// Appending to the logs over a long run, for any memo: a run of 100000 generations must not
// slow down as it goes, so the time per line has to stay flat as the run grows. A memo type
// needs a default constructor and the LogMemo operations.
#include <benchmark/benchmark.h>

#include "engine/Phrase.h"
#include "engine/RunLogs.h"
#include "engine/RunState.h"

namespace vorlan::bench {

inline const Phrase LoggedPhrase = MakePhrase("METHINKS IT IS LIKE A VORLAB");

// One whole timed run of state.range(0) generations into the generations log, which
// clears itself every 1001 lines.
template <class Memo> void BM_GenerationsLog(benchmark::State& state) {
    const auto generations = static_cast<int32_t>(state.range(0));
    Memo memo;
    for (auto _ : state) {
        memo.Clear();
        GenerationsLogLines = 0;
        for (int32_t g = 1; g <= generations; ++g)
            LogGeneration(memo, g, LoggedPhrase, 0);
    }
    state.SetItemsProcessed(state.iterations() * generations);
    state.SetComplexityN(generations);
}

// One Step with state.range(0) offspring: the offspring log has no line limit.
template <class Memo> void BM_OffspringLog(benchmark::State& state) {
    const auto children = static_cast<int32_t>(state.range(0));
    Memo memo;
    VerboseStep = true;
    for (auto _ : state) {
        memo.Clear();
        for (int32_t i = 1; i <= children; ++i)
            LogOffspring(memo, i, LoggedPhrase, 27);
    }
    VerboseStep = false;
    state.SetItemsProcessed(state.iterations() * children);
    state.SetComplexityN(children);
}

// The last 1000 lines of a log that already holds state.range(0) lines, against the first 1000.
template <class Memo> void BM_LateLines(benchmark::State& state) {
    const auto before = static_cast<int32_t>(state.range(0));
    VerboseStep = true;
    for (auto _ : state) {
        state.PauseTiming();
        Memo memo;
        for (int32_t i = 1; i <= before; ++i)
            LogOffspring(memo, i, LoggedPhrase, 27);
        state.ResumeTiming();
        for (int32_t i = before + 1; i <= before + 1000; ++i)
            LogOffspring(memo, i, LoggedPhrase, 27);
        state.PauseTiming();
        memo = Memo{};
        state.ResumeTiming();
    }
    VerboseStep = false;
    state.SetItemsProcessed(state.iterations() * 1000);
}

template <class Memo> void RegisterLogBenchmarks(const char* memoName) {
    const std::string suffix = std::string("<") + memoName + ">";
    benchmark::RegisterBenchmark(("BM_GenerationsLog" + suffix).c_str(), BM_GenerationsLog<Memo>)
        ->RangeMultiplier(10)
        ->Range(1000, 100000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_OffspringLog" + suffix).c_str(), BM_OffspringLog<Memo>)
        ->RangeMultiplier(10)
        ->Range(1000, 100000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LateLines" + suffix).c_str(), BM_LateLines<Memo>)
        ->Arg(0)
        ->Arg(99000)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace vorlan::bench
