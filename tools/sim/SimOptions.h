#pragma once
// The simulator's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlan::sim {

struct SimOptions {
    // Parameter texts as a user would type them into the three boxes.
    std::string mutation = "5";
    std::string offspring = "100";
    std::string maxGenerations = "100";
    std::optional<uint32_t> seed;
    bool step = false;
    std::optional<int64_t> runs;
    bool help = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options;
    std::string error; // set when options is empty
};

ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

extern const char* const SimUsageLine;
extern const char* const SimHelpText;

} // namespace vorlan::sim
