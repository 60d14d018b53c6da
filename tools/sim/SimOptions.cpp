/*
 * Reads the simulator's command line into SimOptions in one pass, then checks combinations: which
 * options need --runs, which exclude --step, and whether sweep values times runs stay within
 * MaxRuns. The mutation, offspring and generation-limit texts are stored as typed. --target goes
 * through ReadTarget and --sweep through ParseSweep. A length sweep depends on the final target,
 * so its text is kept and parsed after the loop. Every failure returns no options and a one-line
 * message.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>

namespace vorlan::sim {

const char* const SimUsageLine = "usage: vorlan-sim [--mutation TEXT] [--offspring TEXT] [--max-generations "
                                 "TEXT] [--target TEXT] [--seed N] "
                                 "[--step] [--runs K [--sweep mutation|offspring|length=FROM:TO[:STEP]] "
                                 "[--compare-single-step] [--jobs N] "
                                 "[--csv FILE] [--plot FILE.png]] [--help]";

const char* const SimHelpText =
    "Breeds phrases towards \"METHINKS IT IS LIKE A VORLAN\" (or the --target phrase) as the Vorlan\n"
    "window does with the speed slider at Fast, and prints the generations log.\n"
    "\n"
    "  --target TEXT           breed towards TEXT instead: 1 to 100 letters and spaces, lower-case\n"
    "                          letters taken as capitals; the random start has its length\n"
    "  --mutation TEXT         mutation percentage, read like the window's box (default 5)\n"
    "  --offspring TEXT        offspring per generation (default 100)\n"
    "  --max-generations TEXT  generation limit (default 100)\n"
    "  --seed N                fix every re-seed to N (0 to 4294967295) so runs can be repeated;\n"
    "                          with --runs, run i takes N + i - 1, and without --seed N is drawn\n"
    "                          from the clock once and printed first\n"
    "  --step                  breed each generation as the Step button does, listing every child\n"
    "  --runs K                K runs (1 to 10000000), one summary line each, then statistics\n"
    "  --sweep P=FROM:TO[:STEP]\n"
    "                          with --runs: K runs at each value of P (mutation, offspring, or\n"
    "                          length: the first N symbols of the target) from FROM to TO, STEP\n"
    "                          apart (default 1), or STEP=xM: each M times the last (at most 1000\n"
    "                          values); a line per value with its seed, so it can be run alone with\n"
    "                          --seed\n"
    "  --compare-single-step   with --runs: breed every run a second time with the same settings and\n"
    "                          seed, each offspring a fresh random phrase (single-step selection),\n"
    "                          and give what theory expects of it beside what was measured\n"
    "  --jobs N                breed the runs on N threads (default: the number of cores); the\n"
    "                          output is the same for every N\n"
    "  --csv FILE              with --runs: write one row per run (run, seed, generations,\n"
    "                          reached, final fitness, letters lost, selection, target) to FILE;\n"
    "                          with --sweep, one row per value and selection\n"
    "  --plot FILE.png         with --runs: draw the histogram of generations to the target and the\n"
    "                          mean best fitness by generation with its spread into FILE.png; with\n"
    "                          --sweep, the share of runs reaching the target and the median\n"
    "                          generations with their quartiles against the swept value; with\n"
    "                          --compare-single-step, a sweep's picture sets both selections on a\n"
    "                          logarithmic scale beside the theory, one setting's shows the\n"
    "                          cumulative runs (the single-step figures are in the lines)\n"
    "  --help                  this text\n";

namespace {

// Signs are rejected explicitly because from_chars accepts a leading '-' for the signed types used
// here (int64_t, int), and this keeps "-5" failing like any other bad value. Trailing text and
// overflow fail too: "4294967296" is out of range for uint32_t.
template <typename T> std::optional<T> ParseUnsigned(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    std::string sweepText; // the last --sweep, read again once the target is known
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value it returns. It returns null at the end of args, so a trailing
        // option reports its missing value.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        // Flags do not stop parsing. Even with --help, a later bad option still returns an error.
        if (a == "--help") {
            o.help = true;
        } else if (a == "--step") {
            o.step = true;
        } else if (a == "--compare-single-step") {
            o.compareSingleStep = true;
        } else if (a == "--target") {
            const std::string* v = value();
            if (!v)
                return {std::nullopt, "--target needs a phrase of letters and spaces"};
            // ReadTarget decides what a valid phrase is and supplies its error text.
            TargetReading target = ReadTarget(*v);
            if (!target.target)
                return {std::nullopt, "--target: " + target.error};
            o.target = std::move(*target.target);
        } else if (a == "--mutation" || a == "--offspring" || a == "--max-generations") {
            const std::string* v = value();
            if (!v)
                return {std::nullopt, a + " needs a value"};
            (a == "--mutation" ? o.mutation : a == "--offspring" ? o.offspring : o.maxGenerations) = *v;
        } else if (a == "--seed") {
            const std::string* v = value();
            const auto seed = v ? ParseUnsigned<uint32_t>(*v) : std::nullopt;
            if (!seed)
                return {std::nullopt, "--seed needs a number from 0 to 4294967295"};
            o.seed = *seed;
        } else if (a == "--runs") {
            const std::string* v = value();
            const auto runs = v ? ParseUnsigned<int64_t>(*v) : std::nullopt;
            // Parsed as int64_t so large inputs are range-checked against MaxRuns instead of
            // overflowing.
            if (!runs || *runs < 1 || *runs > MaxRuns)
                return {std::nullopt, "--runs needs a whole number from 1 to " + std::to_string(MaxRuns)};
            o.runs = *runs;
        } else if (a == "--jobs") {
            const std::string* v = value();
            const auto jobs = v ? ParseUnsigned<int>(*v) : std::nullopt;
            if (!jobs || *jobs < 1 || *jobs > MaxJobs)
                return {std::nullopt, "--jobs needs a whole number from 1 to " + std::to_string(MaxJobs)};
            o.jobs = *jobs;
        } else if (a == "--sweep") {
            const std::string* v = value();
            if (!v)
                return {std::nullopt, "--sweep needs mutation=FROM:TO[:STEP], offspring=FROM:TO[:STEP] or "
                                      "length=FROM:TO[:STEP]"};
            // Only the last --sweep counts; sweepText is kept for re-parsing a length sweep.
            sweepText = *v;
            // A length sweep is read once the target is known: --target may follow it.
            if (v->starts_with("length=")) {
                // A spec marked Length stands in for now, so the checks after the loop still see
                // that a sweep was asked for.
                o.sweep = SweepSpec{SweptParameter::Length};
                continue;
            }
            // Mutation and offspring sweeps do not depend on the target and are parsed at once.
            ParsedSweep sweep = ParseSweep(*v);
            if (!sweep.spec)
                return {std::nullopt, sweep.error};
            o.sweep = sweep.spec;
        } else if (a == "--csv" || a == "--plot") {
            const std::string* v = value();
            // An empty file name is rejected here rather than at write time.
            if (!v || v->empty())
                return {std::nullopt, a + " needs a file name"};
            (a == "--csv" ? o.csvPath : o.plotPath) = *v;
        } else {
            // Positional arguments land here too; the simulator takes none.
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    // Parsed against o.target, the final target whether --target came before or after --sweep.
    if (o.sweep && o.sweep->parameter == SweptParameter::Length) {
        ParsedSweep sweep = ParseSweep(sweepText, &o.target);
        if (!sweep.spec)
            return {std::nullopt, sweep.error};
        o.sweep = sweep.spec;
    }
    // --help lifts the requirement that these options come with --runs.
    if (!o.help && !o.runs &&
        (o.jobs || !o.csvPath.empty() || !o.plotPath.empty() || o.sweep || o.compareSingleStep))
        return {std::nullopt, "--jobs, --sweep, --compare-single-step, --csv and --plot go with --runs"};
    if (o.compareSingleStep && o.step)
        return {std::nullopt, "--compare-single-step breeds as Run does, not with --step"};
    if (o.sweep && o.step)
        return {std::nullopt, "--sweep breeds as Run does, not with --step"};
    // Requires values × runs × (2 with --compare-single-step) ≤ MaxRuns, checked by integer
    // division so the product is never formed. With --runs 1000 and comparison, at most MaxRuns /
    // 1000 / 2 values pass.
    if (o.sweep && o.runs) {
        const int64_t points = SweepPointCount(*o.sweep);
        if (points > MaxRuns / *o.runs / (o.compareSingleStep ? 2 : 1))
            return {std::nullopt, "--sweep with --runs " + std::to_string(*o.runs) + " asks for " +
                                      std::to_string(points) + " values of " + std::to_string(*o.runs) +
                                      " runs" + (o.compareSingleStep ? " in each of two selections" : "") +
                                      ", more than " + std::to_string(MaxRuns) + " runs in all"};
    } else if (o.runs && o.compareSingleStep && *o.runs > MaxRuns / 2) {
        // Without a sweep, comparison alone doubles the runs, so runs may be at most MaxRuns / 2.
        return {std::nullopt, "--compare-single-step with --runs " + std::to_string(*o.runs) + " asks for " +
                                  std::to_string(2 * *o.runs) + " runs, more than " +
                                  std::to_string(MaxRuns)};
    }
    // Success carries the options and an empty error.
    return {o, {}};
}

} // namespace vorlan::sim
