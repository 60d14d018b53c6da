#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/ReferenceBreeder.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimPlot.h"
#include "tools/sim/Simulator.h"

namespace vorlan::sim {
namespace {

using SimTest = vorlan::testing::EngineTest;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Command {
    int status;
    std::string out;
    std::string err;
};

// Runs the built simulator as a user would, from a shell.
Command RunSim(const std::string& args) {
    // One file per test process: ctest runs the tests of this file side by side.
    const std::string errFile = ::testing::TempDir() + "sim_err_" + std::to_string(getpid()) + ".txt";
    const std::string cmd = std::string(VORLAN_SIM_PATH) + " " + args + " 2>" + errFile;
    Command c{};
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        c.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* f = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0)
            c.err.append(buffer.data(), n);
        fclose(f);
    }
    return c;
}

TEST_F(SimTest, RunsMatchTheReferenceBreeder) {
    struct Params {
        int mutation, offspring, maxGen;
    };
    const Params params[] = {{5, 100, 100}, {1, 50, 300}, {3, 7, 60},
                             {30, 20, 40},  {51, 10, 15}, {100, 1, 10}};
    for (const Params& p : params)
        for (bool step : {false, true})
            for (uint32_t seed : {0u, 1u, 2u, 1234567u, 4294967295u}) {
                SimOptions o;
                o.mutation = std::to_string(p.mutation);
                o.offspring = std::to_string(p.offspring);
                o.maxGenerations = std::to_string(p.maxGen);
                o.seed = seed;
                o.step = step;
                std::ostringstream out;
                SimulateRun(o, out);
                EXPECT_EQ(Lines(out.str()),
                          reference::SimulatedRun(seed, p.mutation, p.offspring, p.maxGen, step))
                    << "seed " << seed << " mutation " << p.mutation << " offspring " << p.offspring
                    << (step ? " step" : "");
            }
}

TEST_F(SimTest, LongRunsAtEveryPercentageMatchTheReferenceWithAndWithoutStep) {
    for (int percent = 1; percent <= 100; ++percent)
        for (bool step : {false, true})
            for (uint32_t seed : {3u, 2718281828u}) {
                SimOptions o;
                o.mutation = std::to_string(percent);
                o.offspring = "20";
                o.maxGenerations = "60";
                o.seed = seed;
                o.step = step;
                std::ostringstream out;
                SimulateRun(o, out);
                ASSERT_EQ(Lines(out.str()), reference::SimulatedRun(seed, percent, 20, 60, step))
                    << "seed " << seed << " mutation " << percent << (step ? " step" : "");
            }
}

TEST_F(SimTest, ParameterTextsAreReadLikeTheBoxes) {
    SimOptions o;
    o.mutation = "150"; // clamped to 100
    o.offspring = "$A"; // 10
    o.maxGenerations = "";
    o.seed = 9u;
    std::ostringstream out;
    SimulateRun(o, out);
    EXPECT_EQ(Lines(out.str()), reference::SimulatedRun(9, 100, 10, 100, false));
}

TEST_F(SimTest, TheBuiltProgramPrintsAFullRun) {
    const Command c = RunSim("--seed 1");
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_EQ(Lines(c.out), reference::SimulatedRun(1, 5, 100, 100, false));
}

TEST_F(SimTest, ManyRunsGiveOneLineEachAndASummary) {
    const Command c = RunSim("--seed 4294967295 --runs 3 --max-generations 40");
    ASSERT_EQ(c.status, 0) << c.err;
    const auto lines = Lines(c.out);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<int> generations;
    int reached = 0;
    for (int i = 0; i < 3; ++i) {
        // Run i uses seed N + i - 1, wrapping past 2^32.
        const auto want = reference::SimulatedRun(static_cast<uint32_t>(4294967295u + i), 5, 100, 40, false);
        const bool target = want.back().starts_with("result: target");
        const int g = static_cast<int>(want.size()) - 2;
        generations.push_back(g);
        reached += target;
        EXPECT_EQ(lines[i], "run " + std::to_string(i + 1) + ": " + std::to_string(g) + " generations, " +
                                (target ? "target reached" : "limit reached"));
    }
    EXPECT_TRUE(lines[3].starts_with("summary: " + std::to_string(reached) + " of 3 runs reached the target"))
        << lines[3];
    std::sort(generations.begin(), generations.end());
    EXPECT_NE(lines[3].find("median " + std::to_string(generations[1])), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("min " + std::to_string(generations[0])), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("max " + std::to_string(generations[2])), std::string::npos) << lines[3];
}

std::string ReadFile(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        std::array<char, 4096> buffer{};
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0)
            text.append(buffer.data(), n);
        fclose(f);
    }
    return text;
}

TEST_F(SimTest, AnyNumberOfJobsGivesTheSameOutput) {
    const std::string runs = "--seed 11 --runs 60 --mutation 4 --offspring 30 --max-generations 150";
    const Command one = RunSim(runs + " --jobs 1");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(Lines(one.out).size(), 61u);
    for (const char* jobs : {" --jobs 2", " --jobs 8", ""}) {
        const Command many = RunSim(runs + jobs);
        EXPECT_EQ(many.status, 0) << many.err;
        EXPECT_EQ(many.out, one.out) << jobs;
    }
    // The runs themselves are those of a sequential simulation.
    const auto lines = Lines(one.out);
    for (int i : {0, 29, 59}) {
        const auto want = reference::SimulatedRun(11u + static_cast<uint32_t>(i), 4, 30, 150, false);
        EXPECT_EQ(lines[i], "run " + std::to_string(i + 1) + ": " + std::to_string(want.size() - 2) +
                                " generations, " +
                                (want.back().starts_with("result: target") ? "target reached" : "limit reached"));
    }
}

TEST_F(SimTest, TheCsvFileHasOneRowPerRunLine) {
    const std::string csv = ::testing::TempDir() + "sim_runs_" + std::to_string(getpid()) + ".csv";
    const Command c = RunSim("--seed 4294967294 --runs 25 --max-generations 80 --csv " + csv);
    ASSERT_EQ(c.status, 0) << c.err;
    const auto runLines = Lines(c.out);
    const auto rows = Lines(ReadFile(csv));
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0], "run,seed,generations,reached,final_fitness");
    for (int i = 1; i <= 25; ++i) {
        int run = 0, generations = 0, reached = 0, fitness = 0;
        unsigned long long seed = 0;
        ASSERT_EQ(std::sscanf(rows[i].c_str(), "%d,%llu,%d,%d,%d", &run, &seed, &generations, &reached, &fitness), 5)
            << rows[i];
        EXPECT_EQ(run, i);
        EXPECT_EQ(seed, (4294967294ull + static_cast<unsigned>(i - 1)) % 4294967296ull); // wraps past 2^32
        EXPECT_EQ(runLines[i - 1], "run " + std::to_string(i) + ": " + std::to_string(generations) +
                                       " generations, " + (reached ? "target reached" : "limit reached"));
        EXPECT_EQ(fitness == 28, reached == 1) << rows[i];
    }
}

TEST_F(SimTest, ThePlotIsAPngPictureOfTheExpectedSize) {
    const std::string png = ::testing::TempDir() + "sim_runs_" + std::to_string(getpid()) + ".png";
    std::remove(png.c_str());
    const Command c = RunSim("--seed 2 --runs 40 --max-generations 120 --jobs 2 --plot " + png);
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.err, "");
    const std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    auto number = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    EXPECT_EQ(number(16), static_cast<uint32_t>(PlotWidth));
    EXPECT_EQ(number(20), static_cast<uint32_t>(PlotHeight));
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");

    // An output that cannot be written is refused before the first run, not after the last.
    for (const char* output : {"--plot /nonexistent-folder/runs.png", "--csv /nonexistent-folder/runs.csv"}) {
        const Command bad = RunSim(std::string("--seed 2 --runs 3 ") + output);
        EXPECT_EQ(bad.status, 2) << output;
        EXPECT_TRUE(bad.err.starts_with("vorlan-sim: cannot write /nonexistent-folder/runs.")) << bad.err;
        EXPECT_EQ(bad.out, "") << "nothing run";
    }
}

TEST_F(SimTest, BadInputExitsWithStatusTwo) {
    struct Case {
        const char* args;
        const char* err; // the start of standard error
    };
    const Case cases[] = {
        {"--offspring abc", "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--max-generations '10 '", "vorlan-sim: ''10 '' is not a valid integer value.\n"},
        {"--mutation 5 --max-generations abc --offspring xyz", "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--runs 3 --mutation abc", "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--runs 3 --sweep offspring=1:3 --mutation abc", "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--seed 4294967296", "vorlan-sim: --seed"},
        {"--seed -1", "vorlan-sim: --seed"},
        {"--seed", "vorlan-sim: --seed"},
        {"--runs 0", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 10000001", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 2147483648", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 99999999999", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 5 --sweep mutation=10:5", "vorlan-sim: --sweep mutation: the range 10:5 is reversed"},
        {"--runs 5 --sweep mutation=5:", "vorlan-sim: --sweep mutation: FROM and TO must be whole numbers"},
        {"--runs 5 --sweep mutation=5", "vorlan-sim: --sweep mutation needs a range"},
        {"--runs 5 --sweep mutation=1:10:0", "vorlan-sim: --sweep mutation: the step must be"},
        {"--runs 5 --sweep offspring=1:64:x1", "vorlan-sim: --sweep offspring: the step must be"},
        {"--runs 5 --sweep mutation=0:10", "vorlan-sim: --sweep mutation: the range must lie within 1 to 100"},
        {"--runs 5 --sweep mutation=90:101", "vorlan-sim: --sweep mutation: the range must lie within 1 to 100"},
        {"--runs 5 --sweep offspring=1:3000000000", "vorlan-sim: --sweep offspring: the range must lie within"},
        {"--runs 5 --sweep speed=1:2", "vorlan-sim: --sweep takes mutation=FROM:TO[:STEP]"},
        {"--runs 5 --sweep", "vorlan-sim: --sweep needs"},
        {"--sweep mutation=1:5", "vorlan-sim: --jobs, --sweep, --csv and --plot go with --runs"},
        {"--runs 5 --step --sweep mutation=1:5", "vorlan-sim: --sweep breeds as Run does, not with --step"},
        {"--runs 1000000 --sweep offspring=1:11", "vorlan-sim: --sweep with --runs 1000000 asks for 11 values"},
        {"--bogus", "vorlan-sim: unknown option"},
        {"--mutation", "vorlan-sim: --mutation needs a value"},
        {"--runs 2 --jobs 0", "vorlan-sim: --jobs"},
        {"--runs 2 --jobs many", "vorlan-sim: --jobs"},
        {"--runs 2 --jobs 1025", "vorlan-sim: --jobs"},
        {"--runs 2 --csv", "vorlan-sim: --csv needs a file name"},
        {"--plot runs.png", "vorlan-sim: --jobs, --sweep, --csv and --plot go with --runs"},
        {"--jobs 2", "vorlan-sim: --jobs, --sweep, --csv and --plot go with --runs"},
    };
    for (const Case& c : cases) {
        const Command r = RunSim(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.err.starts_with(c.err)) << c.args << " printed: " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(SimTest, HelpDescribesTheOptions) {
    const Command c = RunSim("--help");
    EXPECT_EQ(c.status, 0);
    for (const char* option :
         {"--mutation", "--offspring", "--max-generations", "--seed", "--step", "--runs", "--sweep", "--jobs", "--csv",
          "--plot"})
        EXPECT_NE(c.out.find(option), std::string::npos) << option;
}

} // namespace
} // namespace vorlan::sim
