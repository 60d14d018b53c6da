#pragma once
// What a batch of runs at one setting reports, in the words and the file format that the tool and
// the Experiment window share, so the same seed gives the same lines and the same bytes in both.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "experiments/BatchRuns.h"
#include "experiments/GenerationTally.h"
#include "experiments/LetterLoss.h"

namespace vorlan::experiment {

class ExperimentRunner;

// "run 3: 57 generations, target reached"; single-step selection's "single-step run 3: ...".
std::string RunLine(int64_t run, const RunOutcome& outcome, Selection selection = Selection::Cumulative);

// Over every run, those stopped by the limit counted as more than it (GenerationTally); runs must not
// be empty. Every run arrived: "summary: 100 of 100 runs reached the target (100%); generations mean
// 80.5, median 73 (quartiles 60 to 91), min 41, max 100". Some stopped: "summary: 84 of 100 runs
// reached the target (84%), 16 stopped at the limit of 100; generations median 73 (quartiles 60 to
// > 100), min 41, max > 100; mean of the 84 that arrived 70.2" (no mean when none arrived).
// Single-step selection's line starts "single-step summary: ".
std::string SummaryLine(const GenerationTally& runs, Selection selection = Selection::Cumulative);
std::string SummaryLine(const std::vector<RunOutcome>& runs);

// "letters lost: 0.52 per run; 31 of 100 runs (31%) lost at least one"; single-step selection's
// starts "single-step letters lost: ".
std::string LettersLostLine(const LetterLossTally& runs, Selection selection = Selection::Cumulative);

// What single-step selection should take at these settings (their target's length and offspring):
// "single-step theory: 1 / (1 - (1 - 27^-2)^100) = 7.81 expected generations".
std::string TheoryLine(const RunParameters& parameters);

// The lines of one series of a one-setting experiment, after its run lines: its summary, its letters
// lost and, for single-step selection, what theory expects; the tool and the window show the same.
std::vector<std::string> SeriesSummaryLines(const GenerationTally& generations,
                                            const LetterLossTally& letters, const RunParameters& parameters);

inline constexpr const char* RunsCsvHeader =
    "run,seed,generations,reached,final_fitness,letters_lost,selection,target";

// A row per run, run i taking seeds[i], bred with parameters.
void WriteRunsCsvRows(std::ostream& out, const std::vector<uint32_t>& seeds,
                      const std::vector<RunOutcome>& runs, const RunParameters& parameters);
// The header and the rows of every point of a finished one-setting experiment: the file the tool
// and the window write.
void WriteRunsCsv(std::ostream& out, const ExperimentRunner& runner);

} // namespace vorlan::experiment
