// The fitness by generation is kept at a fixed resolution: a run of any length keeps at most a few
// thousand points, and the means at the kept generations are still exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "experiments/BatchRuns.h"
#include "experiments/FitnessByGeneration.h"

namespace vorlan::experiment {
namespace {

int LongRun(int32_t g) {
    return g % 29;
}
// Stops after 3000 generations with the fitness it had then, (3000 / 100) % 29 = 1.
int ShortRun(int32_t g) {
    return (std::min(g, 3000) / 100) % 29;
}

FitnessTrace Trace(int32_t generations, int (*fitness)(int32_t)) {
    FitnessTrace trace;
    for (int32_t g = 1; g <= generations; ++g)
        trace.Add(fitness(g));
    return trace;
}

TEST(FitnessByGeneration, ALongRunKeepsAFewThousandPointsAndExactMeansAtThem) {
    // 10000 generations: the step doubles at generations 2049, 4098 and 8196, to 8.
    const FitnessTrace long_ = Trace(10000, LongRun);
    EXPECT_EQ(long_.Step(), 8);
    ASSERT_EQ(long_.Points().size(), 1250u);
    for (size_t i = 0; i < long_.Points().size(); ++i)
        ASSERT_EQ(long_.Points()[i], LongRun(static_cast<int32_t>(8 * (i + 1)))) << i;
    const FitnessTrace short_ = Trace(3000, ShortRun);
    EXPECT_EQ(short_.Step(), 2);
    EXPECT_EQ(short_.Last(), 1);

    // However the two runs are joined, the means are those of every generation at the kept ones.
    FitnessByGeneration added, merged, mergedTheOtherWay, a, b;
    added.AddRun(short_);
    added.AddRun(long_);
    a.AddRun(long_);
    b.AddRun(short_);
    merged.Merge(a);
    merged.Merge(b);
    mergedTheOtherWay.Merge(b);
    mergedTheOtherWay.Merge(a);
    for (const FitnessByGeneration* f : {&added, &merged, &mergedTheOtherWay}) {
        ASSERT_EQ(f->Generations(), 10000);
        ASSERT_EQ(f->Step(), 8);
        ASSERT_EQ(f->Points(), 1250);
        for (int32_t g = 8; g <= 10000; g += 8) {
            const double mean = (LongRun(g) + ShortRun(g)) / 2.0;
            ASSERT_DOUBLE_EQ(f->Mean(g, 2), mean) << "generation " << g;
            const double squares = (LongRun(g) * LongRun(g) + ShortRun(g) * ShortRun(g)) / 2.0;
            ASSERT_NEAR(f->StandardDeviation(g, 2), std::sqrt(squares - mean * mean), 1e-9) << g;
        }
    }
}

// A run that never arrives (every letter mutated, one child a generation) is bred for a million
// generations: what is kept of its fitness stays a few kilobytes.
TEST(FitnessByGeneration, ARunThatNeverArrivesKeepsBoundedFitness) {
    FitnessTrace trace;
    const RunOutcome run = BreedRun(1, {100, 1, 1'000'000}, &trace);
    ASSERT_FALSE(run.targetReached);
    EXPECT_EQ(trace.Generations(), 1'000'000);
    EXPECT_LE(trace.Points().capacity(), 4096u);
    FitnessByGeneration fitness;
    fitness.AddRun(trace);
    EXPECT_LE(fitness.Points(), 2048);
    EXPECT_GE(fitness.Points(), 1024);
}

} // namespace
} // namespace vorlan::experiment
