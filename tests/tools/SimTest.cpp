/*
 * Tests the vorlan simulator in two ways: in process, through ParseSimOptions, SimulateRun,
 * FitnessByGeneration and ExperimentRunner, and as the built program run from a shell by RunSim,
 * which captures its exit status, standard output and standard error. Most expectations come from
 * reference::SimulatedRun or reference::Breed, or from the summary rules rebuilt by
 * ExpectedFigure, so a change in the breeder shows up as a line-by-line difference. Other checks
 * compare against files in the golden directory, read back CSV and PNG outputs, or run the program
 * under bash limits on file size and address space. Temporary files carry the process id, so test
 * processes running side by side do not share them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "experiments/ExperimentPlot.h"
#include "experiments/ExperimentRunner.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ReferenceBreeder.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

namespace vorlan::sim {
namespace {

using SimTest = vorlan::testing::EngineTest;

// Splits text on newlines with getline, so a trailing newline gives no empty last element:
// "a\nb\n" gives {"a", "b"}, "a\nb" gives the same, and "" gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One finished run of the program: status is its exit code, or -1 when it did not exit normally;
// out is everything it wrote to standard output, and err is standard error as read back from the
// file it was sent to.
struct Command {
    int status;
    std::string out;
    std::string err;
};

// Runs the built simulator as a user would, from a shell.
Command RunSim(const std::string& args) {
    // One file per test process: ctest runs the tests of this file side by side.
    const std::string errFile = ::testing::TempDir() + "sim_err_" + std::to_string(getpid()) + ".txt";
    // The arguments are pasted into a shell command as they stand, so the shell handles their
    // quotes and $(...) substitutions; standard error goes to a file because popen captures
    // standard output only.
    const std::string cmd = std::string(VORLAN_SIM_PATH) + " " + args + " 2>" + errFile;
    Command c{};
    // The loop reads until end of file, which comes only once the program has closed its standard
    // output, so out holds the whole output before pclose runs.
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        c.out.append(buffer.data(), n);
    // pclose waits for the shell and returns its wait status, which has to be decoded with the
    // wait macros rather than used as an exit code.
    const int raw = pclose(pipe);
    // A program ended by a signal does not count as exited, so it is reported as -1, a value no
    // exit code takes.
    c.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after pclose has returned, when the program has finished writing; "2>" truncates
    // the file for each command, so what is read belongs to this run alone. If the file cannot be
    // opened, err stays empty.
    if (FILE* f = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0)
            c.err.append(buffer.data(), n);
        fclose(f);
    }
    return c;
}

// Runs the simulator in process for each parameter triple, with and without step, for five seeds
// including 0 and 4294967295: 6 x 2 x 5 = 60 runs, each compared with the reference breeder line
// by line.
TEST_F(SimTest, RunsMatchTheReferenceBreeder) {
    struct Params {
        int mutation, offspring, maxGen;
    };
    // The triples reach the edges: a rate of 100 %, an odd rate of 51 %, a single offspring and
    // long and short limits.
    const Params params[] = {{5, 100, 100}, {1, 50, 300}, {3, 7, 60},
                             {30, 20, 40},  {51, 10, 15}, {100, 1, 10}};
    for (const Params& p : params)
        for (bool step : {false, true})
            for (uint32_t seed : {0u, 1u, 2u, 1234567u, 4294967295u}) {
                // The three breeding parameters are given as texts, as a user types them; only the
                // seed is a number.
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

// Every rate from 1 to 100, with and without step, for two seeds: 400 runs. ASSERT stops at the
// first difference instead of reporting hundreds more.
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

// The expected run is the reference breeder's with mutation 100, offspring 10 and 100 generations,
// which pins down how each odd text is read.
TEST_F(SimTest, ParameterTextsAreReadLikeTheBoxes) {
    SimOptions o;
    o.mutation = "150"; // clamped to 100
    o.offspring = "$A"; // 10
    // An empty text reads as the limit of 100 generations, as the reference arguments below show.
    o.maxGenerations = "";
    o.seed = 9u;
    std::ostringstream out;
    SimulateRun(o, out);
    EXPECT_EQ(Lines(out.str()), reference::SimulatedRun(9, 100, 10, 100, false));
}

// With only --seed given, the program breeds with mutation 5, offspring 100 and a limit of 100
// generations, which are the reference arguments it is compared with, and prints nothing on
// standard error.
TEST_F(SimTest, TheBuiltProgramPrintsAFullRun) {
    const Command c = RunSim("--seed 1");
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_EQ(Lines(c.out), reference::SimulatedRun(1, 5, 100, 100, false));
}

TEST_F(SimTest, TheBuiltProgramBreedsAsStepWithStep) {
    // Few children and a high rate, so a run listed child by child differs from a quiet one.
    const Command c = RunSim("--seed 7 --mutation 20 --offspring 5 --max-generations 12 --step");
    // The status message carries standard error, so a refused option shows its reason in the
    // failure.
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(Lines(c.out), reference::SimulatedRun(7, 20, 5, 12, true));
    // Checks that --step changes the output at all; without it, a program that ignored --step
    // could still match if both reference runs were equal.
    EXPECT_NE(Lines(c.out), reference::SimulatedRun(7, 20, 5, 12, false));
}

// ParseSimOptions gets the arguments as a vector, with no shell between, so texts with spaces or
// empty texts reach it exactly as written.
TEST_F(SimTest, TheCommandLineSetsEachOption) {
    struct Case {
        std::vector<std::string> args;
        SimOptions want;
    };
    // Builds options from the defaults and applies one lambda, so each case names only the fields
    // it expects to differ from a default SimOptions.
    const auto with = [](auto set) {
        SimOptions o;
        set(o);
        return o;
    };
    // The first case, no arguments at all, must give exactly the default options.
    const Case cases[] = {
        {{}, SimOptions{}},
        {{"--step"}, with([](SimOptions& o) { o.step = true; })},
        {{"--help"}, with([](SimOptions& o) { o.help = true; })},
        {{"--mutation", " 7", "--offspring", "$1F", "--max-generations", ""}, with([](SimOptions& o) {
             o.mutation = " 7"; // the texts are read later, as the boxes read them
             o.offspring = "$1F";
             o.maxGenerations = "";
         })},
        {{"--seed", "0"}, with([](SimOptions& o) { o.seed = 0u; })},
        {{"--seed", "4294967295", "--step"}, with([](SimOptions& o) {
             o.seed = 4294967295u;
             o.step = true;
         })},
        {{"--runs", "3", "--jobs", "1024", "--csv", "a.csv", "--plot", "b.png"}, with([](SimOptions& o) {
             o.runs = 3;
             o.jobs = 1024;
             o.csvPath = "a.csv";
             o.plotPath = "b.png";
         })},
        {{"--runs", "10000000", "--jobs", "1"}, with([](SimOptions& o) {
             o.runs = 10000000; // the largest count taken
             o.jobs = 1;
         })},
        {{"--seed", "1", "--seed", "2"}, with([](SimOptions& o) { o.seed = 2u; })}, // the last one counts
    };
    // The arguments are printed in brackets so that empty and padded ones show in a failure:
    // {"--max-generations", ""} prints "[--max-generations] [] ".
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += "[" + a + "] ";
        const ParsedOptions parsed = ParseSimOptions(c.args);
        // options is empty when parsing fails, and error then says why.
        ASSERT_TRUE(parsed.options) << line << parsed.error;
        const SimOptions& o = *parsed.options;
        EXPECT_EQ(o.mutation, c.want.mutation) << line;
        EXPECT_EQ(o.offspring, c.want.offspring) << line;
        EXPECT_EQ(o.maxGenerations, c.want.maxGenerations) << line;
        EXPECT_EQ(o.seed, c.want.seed) << line;
        EXPECT_EQ(o.step, c.want.step) << line;
        EXPECT_EQ(o.runs, c.want.runs) << line;
        EXPECT_EQ(o.jobs, c.want.jobs) << line;
        EXPECT_EQ(o.csvPath, c.want.csvPath) << line;
        EXPECT_EQ(o.plotPath, c.want.plotPath) << line;
        EXPECT_EQ(o.help, c.want.help) << line;
    }
}

// Three runs give three run lines, then the summary and the letters-lost line: five lines in all.
TEST_F(SimTest, ManyRunsGiveOneLineEachAndASummary) {
    const Command c = RunSim("--seed 4294967295 --runs 3 --max-generations 40");
    ASSERT_EQ(c.status, 0) << c.err;
    const auto lines = Lines(c.out);
    ASSERT_EQ(lines.size(), 5u);
    std::vector<int> generations;
    int reached = 0;
    for (int i = 0; i < 3; ++i) {
        // Run i uses seed N + i - 1, wrapping past 2^32.
        const auto want = reference::SimulatedRun(static_cast<uint32_t>(4294967295u + i), 5, 100, 40, false);
        const bool target = want.back().starts_with("result: target");
        // A reference run prints a start line, one line per generation and a result line, so 42
        // lines mean 40 generations.
        const int g = static_cast<int>(want.size()) - 2;
        generations.push_back(g);
        reached += target;
        EXPECT_EQ(lines[i], "run " + std::to_string(i + 1) + ": " + std::to_string(g) + " generations, " +
                                (target ? "target reached" : "limit reached"));
    }
    // The count of runs that reached the target is worked out from the three reference runs, not
    // assumed.
    EXPECT_TRUE(lines[3].starts_with("summary: " + std::to_string(reached) + " of 3 runs reached the target"))
        << lines[3];
    EXPECT_TRUE(lines[4].starts_with("letters lost: ")) << lines[4];
}

// A figure of a batch's generations by the rule the summary states: runs stopped at the limit rank
// after every run that arrived and count as more than the limit; the mean of two middle runs of
// which one stopped is only a bound.
std::string ExpectedFigure(const std::vector<int>& arrived, int limit, int begin, int end) {
    // arrived is sorted ascending and the stopped runs rank after it, so any rank past its end is
    // a stopped run and has no count of its own: with 7 arrived, rank 7 gives nullopt.
    auto at = [&](int rank) {
        return rank < std::ssize(arrived) ? std::optional<int>(arrived[rank]) : std::nullopt;
    };
    // Streams the number with the stream's default format, so 79.5 prints as "79.5" and a limit of
    // 100 as "100", with "> " before it when it is only a bound.
    auto text = [&](double v, bool more) {
        std::ostringstream out;
        out << (more ? "> " : "") << v;
        return out.str();
    };
    // half is the middle rank of [begin, end). An odd span has one middle run; an even span takes
    // the mean of ranks half - 1 and half.
    const int half = begin + (end - begin) / 2;
    if ((end - begin) % 2)
        return at(half) ? text(*at(half), false) : text(limit, true);
    const auto a = at(half - 1), b = at(half);
    // A stopped run enters the mean as the limit and marks the result as a bound: ranks 3 and 4 of
    // 8, both arrived at 72 and 87, give "79.5"; if rank 4 had stopped at a limit of 100 it would
    // give "> 86".
    return text(((a ? *a : limit) + (b ? *b : limit)) / 2.0, !a || !b);
}

// For each batch the summary is rebuilt from the program's own run lines, so the check covers how
// the summary is worked out rather than what the runs bred.
TEST_F(SimTest, TheSummaryIsWorkedOutFromTheRunLines) {
    struct Batch {
        const char* args;
        int limit;
    };
    const Batch batches[] = {
        {"--seed 2 --runs 8 --max-generations 100", 100}, // an even count: the median falls between two runs
        {"--seed 9 --runs 3 --max-generations 80", 80},
        {"--seed 20 --runs 6 --max-generations 50", 50},                // none reach the target
        {"--seed 5 --runs 7 --mutation 13 --max-generations 300", 300}, // most stop at the limit
    };
    for (const Batch& batch : batches) {
        const Command c = RunSim(batch.args);
        ASSERT_EQ(c.status, 0) << c.err;
        // The run lines, the summary, then the letters lost.
        const auto lines = Lines(c.out);
        ASSERT_GE(lines.size(), 3u) << batch.args;
        std::vector<int> arrived;
        int stopped = 0;
        // The last two lines are the summary and the letters lost, so only the lines before them
        // are read as runs.
        for (size_t i = 0; i + 2 < lines.size(); ++i) {
            int run = 0, g = 0;
            // The outcome word is "target" or "limit", the first word after the comma; %15s leaves
            // room in the 16 bytes for the terminating zero.
            char outcome[16] = {};
            ASSERT_EQ(std::sscanf(lines[i].c_str(), "run %d: %d generations, %15s", &run, &g, outcome), 3)
                << lines[i];
            if (std::string(outcome) == "target")
                arrived.push_back(g);
            else
                ++stopped;
        }
        const int reached = static_cast<int>(arrived.size());
        const int n = reached + stopped;
        // Sorting puts arrived in the ascending rank order that ExpectedFigure relies on.
        std::sort(arrived.begin(), arrived.end());
        double sum = 0;
        for (int g : arrived)
            sum += g;
        std::ostringstream want;
        want << "summary: " << reached << " of " << n << " runs reached the target ("
             << std::round(10000.0 * reached / n) / 100 << "%)";
        if (stopped)
            want << ", " << stopped << " stopped at the limit of " << batch.limit;
        want << "; generations ";
        // A mean over all runs is printed only when no run stopped, because a stopped run has no
        // true generation count to add.
        if (!stopped)
            want << "mean " << std::round(100 * sum / n) / 100 << ", ";
        // The quartiles cover the lower and upper halves, [0, n / 2) and [n - n / 2, n); with n =
        // 3 they are ranks 0 and 2, and the middle run belongs to neither.
        want << "median " << ExpectedFigure(arrived, batch.limit, 0, n) << " (quartiles "
             << ExpectedFigure(arrived, batch.limit, 0, n / 2) << " to "
             << ExpectedFigure(arrived, batch.limit, n - n / 2, n) << "), min "
             << ExpectedFigure(arrived, batch.limit, 0, 1) << ", max "
             << ExpectedFigure(arrived, batch.limit, n - 1, n);
        // The mean of the arrived runs alone is printed only when some arrived and some stopped;
        // with none stopped it would repeat the overall mean, and with none arrived there is
        // nothing to average.
        if (stopped && reached)
            want << "; mean of the " << reached << " that arrived " << std::round(100 * sum / reached) / 100;
        // The summary is the second line from the end, just before the letters lost.
        EXPECT_EQ(lines[lines.size() - 2], want.str()) << batch.args;
    }
    // The first batch, worked out by hand from its run lines: 7 of 8 reach the target, its middle
    // runs bred 72 and 87 generations, and the one that stopped ranks last.
    const Command first = RunSim(batches[0].args);
    // These figures are checked as fixed text as well, so the test does not rely only on
    // ExpectedFigure agreeing with the program.
    EXPECT_NE(first.out.find("7 of 8 runs reached the target (87.5%), 1 stopped at the limit of 100;"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("median 79.5 ("), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("max > 100;"), std::string::npos) << first.out;
    // None arrived: every figure is a bound, and there is no mean.
    const Command none = RunSim(batches[2].args);
    // Six run lines come first, so the summary is at index 6; at() throws if there are fewer
    // lines.
    EXPECT_EQ(
        Lines(none.out).at(6),
        "summary: 0 of 6 runs reached the target (0%), 6 stopped at the limit of 50; generations median "
        "> 50 (quartiles > 50 to > 50), min > 50, max > 50");
}

// Reads the whole file in binary mode; a file that is missing or cannot be opened gives an empty
// string, which then fails whatever comparison follows.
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

// Sixty runs, then the summary and the letters-lost line: 62 lines.
TEST_F(SimTest, AnyNumberOfJobsGivesTheSameOutput) {
    const std::string runs = "--seed 11 --runs 60 --mutation 4 --offspring 30 --max-generations 150";
    const Command one = RunSim(runs + " --jobs 1");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(Lines(one.out).size(), 62u);
    // The empty string leaves the job count to the program's default; in every case the output
    // must equal the one-job output byte for byte, whatever order the threads finish in.
    for (const char* jobs : {" --jobs 2", " --jobs 8", ""}) {
        const Command many = RunSim(runs + jobs);
        EXPECT_EQ(many.status, 0) << many.err;
        EXPECT_EQ(many.out, one.out) << jobs;
    }
    // The runs themselves are those of a sequential simulation.
    const auto lines = Lines(one.out);
    for (int i = 0; i < 60; ++i) {
        // Run i + 1 uses seed 11 + i, so each run line must match the reference run for that seed.
        const auto want = reference::SimulatedRun(11u + static_cast<uint32_t>(i), 4, 30, 150, false);
        EXPECT_EQ(lines[i],
                  "run " + std::to_string(i + 1) + ": " + std::to_string(want.size() - 2) + " generations, " +
                      (want.back().starts_with("result: target") ? "target reached" : "limit reached"));
    }
}

// The numeric columns of a run row in file order, up to the letters lost; the selection and target
// columns are checked by ParseCsvRow.
struct CsvRow {
    int run;
    uint32_t seed;
    int generations, reached, fitness;
    int64_t lettersLost;
};

// A row read strictly: each number plain digits, the seed one a user can give to --seed, and the
// series and target a run of the fixed phrase was bred with.
std::optional<CsvRow> ParseCsvNumbers(const std::string& line) {
    CsvRow row{};
    const char* at = line.data();
    const char* const end = line.data() + line.size();
    // Parses one field into the type of value, so a seed above 4294967295 fails as out of range. A
    // field is accepted only if at least one digit was read, it does not start with '-', and a
    // comma or the end follows; then at moves past that comma, so "3,17" leaves at on "17".
    auto field = [&](auto& value) {
        const auto [next, ec] = std::from_chars(at, end, value);
        const bool ok = ec == std::errc() && next != at && *at != '-' && (next == end || *next == ',');
        at = next == end ? end : next + 1;
        return ok;
    };
    // at == end makes a seventh number or any trailing text fail the row, and the && chain stops
    // at the first bad field.
    if (field(row.run) && field(row.seed) && field(row.generations) && field(row.reached) &&
        field(row.fitness) && field(row.lettersLost) && at == end)
        return row;
    return std::nullopt;
}

// Only a row that ends with the cumulative selection and the fixed phrase is accepted; the numbers
// before that tail are then parsed strictly.
std::optional<CsvRow> ParseCsvRow(const std::string& line) {
    const std::string tail = ",cumulative,METHINKS IT IS LIKE A VORLAN";
    if (!line.ends_with(tail))
        return std::nullopt;
    return ParseCsvNumbers(line.substr(0, line.size() - tail.size()));
}

// Twenty-five runs give a header and 25 rows: 26 lines.
TEST_F(SimTest, TheCsvFileHasOneRowPerRunLine) {
    const std::string csv = ::testing::TempDir() + "sim_runs_" + std::to_string(getpid()) + ".csv";
    const Command c = RunSim("--seed 4294967294 --runs 25 --max-generations 80 --csv " + csv);
    ASSERT_EQ(c.status, 0) << c.err;
    const auto runLines = Lines(c.out);
    const auto rows = Lines(ReadFile(csv));
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0], "run,seed,generations,reached,final_fitness,letters_lost,selection,target");
    for (int i = 1; i <= 25; ++i) {
        const auto row = ParseCsvRow(rows[i]);
        ASSERT_TRUE(row) << rows[i];
        const auto [run, seed, generations, reached, fitness, lost] = *row;
        EXPECT_EQ(run, i);
        // Seeds go up by one per run and wrap: run 1 has 4294967294, run 2 has 4294967295, run 3
        // has 0.
        EXPECT_EQ(seed, (4294967294ull + static_cast<unsigned>(i - 1)) % 4294967296ull); // wraps past 2^32
        EXPECT_EQ(runLines[i - 1], "run " + std::to_string(i) + ": " + std::to_string(generations) +
                                       " generations, " + (reached ? "target reached" : "limit reached"));
        // The fixed phrase has 28 letters and spaces, so a run reached the target exactly when its
        // final fitness is 28.
        EXPECT_EQ(fitness == 28, reached == 1) << rows[i];
    }
}

// Without --seed the seeds come from the clock and cannot be known in advance, so each row is
// checked by breeding its seed again with the reference and the same settings.
TEST_F(SimTest, WithoutASeedTheCsvSeedRepeatsEachRun) {
    const std::string csv = ::testing::TempDir() + "sim_clock_" + std::to_string(getpid()) + ".csv";
    const Command c = RunSim("--runs 4 --mutation 8 --max-generations 40 --csv " + csv);
    ASSERT_EQ(c.status, 0) << c.err;
    const auto rows = Lines(ReadFile(csv));
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 1; i <= 4; ++i) {
        const auto row = ParseCsvRow(rows[i]);
        ASSERT_TRUE(row) << rows[i];
        const auto [run, seed, generations, reached, fitness, lost] = *row;
        // The same run again from its seed, as a user would repeat it.
        const auto again = reference::SimulatedRun(seed, 8, 100, 40, false);
        EXPECT_EQ(again.back(),
                  reached ? "result: target reached after " + std::to_string(generations) + " generations"
                          : "result: generation limit reached after " + std::to_string(generations) +
                                " generations, fitness " + std::to_string(fitness))
            << rows[i];
    }
}

TEST_F(SimTest, TheFitnessSeriesAveragesEveryRunAtEachGeneration) {
    // Three runs of different lengths; a run that has stopped counts with its last fitness.
    const std::vector<std::vector<int8_t>> runs = {{2, 4, 6, 8}, {10}, {3, 5}};
    // Generation by generation: {2, 10, 3}, {4, 10, 5}, {6, 10, 5}, {8, 10, 5}.
    const double mean[] = {5, 19 / 3.0, 7, 23 / 3.0};
    // For generation 1 the squares are 4, 100 and 9, so their mean is 113 / 3; the standard
    // deviation is the square root of that mean minus the squared mean.
    const double squares[] = {113 / 3.0, 141 / 3.0, 161 / 3.0, 189 / 3.0}; // mean of the squares
    // whole gets all three runs directly; firstTwo and last split them so that Merge has to give
    // the same result.
    FitnessByGeneration whole, firstTwo, last;
    for (const auto& run : runs)
        whole.AddRun(run);
    firstTwo.AddRun(runs[0]);
    firstTwo.AddRun(runs[1]);
    last.AddRun(runs[2]);
    FitnessByGeneration merged; // as the threads' traces are joined
    // Merged in the reverse order of the runs, so the check also shows that merging order does not
    // change the figures.
    merged.Merge(last);
    merged.Merge(firstTwo);
    for (const FitnessByGeneration* trace : {&whole, &merged}) {
        // Generations is the length of the longest run, here the four of the first.
        ASSERT_EQ(trace->Generations(), 4);
        for (int g = 1; g <= 4; ++g) {
            // Mean and StandardDeviation take a generation counted from 1 and the number of runs
            // to divide by.
            EXPECT_NEAR(trace->Mean(g, 3), mean[g - 1], 1e-12) << "generation " << g;
            // The tolerance is looser here because the square root of a difference of close
            // numbers loses precision.
            EXPECT_NEAR(trace->StandardDeviation(g, 3), std::sqrt(squares[g - 1] - mean[g - 1] * mean[g - 1]),
                        1e-9)
                << "generation " << g;
        }
    }
    // Adding a run afterwards counts it too.
    whole.AddRun({28});
    // The new run has one generation, so it counts as 28 at every generation, and the run count
    // passed is now 4.
    EXPECT_NEAR(whole.Mean(1, 4), (2 + 10 + 3 + 28) / 4.0, 1e-12);
    EXPECT_NEAR(whole.Mean(4, 4), (8 + 10 + 5 + 28) / 4.0, 1e-12);
}

// ExperimentRunner is used in process here, so its per-run outcomes and its fitness trace can be
// read directly.
TEST_F(SimTest, ABatchTracesTheFitnessOfEachOfItsRuns) {
    // Enough runs that every thread breeds some; some reach the target early and stop.
    const RunParameters parameters{5, 100, 90};
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= 16; ++seed)
        seeds.push_back(seed);
    // Each run's best fitness by generation, from the plain breeder.
    std::vector<std::vector<int>> runs;
    for (uint32_t seed : seeds) {
        const auto lines = reference::SimulatedRun(seed, 5, 100, 90, false);
        std::vector<int> fitness;
        // Skips the start line and the result line, leaving one line per generation.
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            // "   7: PHRASE"; the fitness counts the places that match the target.
            const std::string phrase = lines[i].substr(lines[i].find(": ") + 2);
            const std::string target = "METHINKS IT IS LIKE A VORLAN";
            ASSERT_EQ(phrase.size(), target.size()) << lines[i];
            int matches = 0;
            for (size_t k = 0; k < target.size(); ++k)
                matches += phrase[k] == target[k];
            fitness.push_back(matches);
        }
        runs.push_back(fitness);
    }
    // One thread and four threads must both give each run's outcome and the same averaged trace.
    for (int jobs : {1, 4}) {
        ExperimentPlan plan;
        plan.parameters = parameters;
        plan.runs = 16;
        plan.seed = 1;
        plan.traceFitness = true;
        ExperimentRunner runner(plan, jobs);
        runner.Wait();
        const std::vector<RunOutcome>& outcomes = runner.Outcomes(0);
        const FitnessByGeneration fitness = runner.Fitness();
        ASSERT_EQ(outcomes.size(), seeds.size());
        size_t longest = 0, shortest = SIZE_MAX;
        for (size_t r = 0; r < runs.size(); ++r) {
            // A run's generation count is the length of its fitness series from the reference
            // breeder.
            EXPECT_EQ(outcomes[r].generations, std::ssize(runs[r])) << "run " << r + 1;
            EXPECT_EQ(outcomes[r].fitness, runs[r].back()) << "run " << r + 1;
            longest = std::max(longest, runs[r].size());
            shortest = std::min(shortest, runs[r].size());
        }
        // Without runs of different lengths, the padding with a run's last fitness would go
        // untested.
        ASSERT_LT(shortest, longest) << "no run stopped early";
        // The trace runs as long as the longest run.
        ASSERT_EQ(fitness.Generations(), static_cast<int32_t>(longest));
        for (size_t g = 0; g < longest; ++g) {
            double sum = 0;
            for (const auto& run : runs)
                sum += run[std::min(g, run.size() - 1)];
            EXPECT_NEAR(fitness.Mean(static_cast<int32_t>(g + 1), 16), sum / 16, 1e-12)
                << "generation " << g + 1 << " on " << jobs << " threads";
        }
    }
}

TEST_F(SimTest, ThePlotIsAPngPictureOfTheExpectedSize) {
    const std::string png = ::testing::TempDir() + "sim_runs_" + std::to_string(getpid()) + ".png";
    // Removes any picture left from an earlier run, so a stale file cannot pass the checks.
    std::remove(png.c_str());
    const Command c = RunSim("--seed 2 --runs 40 --max-generations 120 --jobs 2 --plot " + png);
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(c.err, "");
    const std::string bytes = ReadFile(png);
    // A PNG holds the 8-byte signature and then the IHDR chunk of 4 length bytes, 4 type bytes, 13
    // data bytes and a 4-byte CRC: 33 bytes at least.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // Reads a big-endian 32-bit number as PNG stores it: bytes 00 00 03 20 give 800.
    auto number = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    // IHDR data starts at byte 16 with the width, then the height at byte 20.
    EXPECT_EQ(number(16), static_cast<uint32_t>(PlotWidth));
    EXPECT_EQ(number(20), static_cast<uint32_t>(PlotHeight));
    // The file ends with the IEND chunk, whose type stands just before its 4-byte CRC.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");

    // An output that cannot be written is refused before the first run, not after the last.
    for (const char* output : {"--plot /nonexistent-folder/runs.png", "--csv /nonexistent-folder/runs.csv"}) {
        const Command bad = RunSim(std::string("--seed 2 --runs 3 ") + output);
        EXPECT_EQ(bad.status, 2) << output;
        EXPECT_TRUE(bad.err.starts_with("vorlan-sim: cannot write /nonexistent-folder/runs.")) << bad.err;
        EXPECT_EQ(bad.out, "") << "nothing run";
    }
}

// Every case goes through the shell, so its quotes and $(printf ...) produce the exact bytes the
// program gets, such as a tab or a lone 0xFF byte.
TEST_F(SimTest, BadInputExitsWithStatusTwo) {
    struct Case {
        std::string args;
        const char* err; // the start of standard error
    };
    const Case cases[] = {
        {"--offspring abc", "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--max-generations '10 '", "vorlan-sim: ''10 '' is not a valid integer value.\n"},
        {"--mutation 5 --max-generations abc --offspring xyz",
         "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--runs 3 --mutation abc", "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--runs 3 --sweep offspring=1:3 --mutation abc",
         "vorlan-sim: ''abc'' is not a valid integer value.\n"},
        {"--seed 4294967296", "vorlan-sim: --seed"},
        {"--seed -1", "vorlan-sim: --seed"},
        {"--seed", "vorlan-sim: --seed"},
        {"--runs 0", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 10000001", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 2147483648", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 99999999999", "vorlan-sim: --runs needs a whole number from 1 to 10000000"},
        {"--runs 5 --sweep mutation=10:5", "vorlan-sim: --sweep mutation: the range 10:5 is reversed"},
        {"--runs 5 --sweep mutation=5:", "vorlan-sim: --sweep mutation: From and To must be whole numbers"},
        {"--runs 5 --sweep mutation=5", "vorlan-sim: --sweep mutation needs a range"},
        {"--runs 5 --sweep mutation=1:10:0", "vorlan-sim: --sweep mutation: the step must be"},
        {"--runs 5 --sweep offspring=1:64:x1", "vorlan-sim: --sweep offspring: the step must be"},
        {"--runs 5 --sweep mutation=0:10",
         "vorlan-sim: --sweep mutation: the range must lie within 1 to 100"},
        {"--runs 5 --sweep mutation=90:101",
         "vorlan-sim: --sweep mutation: the range must lie within 1 to 100"},
        {"--runs 5 --sweep offspring=1:3000000000",
         "vorlan-sim: --sweep offspring: the range must lie within"},
        {"--runs 5 --sweep speed=1:2", "vorlan-sim: --sweep takes mutation=FROM:TO[:STEP]"},
        {"--runs 5 --sweep length=0:4", "vorlan-sim: --sweep length: the range must lie within 1 to 28, the "
                                        "target's length"},
        {"--runs 5 --sweep length=1:8 --sweep length=2:", "vorlan-sim: --sweep length: From and To must be"},
        {"--runs 5 --sweep length=1:29", "vorlan-sim: --sweep length: the range must lie within 1 to 28, the "
                                         "target's length"},
        {"--runs 5 --target 'to be' --sweep length=2:6",
         "vorlan-sim: --sweep length: the range must lie within 1 to 5, the target's length"},
        {"--runs 5 --sweep length=2:6 --target 'to be'",
         "vorlan-sim: --sweep length: the range must lie within 1 to 5, the target's length"},
        {"--target 'TO BE!'", "vorlan-sim: --target: '!' at position 6 is not a letter or a space"},
        {"--target 'na\u00efve'",
         "vorlan-sim: --target: '\u00ef' (U+00EF) at position 3 is not a letter or a space"},
        {"--target \"$(printf 'a\\tb')\"",
         "vorlan-sim: --target: U+0009 at position 2 is not a letter or a space"},
        {"--target \"$(printf 'ab\\377')\"",
         "vorlan-sim: --target: the byte 0xFF at position 3 is not UTF-8 text"},
        {"--target ''", "vorlan-sim: --target: the target is empty"},
        {"--target", "vorlan-sim: --target needs a phrase"},
        {"--target " + std::string(101, 'a'),
         "vorlan-sim: --target: the target has 101 letters and spaces, more than 100"},
        {"--compare-single-step",
         "vorlan-sim: --jobs, --sweep, --compare-single-step, --csv and --plot go with --runs"},
        {"--runs 2 --step --compare-single-step",
         "vorlan-sim: --compare-single-step breeds as Run does, not with --step"},
        {"--runs 5000001 --compare-single-step",
         "vorlan-sim: --compare-single-step with --runs 5000001 asks for 10000002 runs"},
        {"--runs 500000 --sweep offspring=1:11 --compare-single-step",
         "vorlan-sim: --sweep with --runs 500000 asks for 11 values of 500000 runs in each of two "
         "selections"},
        {"--runs 5 --sweep", "vorlan-sim: --sweep needs"},
        {"--sweep mutation=1:5",
         "vorlan-sim: --jobs, --sweep, --compare-single-step, --csv and --plot go with --runs"},
        {"--runs 5 --step --sweep mutation=1:5", "vorlan-sim: --sweep breeds as Run does, not with --step"},
        {"--runs 1000000 --sweep offspring=1:11",
         "vorlan-sim: --sweep with --runs 1000000 asks for 11 values"},
        {"--runs 1 --sweep offspring=1:10000000",
         "vorlan-sim: --sweep offspring: the range has 10000000 values, more than 1000"},
        {"--runs 1 --sweep mutation=1:100:1 --max-generations 5 --sweep offspring=1:1001",
         "vorlan-sim: --sweep offspring: the range has 1001 values, more than 1000"},
        {"--bogus", "vorlan-sim: unknown option"},
        {"--mutation", "vorlan-sim: --mutation needs a value"},
        {"--runs 2 --jobs 0", "vorlan-sim: --jobs"},
        {"--runs 2 --jobs many", "vorlan-sim: --jobs"},
        {"--runs 2 --jobs 1025", "vorlan-sim: --jobs"},
        {"--runs 2 --csv", "vorlan-sim: --csv needs a file name"},
        {"--plot runs.png",
         "vorlan-sim: --jobs, --sweep, --compare-single-step, --csv and --plot go with --runs"},
        {"--jobs 2", "vorlan-sim: --jobs, --sweep, --compare-single-step, --csv and --plot go with --runs"},
    };
    for (const Case& c : cases) {
        const Command r = RunSim(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.err.starts_with(c.err)) << c.args << " printed: " << r.err;
        // Each refusal must be exactly one line on standard error.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// Without --seed a batch draws one seed from the clock and says which, so it can be repeated.
TEST_F(SimTest, AnUnseededBatchPrintsTheSeedThatRepeatsIt) {
    // Once as a batch and once as a sweep, as both must announce a clock seed.
    for (const std::string runs : {"--runs 50 --max-generations 120", "--runs 20 --sweep mutation=4:12:4"}) {
        const Command first = RunSim(runs);
        ASSERT_EQ(first.status, 0) << first.err;
        const auto lines = Lines(first.out);
        ASSERT_GE(lines.size(), 2u);
        unsigned long long seed = 0;
        char tail[64] = {};
        // Reads the seed, then the text after "--seed " up to the closing parenthesis.
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "seed: %llu (from the clock; --seed %63[^)])", &seed, tail),
                  2)
            << lines[0];
        EXPECT_EQ(std::string(tail), std::to_string(seed) + " repeats these runs") << lines[0];
        // The repeat also uses one job, so it checks as well that the clock run did not depend on
        // its thread count.
        const Command again = RunSim(runs + " --jobs 1 --seed " + std::to_string(seed));
        ASSERT_EQ(again.status, 0) << again.err;
        // The same runs and the same summary; a given seed is not announced.
        EXPECT_EQ(again.out, first.out.substr(first.out.find('\n') + 1)) << runs;
    }
}

// A data file or a picture is written whole or not at all: a refused command creates nothing and
// leaves an existing file as it was, and so does a disk that fills up half-way.
TEST_F(SimTest, FilesAreWrittenWholeOrNotAtAll) {
    // A fresh directory per test process, so the listing below sees only what these commands
    // created.
    const std::string dir = ::testing::TempDir() + "sim_files_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string csv = dir + "/runs.csv", png = dir + "/runs.png";
    auto write = [](const std::string& path, const std::string& text) {
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    };
    // ls -A lists hidden names too, so a temporary file left behind would show up in the listing.
    auto entries = [&] {
        std::string names;
        FILE* ls = popen(("ls -A " + dir).c_str(), "r");
        for (int ch; (ch = fgetc(ls)) != EOF;)
            names += static_cast<char>(ch);
        pclose(ls);
        return names;
    };

    // Refused: one output cannot be written, so the other is not even created.
    Command c = RunSim("--seed 1 --runs 3 --csv " + csv + " --plot /nonexistent-folder/runs.png");
    EXPECT_EQ(c.status, 2) << c.err;
    EXPECT_EQ(entries(), "") << "no empty file left behind";
    // Refused with a file there already: it is left as it was.
    write(csv, "the old data\n");
    // Here the CSV exists and only the picture cannot be written; the refusal must leave the CSV
    // untouched.
    c = RunSim("--seed 1 --runs 3 --csv " + csv + " --plot /nonexistent-folder/runs.png");
    EXPECT_EQ(c.status, 2) << c.err;
    // A parameter that cannot be read is also a refusal, and must leave the file as well.
    c = RunSim("--seed 1 --runs 3 --mutation abc --csv " + csv);
    EXPECT_EQ(c.status, 2) << c.err;
    EXPECT_EQ(ReadFile(csv), "the old data\n");

    // The disk fills up half-way (a file size limit of 4 KiB): the command fails, the old files stay
    // whole and no temporary file is left.
    write(png, "the old picture\n");
    for (const std::string& output : {"--csv " + csv, "--plot " + png}) {
        // trap '' XFSZ makes bash ignore the file-size signal, so a write past the limit fails
        // with an error instead of killing the program; 2000 runs make the output large enough to
        // pass the limit. Output and errors are redirected outside the directory being listed.
        const std::string cmd = "bash -c \"trap '' XFSZ; ulimit -f 4; exec " + std::string(VORLAN_SIM_PATH) +
                                " --seed 1 --runs 2000 --max-generations 60 " + output + "\" >/dev/null 2>" +
                                dir + ".err";
        const int raw = std::system(cmd.c_str());
        // Status 1 marks a failure while running, unlike the status 2 of a refused command.
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << output;
        // The text after the space in the option is the file path, which the message must name.
        EXPECT_TRUE(ReadFile(dir + ".err")
                        .starts_with("vorlan-sim: cannot write " + output.substr(output.find(' ') + 1)))
            << ReadFile(dir + ".err");
    }
    EXPECT_EQ(ReadFile(csv), "the old data\n");
    EXPECT_EQ(ReadFile(png), "the old picture\n");
    // Only the two old files remain, so no partial or temporary file was left.
    EXPECT_EQ(entries(), "runs.csv\nruns.png\n");

    // Written in full, they replace the old ones.
    c = RunSim("--seed 1 --runs 3 --max-generations 60 --csv " + csv + " --plot " + png);
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(ReadFile(csv).starts_with(
        "run,seed,generations,reached,final_fitness,letters_lost,selection,target\n1,1,"));
    EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
    EXPECT_EQ(entries(), "runs.csv\nruns.png\n");
    // Removes the directory and the error file, since the next run of the test starts by emptying
    // the directory anyway.
    std::system(("rm -rf " + dir + " " + dir + ".err").c_str());
}

// Memory running out is reported with status 1 instead of ending the program through std::terminate:
// ten million runs' results do not fit in 100 MB. (A sanitizer's build reserves more address space
// than such a limit allows at all.)
TEST_F(SimTest, RunningOutOfMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space limits do not apply to a sanitizer's build";
#endif
    const std::string err = ::testing::TempDir() + "sim_memory_" + std::to_string(getpid()) + ".txt";
    // ulimit -v takes KiB, so 100000 is about 100 MB of address space; one generation per run
    // keeps the runs themselves short.
    const std::string cmd = std::string("bash -c 'ulimit -v 100000; exec ") + VORLAN_SIM_PATH +
                            " --runs 10000000 --max-generations 1 --seed 1' >/dev/null 2>" + err;
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    // The whole of standard error must be this one line.
    EXPECT_EQ(ReadFile(err), "vorlan-sim: not enough memory for these runs\n");
    std::remove(err.c_str());
}

// "length" is one of the quantities --sweep can vary, so it must be described too.
TEST_F(SimTest, HelpDescribesTheOptions) {
    const Command c = RunSim("--help");
    EXPECT_EQ(c.status, 0);
    for (const char* option :
         {"--mutation", "--offspring", "--max-generations", "--seed", "--step", "--runs", "--sweep", "--jobs",
          "--csv", "--plot", "--target", "--compare-single-step", "length"})
        EXPECT_NE(c.out.find(option), std::string::npos) << option;
}

// The fixed phrase, given or not, breeds exactly as it did before a phrase could be chosen: the files
// in golden/ were written by the tool before then. Batches and sweeps have since gained the letters
// lost (a line after the summary, a last part of each point's line, columns in the files); without
// them every byte is as it was.
TEST_F(SimTest, TheFixedPhraseBreedsAsBefore) {
    // VORLAN_GOLDEN_DIR is a string literal, joined with "/" at compile time.
    const std::string golden = VORLAN_GOLDEN_DIR "/";
    struct Case {
        const char* args;
        const char* file;
    };
    const Case cases[] = {
        {"--seed 1", "single1.txt"},
        {"--seed 3 --step --offspring 5 --max-generations 3", "step3.txt"},
        {"--seed 2 --mutation 60 --max-generations 50", "redrawn2.txt"},
        {"--runs 40 --seed 9 --mutation 12 --max-generations 60", "runs9.txt"},
        {"--sweep offspring=10:200:x2 --runs 20 --seed 5 --max-generations 80", "sweep5.txt"},
    };
    // multiline lets ^ and $ match at each line's start and end, so the whole letters-lost line
    // and the letters-lost part at the end of a point's line can be removed wherever they fall.
    const std::regex lossLine("^letters lost: .*\n", std::regex::multiline);
    const std::regex lossPart("; letters lost [0-9.]+ per run, in [0-9.]+% of runs$", std::regex::multiline);
    auto asBefore = [&](const std::string& out) {
        return std::regex_replace(std::regex_replace(out, lossLine, ""), lossPart, "");
    };
    for (const Case& c : cases)
        for (const char* target :
             {"", " --target 'METHINKS IT IS LIKE A VORLAN'", " --target 'Methinks it is like a Vorlan'"}) {
            const Command r = RunSim(c.args + std::string(target));
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(asBefore(r.out), ReadFile(golden + c.file)) << c.args << target;
        }
    // The files: the columns they had, in their places, and the same rows.
    struct File {
        const char* args;
        const char* file;
        std::vector<size_t> newColumns; // counted from 0, in the new rows
    };
    const File files[] = {
        {"--runs 50 --seed 1", "runs1.csv", {5, 6, 7}},
        {"--sweep offspring=10:200:x2 --runs 20 --seed 5 --max-generations 80",
         "sweep5.csv",
         {2, 12, 13, 14, 15, 16}},
    };
    const std::string csv = ::testing::TempDir() + "sim_golden_" + std::to_string(getpid()) + ".csv";
    for (const File& f : files) {
        // The status alone is asserted here; the rows are then compared with the file written
        // before the new columns.
        ASSERT_EQ(RunSim(f.args + std::string(" --csv ") + csv).status, 0);
        std::string kept;
        for (const std::string& row : Lines(ReadFile(csv))) {
            std::vector<std::string> fields;
            std::istringstream in(row);
            for (std::string field; std::getline(in, field, ',');)
                fields.push_back(field);
            // getline drops an empty last field, so "a,b," would give {"a", "b"}; this puts the
            // empty third field back before fields are counted by index.
            if (row.ends_with(','))
                fields.push_back("");
            std::string line;
            // Keeps every field whose index is not a new column, joined with commas as before.
            for (size_t i = 0; i < fields.size(); ++i)
                if (std::find(f.newColumns.begin(), f.newColumns.end(), i) == f.newColumns.end())
                    line += (line.empty() ? "" : ",") + fields[i];
            kept += line + "\n";
        }
        EXPECT_EQ(kept, ReadFile(golden + f.file)) << f.file;
    }
    std::remove(csv.c_str());
}

// One generation towards "go" from seed 9 at 50 %, worked by hand. The start: seed 9 steps to
// 9 * 134775813 + 1 = 1212982318, and 1212982318 * 27 >> 32 = 7, "G"; the next draw gives "M". The
// run re-seeds to 9, and each child's test fires when the new seed is below 2^31 (RandomBelow(2) is
// 0): child 1 redraws its first symbol to "M", child 2 redraws nothing that changes "GM" and scores
// 1 for its "G", children 3 and 4 lose the "G". Child 2 wins.
TEST_F(SimTest, AShortTargetWorkedByHand) {
    const std::string args = "--seed 9 --target go --offspring 4 --mutation 50 --max-generations 1";
    // With --step every child is listed with its fitness, then the generation's line names the
    // winning child.
    const Command step = RunSim(args + " --step");
    ASSERT_EQ(step.status, 0) << step.err;
    EXPECT_EQ(step.out, "start: GM\n"
                        "   1: MM (fit=0)\n"
                        "   2: GM (fit=1)\n"
                        "   3: XW (fit=0)\n"
                        "   4: PM (fit=0)\n"
                        "   1: GM (child=2)\n"
                        "result: generation limit reached after 1 generations, fitness 1 of 2\n");
    const Command run = RunSim(args);
    // Without --step, only the winner's line for the generation is printed.
    EXPECT_EQ(run.out,
              "start: GM\n   1: GM\nresult: generation limit reached after 1 generations, fitness 1 of 2\n");
}

// A run towards the user's phrase prints what the reference breeder bred for that seed, and says
// when it has arrived.
TEST_F(SimTest, ARunTowardsYourOwnPhraseIsTheReferenceBreeders) {
    struct Case {
        const char* args;
        const char* target; // as read
        uint32_t seed;
        int percent, offspring, limit;
    };
    const Case cases[] = {
        {"--seed 1 --target 'to be or not to be'", "TO BE OR NOT TO BE", 1, 5, 100, 100},
        {"--seed 5 --target A --offspring 3 --step", "A", 5, 5, 3, 100},
        {"--seed 2 --target 'the quick brown fox jumps over the lazy dog again and again and' --mutation 3 "
         "--max-generations 40",
         "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG AGAIN AND AGAIN AND", 2, 3, 100, 40},
    };
    // The 27 symbols a phrase is drawn from: a space and A to Z, in the order Below(27) indexes
    // them.
    const std::string alphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const Case& c : cases) {
        const std::string goal = c.target;
        const bool step = std::string(c.args).find("--step") != std::string::npos;
        reference::Generator g{c.seed};
        std::string current;
        // The start phrase takes one draw per letter of the goal.
        for (size_t j = 0; j < goal.size(); ++j)
            current += alphabet[g.Below(27)];
        std::string want = "start: " + current + "\n";
        // The generator is set back to the seed before breeding, so the first generation's draws
        // start where the start phrase's draws did.
        g.seed = c.seed;
        int generation = 0;
        for (;;) {
            const reference::Generation bred =
                reference::Breed(g, current, c.offspring, c.percent, step, goal);
            for (const std::string& line : bred.offspringLines)
                want += line + "\n";
            current = bred.best;
            ++generation;
            char number[16];
            // The generation number is padded to four characters: 1 prints as "   1: ".
            std::snprintf(number, sizeof number, "%4d: ", generation);
            want += number + current + (step ? " (child=" + std::to_string(bred.bestChild) + ")" : "") + "\n";
            // A run ends when it matches the goal or reaches the limit, checked after each
            // generation.
            if (current == goal || generation >= c.limit)
                break;
        }
        int fit = 0;
        for (size_t j = 0; j < goal.size(); ++j)
            fit += current[j] == goal[j];
        // An arrived run names the target in quotes, while a stopped one gives its fitness out of
        // the goal's length.
        want += current == goal ? "result: target \"" + goal + "\" reached after " +
                                      std::to_string(generation) + " generations\n"
                                : "result: generation limit reached after " + std::to_string(generation) +
                                      " generations, fitness " + std::to_string(fit) + " of " +
                                      std::to_string(goal.size()) + "\n";
        const Command r = RunSim(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, want) << c.args;
    }
    // Makes sure at least one case reaches its target, so the arrived branch of the result is
    // exercised.
    EXPECT_TRUE(
        Lines(RunSim(cases[0].args).out).back().starts_with("result: target \"TO BE OR NOT TO BE\" reached"));
}

// Compared with single-step selection: the same seeds bred with every offspring fresh, which is what
// 100 % mutation breeds, then each series' summary and letters lost and the theory.
TEST_F(SimTest, SingleStepSelectionIsComparedRunByRun) {
    // The same settings are used for the comparison and for the two plain batches it is checked
    // against.
    const std::string settings = " --runs 6 --seed 3 --target cat --max-generations 300";
    const Command both = RunSim("--compare-single-step" + settings);
    ASSERT_EQ(both.status, 0) << both.err;
    const auto lines = Lines(both.out);
    // Six cumulative run lines, six single-step run lines, each series' summary and letters lost,
    // and the theory line: 17 lines.
    ASSERT_EQ(lines.size(), 6u + 6u + 5u);
    const auto cumulative = Lines(RunSim(settings).out);
    // Single-step selection breeds as a rate of 100 % does, so its run lines must equal this
    // batch's lines with a prefix.
    const auto hundred = Lines(RunSim("--mutation 100" + settings).out);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[i], cumulative[i]);
        EXPECT_EQ(lines[6 + i], "single-step " + hundred[i]);
    }
    EXPECT_EQ(lines[12], cumulative[6]);
    EXPECT_EQ(lines[13], cumulative[7]);
    EXPECT_EQ(lines[14], "single-step " + hundred[6]);
    EXPECT_EQ(lines[15], "single-step " + hundred[7]);
    // The expected number of generations when every child is fresh: one child in 27^3 = 19683
    // matches "CAT", and 100 children a generation give 1 / (1 - (1 - 1/19683)^100), about 197.33.
    EXPECT_EQ(lines[16], "single-step theory: 1 / (1 - (1 - 27^-3)^100) = 197.33 expected generations");

    // A sweep: each value's cumulative line, then its single-step line with the same seed.
    const Command sweep =
        RunSim("--sweep length=1:3 --runs 10 --seed 7 --compare-single-step --max-generations 500 "
               "--target cat");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const auto points = Lines(sweep.out);
    ASSERT_EQ(points.size(), 6u);
    // The same formula for targets of 1, 2 and 3 letters: 1 / (1 - (26/27)^100) is about 1.02, and
    // 1 / (1 - (728/729)^100) about 7.8.
    const char* const expected[] = {"1.02", "7.8", "197.33"};
    for (size_t k = 0; k < 3; ++k) {
        // Each value takes the next ten seeds after the one before: 7, 17 and 27.
        const std::string seed = std::to_string(7 + 10 * k), value = std::to_string(k + 1);
        EXPECT_TRUE(points[2 * k].starts_with("point length=" + value + ": seed " + seed + ", 10 runs"))
            << points[2 * k];
        EXPECT_TRUE(points[2 * k + 1].starts_with("point length=" + value + " single-step: seed " + seed +
                                                  ", 10 runs"))
            << points[2 * k + 1];
        EXPECT_TRUE(points[2 * k + 1].ends_with(std::string("; expected from theory ") + expected[k]))
            << points[2 * k + 1];
        // The value alone: the first value symbols of the target, from the value's seed.
        const auto alone = Lines(RunSim("--runs 10 --max-generations 500 --seed " + seed + " --target " +
                                        std::string("CAT").substr(0, k + 1))
                                     .out);
        // Ten run lines come first, so the summary is at index 10.
        const std::string summary = alone.at(10);
        // "summary: " has 9 characters, so this is the number of runs that reached the target, the
        // text before " of ".
        const std::string reached = summary.substr(9, summary.find(" of ") - 9);
        EXPECT_NE(points[2 * k].find(", " + reached + " reached the target"), std::string::npos) << summary;
    }
    const std::string csv = ::testing::TempDir() + "sim_compare_" + std::to_string(getpid()) + ".csv";
    ASSERT_EQ(RunSim("--sweep length=1:3 --runs 10 --seed 7 --compare-single-step --max-generations 500 "
                     "--target cat --csv " +
                     csv)
                  .status,
              0);
    const auto rows = Lines(ReadFile(csv));
    // A header and one row for each of the three values in each of the two selections: 7 lines.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(rows[1].starts_with("length,1,cumulative,7,10,")) << rows[1];
    // The cumulative row leaves the theory field empty and ends with the one-letter target, "C".
    EXPECT_TRUE(rows[1].ends_with(",,C")) << rows[1] << ": no theory for cumulative selection";
    EXPECT_TRUE(rows[6].starts_with("length,3,single-step,27,10,")) << rows[6];
    // The file holds the theory with more digits than the printed 197.33.
    EXPECT_TRUE(rows[6].ends_with(",197.3254233,CAT")) << rows[6];
    std::remove(csv.c_str());
}

} // namespace
} // namespace vorlan::sim
