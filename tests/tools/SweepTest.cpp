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
    // A sweep far too long to list is still counted.
    EXPECT_EQ(SweepPointCount(*ParseSweep("offspring=1:2147483647").spec), 2147483647);
}

RunOutcome Reached(int32_t generations) {
    return {generations, true, 28};
}
RunOutcome Stopped(int32_t generations, int32_t fitness) {
    return {generations, false, fitness};
}

// Figures over the runs that reached the target; the quartiles are the medians of the lower and
// the upper half (the middle run of an odd count in neither).
TEST(Sweep, APointsFiguresWorkedOutByHand) {
    struct Case {
        const char* what;
        std::vector<RunOutcome> runs;
        std::optional<double> median, lower, upper;
        int64_t reached;
        double meanFitness;
    };
    const Case cases[] = {
        {"four", {Reached(40), Reached(10), Reached(30), Reached(20)}, 25, 15, 35, 4, 28},
        {"five", {Reached(5), Reached(1), Reached(4), Reached(2), Reached(3)}, 3, 1.5, 4.5, 5, 28},
        {"one of three", {Stopped(100, 20), Reached(60), Stopped(100, 25)}, 60, 60, 60, 1, 24.33},
        {"none", {Stopped(100, 20), Stopped(100, 26)}, std::nullopt, std::nullopt, std::nullopt, 0, 23},
    };
    for (const Case& c : cases) {
        const PointSummary p = SummarisePoint(12, 7, c.runs);
        EXPECT_EQ(p.median, c.median) << c.what;
        EXPECT_EQ(p.lowerQuartile, c.lower) << c.what;
        EXPECT_EQ(p.upperQuartile, c.upper) << c.what;
        EXPECT_EQ(p.reached, c.reached) << c.what;
        EXPECT_NEAR(p.meanFinalFitness, c.meanFitness, 0.005) << c.what;
        EXPECT_EQ(p.runs, static_cast<int64_t>(c.runs.size()));
    }
    const PointSummary one = SummarisePoint(12, 7, cases[2].runs);
    EXPECT_EQ(PointLine(SweptParameter::Mutation, one),
              "point mutation=12: seed 7, 3 runs, 1 reached the target (33.33%); generations median 60 "
              "(quartiles 60 to 60); mean final fitness 24.33");
    EXPECT_EQ(PointCsvRow(SweptParameter::Offspring, one), "offspring,12,7,3,1,33.33,60,60,60,24.33");
    EXPECT_EQ(PointCsvRow(SweptParameter::Mutation, SummarisePoint(3, 9, cases[3].runs)),
              "mutation,3,9,2,0,0,,,,23");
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
        const std::string summary = Lines(alone.out).back();
        const std::string reached = summary.substr(9, summary.find(" of ") - 9);
        EXPECT_NE(points[k].find(", " + reached + " reached the target"), std::string::npos) << summary;
    }

    const std::string csv = ::testing::TempDir() + "sweep_" + std::to_string(getpid()) + ".csv";
    ASSERT_EQ(RunSim(sweep + " --csv " + csv).status, 0);
    std::ifstream in(csv);
    const std::vector<std::string> rows = Lines(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              "parameter,value,seed,runs,reached,percent_reached,median,lower_quartile,upper_quartile,"
              "mean_final_fitness");
    for (size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(rows[k + 1].starts_with("mutation," + std::string(values[k]) + "," + seeds[k] + ",30,"))
            << rows[k + 1];
    std::remove(csv.c_str());
}

} // namespace
} // namespace vorlan::sim
