#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/ReferenceBreeder.h"
#include "tools/sim/SimOptions.h"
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
    const std::string errFile = ::testing::TempDir() + "sim_err.txt";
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

TEST_F(SimTest, BadInputExitsWithStatusTwo) {
    struct Case {
        const char* args;
        const char* err; // the start of standard error
    };
    const Case cases[] = {
        {"--offspring abc", "''abc'' is not a valid integer value.\n"},
        {"--max-generations '10 '", "''10 '' is not a valid integer value.\n"},
        {"--mutation 5 --max-generations abc --offspring xyz", "''abc'' is not a valid integer value.\n"},
        {"--seed 4294967296", "vorlan-sim: --seed"},
        {"--seed -1", "vorlan-sim: --seed"},
        {"--seed", "vorlan-sim: --seed"},
        {"--runs 0", "vorlan-sim: --runs"},
        {"--bogus", "vorlan-sim: unknown option"},
        {"--mutation", "vorlan-sim: --mutation needs a value"},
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
         {"--mutation", "--offspring", "--max-generations", "--seed", "--step", "--runs"})
        EXPECT_NE(c.out.find(option), std::string::npos) << option;
}

} // namespace
} // namespace vorlan::sim
