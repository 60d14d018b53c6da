#pragma once
// How far an animation has come at time t of d, and the value that lies that far between two ends.

#include "platform/objects/Types.h"

namespace vorlan {

enum class TInterpolationType { itLinear, itSinusoidal };

// Which end of a non-linear curve is slow: ease-in is slow at the start.
enum class TAnimationType { atIn, atOut, atInOut };

// Progress p in [0, 1] at time t of duration d; t is clamped to [0, d], and d <= 0 counts as done.
double AnimationProgress(TInterpolationType interpolation, TAnimationType type, double t, double d);

double InterpolateValue(double start, double stop, double progress);

// Each 8-bit channel runs on its own, rounded to the nearest step.
TAlphaColor InterpolateValue(TAlphaColor start, TAlphaColor stop, double progress);

} // namespace vorlan
