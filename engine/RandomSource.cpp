#include "engine/RandomSource.h"

#include <ctime>

namespace vorlan {

uint32_t RandomSource = 0;

namespace {
std::optional<uint32_t> fixedSeed;
}

void SetSeedOverride(std::optional<uint32_t> seed) {
    fixedSeed = seed;
}
std::optional<uint32_t> SeedOverride() {
    return fixedSeed;
}

uint32_t ClockSeed() {
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &ts) == 0 || clock_gettime(CLOCK_MONOTONIC, &ts) == 0)
        return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000000000ull +
                                     static_cast<uint64_t>(ts.tv_nsec));
    // No high-resolution counter: fall back to milliseconds since boot.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
    return RandomSource; // no clock at all: the source keeps its value, as before
}

void ReseedRandom() {
    RandomSource = fixedSeed ? *fixedSeed : ClockSeed();
}

} // namespace vorlan
