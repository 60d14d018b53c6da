// The Experiment window's worker threads: the same runs on any number of threads as one loop gives,
// every finished run handed over once, and Cancel ending the work instead of waiting for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/QuietBreeding.h"
#include "engine/RandomSource.h"
#include "experiments/ExperimentRunner.h"
#include "experiments/FitnessByGeneration.h"

namespace vorlan::experiment {
namespace {

bool operator==(const RunOutcome& a, const RunOutcome& b) {
    return a.generations == b.generations && a.targetReached == b.targetReached && a.fitness == b.fitness &&
           a.lettersLost == b.lettersLost;
}

// A run bred one generation at a time with a single call per generation, apart from the runner.
RunOutcome LoopRun(uint32_t seed, const RunParameters& p) {
    uint32_t generator = seed;
    Phrase current;
    for (char& symbol : current)
        symbol = RandomSymbol(generator);
    generator = seed;
    int32_t g = 0;
    int64_t lost = 0;
    do {
        const Phrase parent = current;
        current = BreedQuietly(generator, p.offspringCount, current, p.mutationPercent).best;
        for (int j = 0; j < PhraseLength; ++j)
            lost += parent[j] == TargetPhrase[j] && current[j] != TargetPhrase[j];
        ++g;
    } while (current != TargetPhrase && g < p.maxGenerations);
    return {g, current == TargetPhrase, static_cast<int16_t>(Fitness(current)), lost};
}

TEST(ExperimentRunner, EveryThreadCountBreedsTheRunsOfTheSeedsItWasGiven) {
    ExperimentPlan plan;
    plan.parameters = {5, 30, 60};
    plan.runs = 37;          // not a whole number of blocks
    plan.seed = 4294967290u; // the seeds wrap round past the largest
    plan.sweep = SweepSpec{SweptParameter::Mutation, 4, 12, 4, false};
    for (int threads : {1, 2, 5}) {
        ExperimentRunner runner(plan, threads);
        runner.Wait();
        ASSERT_TRUE(runner.Done());
        ASSERT_EQ(runner.Values(), (std::vector<int64_t>{4, 8, 12}));
        EXPECT_EQ(runner.RunsDone(), 3 * 37);
        EXPECT_EQ(runner.RunsTotal(), 3 * 37);
        const std::vector<PointSummary> points = runner.FinishedPoints();
        ASSERT_EQ(points.size(), 3u) << threads;
        for (size_t k = 0; k < 3; ++k) {
            // Point k starts k * 37 seeds on: 4294967290, 31, 68.
            const uint32_t first = static_cast<uint32_t>(4294967290ull + 37 * k);
            EXPECT_EQ(points[k].seed, first);
            EXPECT_EQ(points[k].value, 4 + 4 * static_cast<int64_t>(k));
            const RunParameters p{static_cast<int32_t>(4 + 4 * k), 30, 60};
            for (int64_t i = 0; i < 37; ++i)
                ASSERT_TRUE(runner.Outcomes(k)[i] == LoopRun(static_cast<uint32_t>(first + i), p))
                    << threads << " threads, point " << k << ", run " << i;
            EXPECT_EQ(runner.Seeds(k).front(), first);
            EXPECT_EQ(runner.Seeds(k).back(), static_cast<uint32_t>(first + 36));
        }
    }
}

TEST(ExperimentRunner, FinishedRunsAndTheirFitnessAreHandedOverOnceEach) {
    ExperimentPlan plan;
    plan.parameters = {5, 50, 40};
    plan.runs = 100;
    plan.seed = 7;
    plan.traceFitness = true;
    ExperimentRunner runner(plan, 2);
    std::vector<RunOutcome> taken;
    FitnessByGeneration fitness;
    while (!runner.Done())
        runner.TakeFinishedRuns(taken, &fitness);
    runner.TakeFinishedRuns(taken, &fitness);
    ASSERT_EQ(taken.size(), 100u);
    // The same runs bred one by one.
    std::vector<RunOutcome> alone;
    FitnessByGeneration aloneFitness;
    FitnessTrace trace;
    for (uint32_t seed : runner.Seeds(0)) {
        alone.push_back(BreedRun(seed, plan.parameters, &trace));
        aloneFitness.AddRun(trace);
    }
    auto key = [](const RunOutcome& o) { return std::tuple(o.generations, o.targetReached, o.fitness); };
    std::vector<std::tuple<int32_t, bool, int32_t>> a, b;
    for (const RunOutcome& o : taken)
        a.push_back(key(o));
    for (const RunOutcome& o : alone)
        b.push_back(key(o));
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    ASSERT_EQ(fitness.Generations(), aloneFitness.Generations());
    for (int32_t g = 1; g <= fitness.Generations(); ++g)
        EXPECT_DOUBLE_EQ(fitness.Mean(g, 100), aloneFitness.Mean(g, 100)) << "generation " << g;
    std::vector<RunOutcome> more;
    runner.TakeFinishedRuns(more, nullptr);
    EXPECT_TRUE(more.empty());
}

// A window takes a sweep's points as they finish, in the order of their values and each once, so
// its list grows by the new lines only.
TEST(ExperimentRunner, FinishedPointsAreTakenOnceEachInTheOrderOfTheirValues) {
    ExperimentPlan plan;
    plan.parameters = {5, 20, 30};
    plan.runs = 40;
    plan.seed = 3;
    plan.sweep = SweepSpec{SweptParameter::Offspring, 10, 100, 10, false};
    ExperimentRunner runner(plan, 3);
    std::vector<PointSummary> taken;
    while (!runner.Done())
        runner.TakeFinishedPoints(taken);
    runner.TakeFinishedPoints(taken);
    ASSERT_EQ(taken.size(), 10u);
    const std::vector<PointSummary> all = runner.FinishedPoints();
    for (size_t k = 0; k < taken.size(); ++k) {
        EXPECT_EQ(taken[k].value, 10 * static_cast<int64_t>(k + 1));
        EXPECT_EQ(taken[k].seed, all[k].seed);
        EXPECT_EQ(taken[k].reached, all[k].reached);
    }
    runner.TakeFinishedPoints(taken);
    EXPECT_EQ(taken.size(), 10u) << "nothing taken twice";
    EXPECT_EQ(runner.Error(), "");
}

// A generation of many offspring is bred in parts so that Cancel is seen within it; the parts must
// choose the winner one call would: the first child of the highest fitness.
TEST(ExperimentRunner, AGenerationBredInPartsChoosesAsOneCall) {
    for (int32_t percent : {1, 4, 50, 100}) {
        const RunParameters p{percent, static_cast<int32_t>(2 * ChildrenPerPart + 123), 3};
        for (uint32_t seed : {1u, 99u})
            EXPECT_TRUE(BreedRun(seed, p) == LoopRun(seed, p)) << percent << "% seed " << seed;
    }
}

TEST(ExperimentRunner, CancelStopsTheWorkInsteadOfWaitingForIt) {
    struct Case {
        const char* what;
        RunParameters parameters;
    };
    // Each would take minutes: long runs that never reach the target, and generations of
    // twenty million offspring.
    const Case cases[] = {{"long runs", {100, 100, 2'000'000'000}},
                          {"huge generations", {5, 20'000'000, 1000}}};
    for (const Case& c : cases) {
        ExperimentPlan plan;
        plan.parameters = c.parameters;
        plan.runs = 1000;
        auto runner = std::make_unique<ExperimentRunner>(plan, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        runner->Cancel();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(runner->Done()) << c.what;
        EXPECT_TRUE(runner->Cancelled()) << c.what;
        EXPECT_LT(runner->RunsDone(), runner->RunsTotal()) << c.what;
        // The benchmark measures how quickly; here only that it did not wait for the work.
        EXPECT_LT(waited, std::chrono::seconds(3)) << c.what;
        runner.reset(); // and destroying a cancelled runner is fine
    }
    // Destroying a running one cancels it too.
    ExperimentPlan plan;
    plan.parameters = {100, 100, 2'000'000'000};
    ExperimentRunner destroyed(plan, 2);
}

} // namespace
} // namespace vorlan::experiment
