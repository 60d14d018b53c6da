// Runs towards a phrase of the user's, of part of one, and single-step selection beside cumulative:
// each run is the reference breeder's for its seed, the series share their seeds, letters lost are
// counted as a lineage shows them, and single-step selection's expectation is the probability's.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "experiments/BatchReport.h"
#include "experiments/BatchRuns.h"
#include "experiments/ExperimentPlot.h"
#include "experiments/ExperimentRunner.h"
#include "experiments/LetterLoss.h"
#include "experiments/SingleStepTheory.h"
#include "tests/support/ReferenceBreeder.h"

namespace vorlan::experiment {
namespace {

Symbols Of(const std::string& text) {
    Symbols s{};
    std::copy(text.begin(), text.end(), s.begin());
    return s;
}

Target Read(const std::string& text) {
    return *ReadTarget(text).target;
}

// Lineages made by hand towards "CAT", each step a parent and its winner.
TEST(LettersLost, AreCountedAlongALineage) {
    struct Step {
        const char* parent;
        const char* winner;
        int32_t lost;
    };
    const Step steps[] = {
        {"CXT", "CAX", 1}, // T lost, A found: a loss all the same
        {"CAX", "ZAX", 1}, // C lost
        {"ZAX", "CAT", 0}, // only found
        {"CAT", "CAT", 0}, // the parent stayed
        {"CAT", "XYZ", 3}, // everything lost at once
        {"XYZ", "QQQ", 0}, // wrong to wrong is no loss
        {"CQT", "QQQ", 2},
    };
    const Target cat = Read("CAT");
    int64_t total = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(LettersLost(cat, Of(s.parent), Of(s.winner)), s.lost) << s.parent << " to " << s.winner;
        total += s.lost;
    }
    EXPECT_EQ(total, 7);
    // Positions past the target's length are not the phrase's: a difference there is nothing lost.
    Symbols parent = Of("CAT"), winner = Of("CAT");
    parent[3] = 'Q';
    winner[3] = 'Z';
    EXPECT_EQ(LettersLost(cat, parent, winner), 0);
}

// A run's figures tallied: 4 runs losing 0, 2, 0 and 5 letters.
TEST(LettersLost, TheLinesSayTheMeanAndTheShareOfRunsLosingAny) {
    LetterLossTally tally;
    for (int64_t lost : {0, 2, 0, 5})
        tally.Add(RunOutcome{10, true, 3, lost});
    EXPECT_EQ(LettersLostLine(tally), "letters lost: 1.75 per run; 2 of 4 runs (50%) lost at least one");
    EXPECT_EQ(LettersLostLine(tally, Selection::SingleStep),
              "single-step letters lost: 1.75 per run; 2 of 4 runs (50%) lost at least one");
    EXPECT_EQ(LettersLostLine(LetterLossTally{}),
              "letters lost: 0 per run; 0 of 0 runs (0%) lost at least one");
}

// A run as the reference breeder gives it: the random start has the target's length and is drawn
// from the seed, the run re-seeds, and each winner is the next parent; letters lost counted from
// the strings.
RunOutcome ReferenceRun(uint32_t seed, const RunParameters& p) {
    const std::string goal = p.target.Text();
    const std::string alphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    reference::Generator g{seed};
    std::string current;
    for (size_t j = 0; j < goal.size(); ++j)
        current += alphabet[g.Below(27)];
    g.seed = seed;
    const int percent = p.selection == Selection::SingleStep ? 100 : p.mutationPercent;
    RunOutcome o;
    for (;;) {
        const std::string parent = current;
        current = reference::Breed(g, parent, p.offspringCount, percent, false, goal).best;
        for (size_t j = 0; j < goal.size(); ++j)
            o.lettersLost += parent[j] == goal[j] && current[j] != goal[j];
        ++o.generations;
        if (current == goal || o.generations >= p.maxGenerations)
            break;
    }
    int fit = 0;
    for (size_t j = 0; j < goal.size(); ++j)
        fit += current[j] == goal[j];
    o.targetReached = current == goal;
    o.fitness = static_cast<int16_t>(fit);
    return o;
}

void ExpectSame(const RunOutcome& got, const RunOutcome& want, const std::string& where) {
    EXPECT_EQ(got.generations, want.generations) << where;
    EXPECT_EQ(got.targetReached, want.targetReached) << where;
    EXPECT_EQ(got.fitness, want.fitness) << where;
    EXPECT_EQ(got.lettersLost, want.lettersLost) << where;
}

TEST(TargetRuns, EachRunIsTheReferenceBreedersForItsSeed) {
    struct Case {
        const char* target;
        RunParameters settings;
    };
    const Case cases[] = {
        {"to be or not to be", {5, 100, 200}},
        {"x", {5, 10, 50}},
        {"a custom phrase of twenty eight", {4, 60, 150}}, // not 28: a space too many
        {"abcdefghijklmnopqrstuvwxyz  ", {5, 50, 120}},    // 28 symbols, not the fixed phrase
        {"the quick brown fox jumps over the lazy dog and on again to the end", {3, 40, 60}},
        {"cat", {12, 20, 100}},
        {"doge", {60, 30, 40}}, // every child a fresh phrase
    };
    for (const Case& c : cases) {
        RunParameters p = c.settings;
        p.target = Read(c.target);
        for (uint32_t seed : {1u, 4294967295u})
            ExpectSame(BreedRun(seed, p), ReferenceRun(seed, p),
                       std::string(c.target) + " seed " + std::to_string(seed));
        // Single-step selection breeds as 100 % mutation does, whatever the percentage.
        p.selection = Selection::SingleStep;
        const RunOutcome single = BreedRun(7, p);
        ExpectSame(single, ReferenceRun(7, p), std::string(c.target) + " single-step");
        RunParameters hundred = c.settings;
        hundred.mutationPercent = 100;
        hundred.target = p.target;
        ExpectSame(single, BreedRun(7, hundred), std::string(c.target) + " single-step as 100 %");
    }
}

// A length sweep breeds towards the first N symbols; with single-step selection beside it, each
// value's two points take the same seeds, value k's starting at S + k runs.
TEST(TargetRuns, ALengthSweepsPointsTakeTheirSeedsAndPrefixes) {
    ExperimentPlan plan;
    plan.parameters = {5, 30, 400, Read("cats")};
    plan.runs = 7;
    plan.seed = 4294967290u; // wraps round past the largest seed
    plan.sweep = SweepSpec{SweptParameter::Length, 2, 4, 1, false};
    plan.compareSingleStep = true;
    ExperimentRunner runner(plan, 2);
    runner.Wait();
    ASSERT_EQ(runner.Error(), "");
    ASSERT_EQ(runner.PointCount(), 6u);
    EXPECT_EQ(runner.RunsTotal(), 6 * 7);
    const std::vector<PointSummary> points = runner.FinishedPoints();
    ASSERT_EQ(points.size(), 6u);
    const char* const prefixes[] = {"CA", "CAT", "CATS"};
    const uint32_t seeds[] = {4294967290u, 1u, 8u};
    for (size_t point = 0; point < 6; ++point) {
        const size_t k = point / 2;
        const Selection selection = point % 2 ? Selection::SingleStep : Selection::Cumulative;
        SCOPED_TRACE("point " + std::to_string(point));
        EXPECT_EQ(points[point].value, static_cast<int64_t>(k + 2));
        EXPECT_EQ(points[point].selection, selection);
        EXPECT_EQ(points[point].target, prefixes[k]);
        EXPECT_EQ(points[point].seed, seeds[k]);
        EXPECT_EQ(runner.Seeds(point).front(), seeds[k]);
        EXPECT_EQ(points[point].expectedSingleStep > 0, selection == Selection::SingleStep);
        RunParameters p{5, 30, 400, Read(prefixes[k]), selection};
        for (size_t i = 0; i < 7; ++i)
            ExpectSame(runner.Outcomes(point)[i], ReferenceRun(static_cast<uint32_t>(seeds[k] + i), p),
                       "run " + std::to_string(i));
    }
    EXPECT_NEAR(points[1].expectedSingleStep, 1 / (1 - std::pow(1 - 1.0 / 729, 30)), 1e-9);
}

// 1 / (1 - (1 - 27^-N)^n), worked out by hand (to more figures than a double holds where needed).
TEST(SingleStepTheory, ExpectedGenerationsAreTheProbabilitys) {
    struct Case {
        int length;
        int64_t offspring;
        double expected;
        double within; // relative
    };
    const Case cases[] = {
        {1, 1, 27, 1e-12},
        {2, 1, 729, 1e-12},
        {1, 100, 1.0234988018844422, 1e-12},
        {2, 100, 7.7964342971209033, 1e-12},
        {3, 100, 197.32542334542953, 1e-12},
        {28, 100, 1.1972515182022945e38, 1e-9}, // about 27^28 / 100: nothing cancels away
        {100, 1, 1.3689147905858837e143, 1e-9}, // 27^100
    };
    for (const Case& c : cases) {
        const double got = ExpectedSingleStepGenerations(c.length, c.offspring);
        EXPECT_NEAR(got / c.expected, 1, c.within) << c.length << " symbols, " << c.offspring << " offspring";
    }
    RunParameters p{5, 100, 100, Read("ab")};
    EXPECT_EQ(TheoryLine(p), "single-step theory: 1 / (1 - (1 - 27^-2)^100) = 7.8 expected generations");
    p.target = Target{};
    EXPECT_EQ(TheoryLine(p), "single-step theory: 1 / (1 - (1 - 27^-28)^100) = 1.2e+38 expected generations");
}

// The comparison picture draws the theory through every value, also where the runs stopped at the
// limit: for lengths 1 to 3 at 100 offspring and a limit of 20, length 3 expects 197.3 generations.
// On the logarithmic axis from 1 to 1000 (the top rounded up from 1.5 times the largest figure) of
// the right-hand area (x 920 to 1560, y 760 up to 170), that is x 1560, y 760 - log10(197.3) / 3 * 590
// = 308.8; the measured point sits on the limit's line at y 760 - log10(20) / 3 * 590 = 504.
TEST(TargetRuns, TheComparisonPictureDrawsTheTheoryWhereRunsStopped) {
    const SweepSpec spec{SweptParameter::Length, 1, 3, 1, false};
    std::vector<PointSummary> points;
    const double theory[] = {1.0235, 7.7964, 197.3254};
    for (int64_t n = 1; n <= 3; ++n) {
        const bool arrived = n < 3;
        const Figure median{arrived ? 2.0 * static_cast<double>(n) : 20, !arrived};
        points.push_back({.value = n,
                          .selection = Selection::Cumulative,
                          .seed = 1,
                          .runs = 10,
                          .reached = 10,
                          .limit = 0,
                          .median = {3, false},
                          .lowerQuartile = {2, false},
                          .upperQuartile = {4, false}});
        points.push_back({.value = n,
                          .selection = Selection::SingleStep,
                          .seed = 1,
                          .runs = 10,
                          .reached = arrived ? 10 : 0,
                          .limit = 20,
                          .median = median,
                          .lowerQuartile = median,
                          .upperQuartile = median,
                          .meanReachedGenerations = arrived ? theory[n - 1] : 0,
                          .expectedSingleStep = theory[n - 1]});
    }
    RunParameters fixed{5, 100, 20, Read("cat")};
    const QImage picture = SweepPlot(spec, points, fixed, {PlotWidth, PlotHeight});
    auto orangeNear = [&](int cx, int cy) {
        for (int y = cy - 7; y <= cy + 7; ++y)
            for (int x = cx - 7; x <= cx + 7; ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() > 180 && c.green() > 70 && c.green() < 160 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(orangeNear(1553, 313)) << "the theory line's end at length 3";
    EXPECT_TRUE(orangeNear(1560, 504)) << "the measured single-step point on the limit";
    EXPECT_FALSE(orangeNear(1560, 400)) << "nothing orange between them";
}

} // namespace
} // namespace vorlan::experiment
