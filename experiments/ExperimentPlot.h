#pragma once
// A picture of a batch of runs for a slide: the histogram of generations to the target, and the
// mean best fitness by generation with its spread, titled with the parameters.

#include <string>

#include <vector>

#include "experiments/BatchRuns.h"
#include "experiments/FitnessByGeneration.h"
#include "experiments/GenerationTally.h"
#include "experiments/Sweep.h"

#include <QSize>

class QImage; // the picture itself is for callers that draw with Qt

namespace vorlan::experiment {

inline constexpr int PlotWidth = 1600;
inline constexpr int PlotHeight = 900;

// The pictures are laid out at PlotWidth by PlotHeight and drawn at the size asked for: a window
// draws them at the size it shows them, which costs far less than drawing them large and scaling.

// A batch at one setting: the runs finished so far, and the fitness of those same runs.
QImage BatchPlot(const GenerationTally& runs, const FitnessByGeneration& fitness,
                 const RunParameters& parameters, QSize size);
// Draws offscreen (no display needed) and saves a PNG file whole (SaveFile.h); the error, or empty.
std::string WritePlot(const std::string& path, const GenerationTally& runs, const FitnessByGeneration& fitness,
                      const RunParameters& parameters);

// A sweep: the share of runs that reached the target, and the median generations with the band
// between the quartiles (runs stopped at the limit counted as more than it), against the swept
// value; the other parameters in the title.
// Its axis of swept values runs over the whole sweep, spaced by the factor when the sweep multiplies.
QImage SweepPlot(const SweepSpec& spec, const std::vector<PointSummary>& points, const RunParameters& fixed,
                 QSize size);
std::string WriteSweepPlot(const std::string& path, const SweepSpec& spec,
                           const std::vector<PointSummary>& points, const RunParameters& fixed);

} // namespace vorlan::experiment
