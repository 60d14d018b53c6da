/*
 * Formats a batch's outcomes as report lines and CSV rows. Each line function reads its counts
 * from a tally and puts "single-step " in front only for that selection, so both series of an
 * experiment share one wording. SeriesSummaryLines gathers the summary, the letters lost and, for
 * single-step selection, the theory line, in that order. WriteRunsCsv walks the runner's points by
 * index, writing the header once and then one row per run.
 */
#include "experiments/BatchReport.h"

#include <cstdio>

#include "experiments/ExperimentRunner.h"
#include "experiments/SingleStepTheory.h"
#include "experiments/Sweep.h"

namespace vorlan::experiment {

namespace {
std::string SeriesPrefix(Selection selection) {
    return selection == Selection::SingleStep ? "single-step " : "";
}
} // namespace

std::string RunLine(int64_t run, const RunOutcome& o, Selection selection) {
    return SeriesPrefix(selection) + "run " + std::to_string(run) + ": " + std::to_string(o.generations) +
           " generations, " + (o.targetReached ? "target reached" : "limit reached");
}

std::string SummaryLine(const GenerationTally& runs, Selection selection) {
    const int64_t n = runs.Runs();
    std::string line = SeriesPrefix(selection) + "summary: " + std::to_string(runs.Reached()) + " of " +
                       std::to_string(n) + " runs reached the target (" +
                       FormatNumber(100.0 * static_cast<double>(runs.Reached()) / static_cast<double>(n)) +
                       "%)";
    if (runs.Stopped())
        line += ", " + std::to_string(runs.Stopped()) + " stopped at the limit of " +
                std::to_string(runs.Limit());
    line += "; generations ";
    // Computed once and placed by case: before the median when no run stopped, at the end when
    // some stopped and some arrived, and nowhere when none arrived, which also avoids dividing by
    // zero.
    const std::string meanOfReached = runs.Reached()
                                          ? FormatNumber(static_cast<double>(runs.ReachedGenerationSum()) /
                                                         static_cast<double>(runs.Reached()))
                                          : std::string();
    if (!runs.Stopped())
        line += "mean " + meanOfReached + ", ";
    line += "median " + FigureText(runs.Median()) + " (quartiles " + FigureText(runs.LowerQuartile()) +
            " to " + FigureText(runs.UpperQuartile()) + "), min " + FigureText(runs.Fewest()) + ", max " +
            FigureText(runs.Most());
    if (runs.Stopped() && runs.Reached())
        line += "; mean of the " + std::to_string(runs.Reached()) + " that arrived " + meanOfReached;
    return line;
}

std::string SummaryLine(const std::vector<RunOutcome>& runs) {
    // Tallies the outcomes afresh and takes the default, cumulative wording.
    GenerationTally tally;
    tally.Add(runs);
    return SummaryLine(tally);
}

std::string LettersLostLine(const LetterLossTally& runs, Selection selection) {
    return SeriesPrefix(selection) + "letters lost: " + FormatLargeNumber(runs.MeanPerRun()) + " per run; " +
           std::to_string(runs.RunsLosing()) + " of " + std::to_string(runs.Runs()) + " runs (" +
           FormatNumber(100 * runs.ShareLosing()) + "%) lost at least one";
}

std::string TheoryLine(const RunParameters& parameters) {
    const int length = parameters.target.Length();
    // The text shows only the formula from the target's length and the offspring count; the number
    // after "=" comes from ExpectedSingleStepGenerations.
    return "single-step theory: 1 / (1 - (1 - 27^-" + std::to_string(length) + ")^" +
           std::to_string(parameters.offspringCount) +
           ") = " + FormatLargeNumber(ExpectedSingleStepGenerations(length, parameters.offspringCount)) +
           " expected generations";
}

std::vector<std::string> SeriesSummaryLines(const GenerationTally& generations,
                                            const LetterLossTally& letters, const RunParameters& parameters) {
    std::vector<std::string> lines{SummaryLine(generations, parameters.selection),
                                   LettersLostLine(letters, parameters.selection)};
    // A cumulative series gives two lines; only single-step selection adds the third.
    if (parameters.selection == Selection::SingleStep)
        lines.push_back(TheoryLine(parameters));
    return lines;
}

void WriteRunsCsvRows(std::ostream& out, const std::vector<uint32_t>& seeds,
                      const std::vector<RunOutcome>& runs, const RunParameters& parameters) {
    // The selection name and target text are the same for every row of one point, so they are
    // joined once and written after the per-run columns, in the order of RunsCsvHeader.
    const std::string series =
        std::string(",") + SelectionName(parameters.selection) + "," + parameters.target.Text();
    // Run numbers start at 1 while seeds pair with runs by index, so seeds must hold at least
    // runs.size() entries.
    for (size_t i = 0; i < runs.size(); ++i)
        out << i + 1 << ',' << seeds[i] << ',' << runs[i].generations << ','
            << (runs[i].targetReached ? 1 : 0) << ',' << runs[i].fitness << ',' << runs[i].lettersLost
            << series << '\n';
}

void WriteRunsCsv(std::ostream& out, const ExperimentRunner& runner) {
    out << RunsCsvHeader << '\n';
    // Rows are numbered from 1 within each point, so run numbers repeat across points; the
    // selection and target columns tell the series apart.
    for (size_t point = 0; point < runner.PointCount(); ++point)
        WriteRunsCsvRows(out, runner.Seeds(point), runner.Outcomes(point), runner.Parameters(point));
}

} // namespace vorlan::experiment
