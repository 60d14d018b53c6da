#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Target.h"
#include "experiments/Sweep.h"

namespace vorlan::sim {

// The batches, sweeps and pictures come from the experiments layer, which the Experiment window
// uses too; the tool prints what they give.
using namespace vorlan::experiment;

struct SimOptions {
    // Parameter texts as a user would type them into the three boxes.
    std::string mutation = "5";
    std::string offspring = "100";
    std::string maxGenerations = "100";
    std::optional<uint32_t> seed;
    bool step = false;
    std::optional<int64_t> runs;
    std::optional<int> jobs;        // threads for --runs; the number of cores when not given
    std::string csvPath;            // one row per run, when not empty
    std::string plotPath;           // a PNG picture of the runs, when not empty
    std::optional<SweepSpec> sweep; // --runs runs at each swept value
    Target target;                  // the fixed phrase unless --target
    bool compareSingleStep = false; // with --runs: a second series, single-step selection
    bool help = false;
};

inline constexpr int MaxJobs = 1024;

struct ParsedOptions {
    std::optional<SimOptions> options;
    std::string error; // set when options is empty
};

ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

extern const char* const SimUsageLine;
extern const char* const SimHelpText;

} // namespace vorlan::sim
