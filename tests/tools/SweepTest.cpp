// Parameter sweeps: the ranges a teacher may ask for, the figures of one point worked out by hand,
// and the tool's sweep output, which is the same on any number of threads and whose points each
// repeat alone with their seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>

#include "experiments/BatchReport.h"
#include "experiments/ExperimentPlot.h"
#include "experiments/Sweep.h"

namespace vorlan::sim {
namespace {

using namespace vorlan::experiment;

TEST(Sweep, RangesAndSteps) {
    struct Case {
        const char* text;
        std::vector<int64_t> values; // empty: refused
    };
    const Case cases[] = {
        {"mutation=1:5", {1, 2, 3, 4, 5}},
        {"mutation=1:10:3", {1, 4, 7, 10}},
        {"mutation=2:9:3", {2, 5, 8}}, // TO itself need not be reached
        {"mutation=7:7", {7}},
        {"mutation=100:100", {100}},
        {"offspring=10:100:x2", {10, 20, 40, 80}},
        {"offspring=1:1000:x10", {1, 10, 100, 1000}},
        {"offspring=1:2147483647:x1000", {1, 1000, 1000000, 1000000000}},
        // Steps so large that working out the next value would overflow.
        {"offspring=10:1080:x2000000001651931002", {10}},
        {"offspring=3:2147483647:x9223372036854775807", {3}},
        {"mutation=1:100:9223372036854775807", {1}},
        {"offspring=2147483647:2147483647:x2", {2147483647}},
        {"offspring=1:2147483647:1073741823", {1, 1073741824, 2147483647}},
        {"mutation=5:1", {}},
        {"mutation=1:5:0", {}},
        {"mutation=1:5:-1", {}},
        {"mutation=1:5:x1", {}},
        {"mutation=1:5:x", {}},
        {"mutation=1:5:", {}},
        {"mutation=0:5", {}},
        {"mutation=1:101", {}},
        {"offspring=0:5", {}},
        {"offspring=1:2147483648", {}},
        {"mutation=:5", {}},
        {"mutation=1:5:2:1", {}},
        {"mutation=a:b", {}},
        {"mutation=+1:5", {}},
        {"generations=1:5", {}},
        {"mutation", {}},
        // At most 1000 values.
        {"offspring=1:10000000", {}},
        {"offspring=1:1001", {}},
        {"offspring=1:3001:3", {}}, // 1000 values and one more
        {"offspring=1:2147483647:2147483", {}},
    };
    for (const Case& c : cases) {
        const ParsedSweep parsed = ParseSweep(c.text);
        if (c.values.empty()) {
            EXPECT_FALSE(parsed.spec) << c.text;
            EXPECT_FALSE(parsed.error.empty()) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed.spec) << c.text << ": " << parsed.error;
        EXPECT_EQ(SweepValues(*parsed.spec), c.values) << c.text;
        EXPECT_EQ(SweepPointCount(*parsed.spec), static_cast<int64_t>(c.values.size())) << c.text;
    }
    // The longest sweep allowed, and the message of one longer.
    const ParsedSweep longest = ParseSweep("offspring=3:3000:3");
    ASSERT_TRUE(longest.spec) << longest.error;
    EXPECT_EQ(SweepPointCount(*longest.spec), 1000);
    EXPECT_EQ(ParseSweep("offspring=1:10000000").error,
              "--sweep offspring: the range has 10000000 values, more than 1000 (take a larger step)");
    // A range far too long to list is still counted, without listing it.
    EXPECT_EQ(SweepPointCount({SweptParameter::Offspring, 1, 2147483647, 1, false}), 2147483647);
}

RunOutcome Reached(int32_t generations, int64_t lettersLost = 0) {
    return {generations, true, 28, lettersLost};
}
RunOutcome Stopped(int32_t generations, int16_t fitness, int64_t lettersLost = 0) {
    return {generations, false, fitness, lettersLost};
}

// The settings the hand-made runs below are summarised under.
const RunParameters Settings{12, 100, 100};

// The figures of a point and of a batch under the one rule: over every run, a run stopped at the
// limit (100 here) ranked after every arrival and counted as more than the limit. The quartiles are
// the medians of the lower and the upper half (the middle run of an odd count in neither). Every
// figure below is worked out by hand.
TEST(Sweep, APointsFiguresWorkedOutByHand) {
    struct Case {
        const char* what;
        std::vector<RunOutcome> runs;
        const char *median, *lower, *upper, *fewest, *most;
    };
    const Case cases[] = {
        {"four arrived", {Reached(40), Reached(10), Reached(30), Reached(20)}, "25", "15", "35", "10", "40"},
        {"five arrived",
         {Reached(5), Reached(1), Reached(4), Reached(2), Reached(3)},
         "3",
         "1.5",
         "4.5",
         "1",
         "5"},
        {"one run", {Reached(42)}, "42", "42", "42", "42", "42"},
        // 10 20 30 | >100 >100: the stopped runs only in the upper half.
        {"stopped in the upper half",
         {Stopped(100, 20, 3), Reached(30), Reached(10), Stopped(100, 21, 1), Reached(20)},
         "30",
         "15",
         "> 100",
         "10",
         "> 100"},
        // 10 20 | >100 >100: the median falls between an arrival and a stopped run.
        {"median between",
         {Reached(20), Stopped(100, 20), Reached(10), Stopped(100, 20)},
         "> 60",
         "15",
         "> 100",
         "10",
         "> 100"},
        // 60 >100 | >100 >100: the stopped runs reach into the lower half.
        {"stopped in the lower half",
         {Stopped(100, 20), Reached(60), Stopped(100, 25), Stopped(100, 22)},
         "> 100",
         "> 80",
         "> 100",
         "60",
         "> 100"},
        // One arrived at the last generation: it counts as 100, the stopped one after it.
        {"arrived at the limit",
         {Stopped(100, 20), Reached(100), Stopped(100, 21)},
         "> 100",
         "100",
         "> 100",
         "100",
         "> 100"},
        {"all stopped", {Stopped(100, 20), Stopped(100, 26)}, "> 100", "> 100", "> 100", "> 100", "> 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PointSummary p = SummarisePoint(12, 7, c.runs, Settings);
        EXPECT_EQ(FigureText(p.median), c.median);
        EXPECT_EQ(FigureText(p.lowerQuartile), c.lower);
        EXPECT_EQ(FigureText(p.upperQuartile), c.upper);
        EXPECT_EQ(p.runs, static_cast<int64_t>(c.runs.size()));
        GenerationTally tally;
        tally.Add(c.runs);
        EXPECT_EQ(FigureText(tally.Median()), c.median);
        EXPECT_EQ(FigureText(tally.LowerQuartile()), c.lower);
        EXPECT_EQ(FigureText(tally.UpperQuartile()), c.upper);
        EXPECT_EQ(FigureText(tally.Fewest()), c.fewest);
        EXPECT_EQ(FigureText(tally.Most()), c.most);
    }

    // The lines and rows that carry them.
    // Letters lost: 3 + 1 over 5 runs, 2 of them losing any.
    const PointSummary upper = SummarisePoint(12, 7, cases[3].runs, Settings);
    EXPECT_EQ(upper.reached, 3);
    EXPECT_NEAR(upper.meanFinalFitness, (20 + 28 + 28 + 21 + 28) / 5.0, 0.005);
    EXPECT_EQ(
        PointLine(SweptParameter::Mutation, upper),
        "point mutation=12: seed 7, 5 runs, 3 reached the target (60%), 2 stopped at the limit of 100; "
        "generations median 30 (quartiles 15 to > 100); mean final fitness 25; letters lost 0.8 per run, "
        "in 40% of runs");
    EXPECT_EQ(PointCsvRow(SweptParameter::Offspring, upper),
              "offspring,12,cumulative,7,5,3,2,60,30,15,>100,25,20,0.8,40,,METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(PointCsvRow(SweptParameter::Mutation, SummarisePoint(3, 9, cases[7].runs, Settings)),
              "mutation,3,cumulative,9,2,0,2,0,>100,>100,>100,23,,0,0,,METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(PointLine(SweptParameter::Mutation, SummarisePoint(3, 9, cases[0].runs, Settings)),
              "point mutation=3: seed 9, 4 runs, 4 reached the target (100%); generations median 25 "
              "(quartiles 15 to 35); mean final fitness 28; letters lost 0 per run, in 0% of runs");

    struct Summary {
        size_t runs; // of the cases above
        const char* line;
    };
    const Summary summaries[] = {
        {0, "summary: 4 of 4 runs reached the target (100%); generations mean 25, median 25 (quartiles 15 to "
            "35), min 10, max 40"},
        {3,
         "summary: 3 of 5 runs reached the target (60%), 2 stopped at the limit of 100; generations median "
         "30 (quartiles 15 to > 100), min 10, max > 100; mean of the 3 that arrived 20"},
        {5,
         "summary: 1 of 4 runs reached the target (25%), 3 stopped at the limit of 100; generations median "
         "> 100 (quartiles > 80 to > 100), min 60, max > 100; mean of the 1 that arrived 60"},
        {7, "summary: 0 of 2 runs reached the target (0%), 2 stopped at the limit of 100; generations median "
            "> 100 (quartiles > 100 to > 100), min > 100, max > 100"},
    };
    for (const Summary& s : summaries)
        EXPECT_EQ(SummaryLine(cases[s.runs].runs), s.line) << cases[s.runs].what;
}

struct Command {
    int status;
    std::string out;
};

Command RunSim(const std::string& args) {
    Command c{};
    FILE* pipe = popen((std::string(VORLAN_SIM_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        c.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return c;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// While a sweep fills in, its axis already spans the whole sweep: the first two points of 1 to 30
// sit at the left, not spread over the width; a doubling sweep is spaced by its factor, so its
// second value (20 of 10 to 1280) sits a seventh of the way along. The share-reached plot's area is
// x 130 to 770 of the 1600-wide picture.
TEST(Sweep, APartSweepsPointsSitWhereTheWholeSweepPutsThem) {
    struct Case {
        const char* sweep;
        double secondAt; // the second point's place along the axis, 0 .. 1
    };
    for (const Case& c : {Case{"mutation=1:30", 1.0 / 29}, Case{"offspring=10:1280:x2", 1.0 / 7}}) {
        const SweepSpec spec = *ParseSweep(c.sweep).spec;
        const std::vector<int64_t> values = SweepValues(spec);
        std::vector<PointSummary> points;
        for (int k = 0; k < 2; ++k)
            points.push_back({.value = values[k], .seed = 1, .runs = 10, .reached = 5 + 5 * k});
        const QImage picture = SweepPlot(spec, points, {5, 100, 100}, {PlotWidth, PlotHeight});
        // The points and their line are drawn in green; where is the rightmost green?
        int rightmost = -1;
        for (int y = 170; y <= 760; ++y)
            for (int x = 130; x <= 770; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.green() > pixel.red() + 50 && pixel.green() > pixel.blue() + 40)
                    rightmost = std::max(rightmost, x);
            }
        const double expected = 130 + 640 * c.secondAt;
        EXPECT_NEAR(rightmost, expected, 8) << c.sweep << ": the second point and its dot's radius";
    }
}

TEST(Sweep, TheToolsSweepIsTheSameOnAnyThreadsAndEachPointRepeatsAlone) {
    const std::string sweep = "--sweep mutation=4:12:4 --runs 30 --max-generations 300 --seed 4294967290";
    const Command one = RunSim(sweep + " --jobs 1");
    ASSERT_EQ(one.status, 0);
    const std::vector<std::string> points = Lines(one.out);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(RunSim(sweep + " --jobs 3").out, one.out);
    // Point k starts at seed + 30 k, wrapping round at 2^32.
    const char* const seeds[] = {"4294967290", "24", "54"};
    const char* const values[] = {"4", "8", "12"};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(points[k]);
        EXPECT_TRUE(points[k].starts_with("point mutation=" + std::string(values[k]) + ": seed " + seeds[k] +
                                          ", 30 runs, "));
        // The same runs alone: their summary names the same number reaching the target.
        const Command alone = RunSim("--runs 30 --max-generations 300 --seed " + std::string(seeds[k]) +
                                     " --mutation " + values[k]);
        const std::vector<std::string> lines = Lines(alone.out);
        const std::string summary = lines.at(lines.size() - 2); // before the letters lost
        const std::string reached = summary.substr(9, summary.find(" of ") - 9);
        EXPECT_NE(points[k].find(", " + reached + " reached the target"), std::string::npos) << summary;
    }

    const std::string csv = ::testing::TempDir() + "sweep_" + std::to_string(getpid()) + ".csv";
    ASSERT_EQ(RunSim(sweep + " --csv " + csv).status, 0);
    std::ifstream in(csv);
    const std::vector<std::string> rows = Lines(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              "parameter,value,selection,seed,runs,reached,stopped,percent_reached,median,lower_quartile,"
              "upper_quartile,mean_final_fitness,mean_reached_generations,mean_letters_lost,"
              "percent_runs_losing_letters,expected_single_step,target");
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(rows[k + 1].starts_with("mutation," + std::string(values[k]) + ",cumulative," + seeds[k] +
                                            ",30,"))
            << rows[k + 1];
    std::remove(csv.c_str());
}

} // namespace
} // namespace vorlan::sim
