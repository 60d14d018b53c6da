/*
 * Maps elapsed time to progress along a linear or sinusoidal curve, then blends two numbers or two
 * colours by that progress; Animator uses the first result as the input to the second.
 */
#include "platform/fx/AnimationCurve.h"

#include <cmath>
#include <numbers>

namespace vorlan {

namespace {

// Quarter cosine: 0 at x = 0, 1 at x = 1, rising slowly at first.
double SinusoidalIn(double x) {
    return 1.0 - std::cos(std::numbers::pi / 2.0 * x);
}

} // namespace

double AnimationProgress(TInterpolationType interpolation, TAnimationType type, double t, double d) {
    // The d check comes first, so a zero duration never reaches the division below.
    if (d <= 0.0 || t >= d) {
        return 1.0;
    }
    if (t <= 0.0) {
        return 0.0;
    }
    const double x = t / d;
    if (interpolation == TInterpolationType::itLinear) {
        return x;
    }
    switch (type) {
    case TAnimationType::atIn:
        return SinusoidalIn(x);
    case TAnimationType::atOut:
        return 1.0 - SinusoidalIn(1.0 - x);
    case TAnimationType::atInOut:
        // Two half-size ease-in curves meeting at x = 0.5; for example, x = 0.25 gives (1 -
        // cos(π/4)) / 2 ≈ 0.146.
        return x < 0.5 ? SinusoidalIn(2.0 * x) / 2.0 : 1.0 - SinusoidalIn(2.0 - 2.0 * x) / 2.0;
    }
    return x;
}

double InterpolateValue(double start, double stop, double progress) {
    return start + (stop - start) * progress;
}

TAlphaColor InterpolateValue(TAlphaColor start, TAlphaColor stop, double progress) {
    TAlphaColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double from = (start >> shift) & 0xFFu;
        const double to = (stop >> shift) & 0xFFu;
        // Progress outside [0, 1] can push a channel beyond 0..255, hence the clamp; for example,
        // 0 to 255 at 0.5 rounds 127.5 to 128.
        const long channel = std::lround(from + (to - from) * progress);
        result |= static_cast<TAlphaColor>(channel < 0 ? 0 : channel > 255 ? 255 : channel) << shift;
    }
    return result;
}

} // namespace vorlan
