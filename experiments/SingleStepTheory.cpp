#include "experiments/SingleStepTheory.h"

#include <cmath>

namespace vorlan::experiment {

double RandomHitChance(int length) {
    return std::pow(27.0, -static_cast<double>(length));
}

double ExpectedSingleStepGenerations(int length, int64_t offspring) {
    // 1 - (1 - q)^n as -expm1(n * log1p(-q)): exact where q is far below the rounding of 1 - q.
    const double q = RandomHitChance(length);
    const double hit = -std::expm1(static_cast<double>(offspring) * std::log1p(-q));
    return 1 / hit;
}

} // namespace vorlan::experiment
