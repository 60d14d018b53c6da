#pragma once
// A deliberately plain breeder: strings, its own generator, one loop per rule.
// It shares no code with the engine, so agreement between the two means something.

#include <cstdint>
#include <string>
#include <vector>

namespace reference {

struct Generator {
    uint32_t seed;
    uint32_t Below(uint32_t n);
};

struct Generation {
    std::string best;
    int bestChild = 0;
    std::vector<std::string> offspringLines; // filled only when asked for
};

// Towards target, the fixed phrase unless given; parent has the target's length.
Generation Breed(Generator& g, const std::string& parent, int count, int percent, bool listOffspring,
                 const std::string& target = "METHINKS IT IS LIKE A VORLAN");

// What vorlan-sim prints for one run with --seed, as a list of lines.
std::vector<std::string> SimulatedRun(uint32_t seed, int percent, int offspring, int maxGenerations,
                                      bool step);

} // namespace reference
