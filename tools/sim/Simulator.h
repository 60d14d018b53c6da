#pragma once
// Breeds runs exactly as the window does at start-up followed by one Run at the fastest
// speed, and writes what the window's generations log would show.

#include <cstdint>
#include <ostream>

#include "experiments/BatchRuns.h"
#include "tools/sim/SimOptions.h"

namespace vorlan::sim {

// One run, writing its "start:", log and "result:" lines to out (log lines only when verbose).
// Throws ConversionError when a parameter text is not an integer.
RunOutcome SimulateRun(const SimOptions& options, std::ostream& out, bool writeLog = true);

// The whole command: one run, or --runs K runs with their summary (and the CSV file and the
// picture when asked for). Returns the exit status.
int RunSimulator(const SimOptions& options, std::ostream& out, std::ostream& err);

} // namespace vorlan::sim
