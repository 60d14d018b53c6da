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

void ReseedRandom() {
    if (fixedSeed) {
        RandomSource = *fixedSeed;
        return;
    }
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &ts) == 0 || clock_gettime(CLOCK_MONOTONIC, &ts) == 0) {
        const uint64_t counter =
            static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
        RandomSource = static_cast<uint32_t>(counter);
        return;
    }
    // No high-resolution counter: fall back to milliseconds since boot.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        RandomSource = static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

} // namespace vorlan
