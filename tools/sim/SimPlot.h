#pragma once
// A picture of a batch of runs for a slide: the histogram of generations to the target, and the
// mean best fitness by generation with its spread, titled with the parameters.

#include <string>

#include "tools/sim/BatchRuns.h"

namespace vorlan::sim {

inline constexpr int PlotWidth = 1600;
inline constexpr int PlotHeight = 900;

// Draws offscreen (no display needed) and writes a PNG file; false when it cannot be written.
bool WritePlot(const std::string& path, const BatchResult& batch, const RunParameters& parameters);

} // namespace vorlan::sim
