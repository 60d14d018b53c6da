/*
 * Breeds strings toward a target phrase with its own generator. SimulatedRun draws a random start,
 * re-seeds, then calls Breed once per generation. Breed mutates copies of the parent letter by
 * letter, scores each copy and keeps the first highest-scoring child. The run stops at the target
 * or at the generation limit.
 */
#include "tests/support/ReferenceBreeder.h"

#include <cstdio>

namespace reference {

namespace {
const std::string alphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string target = "METHINKS IT IS LIKE A VORLAN";

// Only the goal's length is walked, so p must be at least that long.
int Score(const std::string& p, const std::string& goal = target) {
    int fit = 0;
    for (size_t i = 0; i < goal.size(); ++i)
        if (p[i] == goal[i])
            fit++;
    return fit;
}

// Four digits wide: 7 gives "   7", and 12345 keeps its last four digits with zero padding, giving
// "2345".
std::string Number(long n) {
    char buffer[32];
    if (n >= 10000)
        std::snprintf(buffer, sizeof buffer, "%04ld", n % 10000);
    else
        std::snprintf(buffer, sizeof buffer, "%4ld", n);
    return buffer;
}
} // namespace

// The seed advances as seed times the constant plus one, modulo 2^32. The top 32 bits of seed
// times n give a value from 0 to n-1, for example 0 to 26 for n = 27.
uint32_t Generator::Below(uint32_t n) {
    seed = static_cast<uint32_t>((static_cast<uint64_t>(seed) * 0x08088405u + 1u) & 0xFFFFFFFFu);
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) / 4294967296ull);
}

Generation Breed(Generator& g, const std::string& parent, int count, int percent, bool listOffspring,
                 const std::string& goal) {
    Generation result{parent, 0, {}};
    int bestFit = 0;
    for (int i = 1; i <= count; i++) {
        std::string child = parent;
        for (size_t j = 0; j < child.size(); j++) {
            // Each letter changes with chance one in 100/percent, using integer division: percent
            // 30 gives Below(3), so one in three.
            if (g.Below(100 / percent) == 0)
                child[j] = alphabet[g.Below(27)];
        }
        int fit = Score(child, goal);
        if (listOffspring)
            result.offspringLines.push_back(Number(i) + ": " + child + " (fit=" + std::to_string(fit) + ")");
        // The comparison is strict, so ties keep the earlier child. If every child scores 0, best
        // stays the parent and bestChild stays 0.
        if (fit > bestFit) {
            bestFit = fit;
            result.best = child;
            result.bestChild = i;
        }
    }
    return result;
}

std::vector<std::string> SimulatedRun(uint32_t seed, int percent, int offspring, int maxGenerations,
                                      bool step) {
    std::vector<std::string> lines;
    Generator g{seed};
    std::string start;
    for (int i = 0; i < 28; i++)
        start += alphabet[g.Below(27)];
    lines.push_back("start: " + start);
    // Breeding replays the generator from the seed, not from where drawing the start left it.
    g.seed = seed; // a Run re-seeds before breeding
    std::string current = start;
    int generation = 0;
    while (true) {
        Generation gen = Breed(g, current, offspring, percent, step);
        for (const auto& l : gen.offspringLines)
            lines.push_back(l);
        current = gen.best;
        generation++;
        std::string line = Number(generation) + ": " + current;
        if (step)
            line += " (child=" + std::to_string(gen.bestChild) + ")";
        lines.push_back(line);
        // The target is checked first, so reaching it at the limit still reports the target.
        if (current == target) {
            lines.push_back("result: target reached after " + std::to_string(generation) + " generations");
            break;
        }
        if (generation >= maxGenerations) {
            lines.push_back("result: generation limit reached after " + std::to_string(generation) +
                            " generations, fitness " + std::to_string(Score(current)));
            break;
        }
    }
    return lines;
}

} // namespace reference
