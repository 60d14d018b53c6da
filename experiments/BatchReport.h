#pragma once
// What a batch of runs at one setting reports, in the words and the file format that the tool and
// the Experiment window share, so the same seed gives the same lines and the same bytes in both.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/BatchRuns.h"
#include "experiments/GenerationTally.h"

namespace vorlan::experiment {

// "run 3: 57 generations, target reached"
std::string RunLine(int64_t run, const RunOutcome& outcome);

// Over every run, those stopped by the limit counted as more than it (GenerationTally); runs must not
// be empty. Every run arrived: "summary: 100 of 100 runs reached the target (100%); generations mean
// 80.5, median 73 (quartiles 60 to 91), min 41, max 100". Some stopped: "summary: 84 of 100 runs
// reached the target (84%), 16 stopped at the limit of 100; generations median 73 (quartiles 60 to
// > 100), min 41, max > 100; mean of the 84 that arrived 70.2" (no mean when none arrived).
std::string SummaryLine(const GenerationTally& runs);
std::string SummaryLine(const std::vector<RunOutcome>& runs);

inline constexpr const char* RunsCsvHeader = "run,seed,generations,reached,final_fitness";

// The header and a row per run, run i taking seeds[i].
void WriteRunsCsv(std::ostream& out, const std::vector<uint32_t>& seeds, const std::vector<RunOutcome>& runs);

} // namespace vorlan::experiment
