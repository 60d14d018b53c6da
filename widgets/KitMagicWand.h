#pragma once
// The bitmap control's magic wand, on a rendered picture: from a point, grow the region of similar
// colour, widen it by one pixel, trace its outline and thin the outline out.

#include <QImage>
#include <stdexcept>
#include <vector>

#include "platform/objects/Types.h"

namespace vorlan {

// An open outline: the last point is not repeated at the end.
using TPolygon = std::vector<TPointF>;

// The runtime's error for a floating-point division by zero.
class EZeroDivide : public std::runtime_error {
public:
    EZeroDivide() : std::runtime_error("Floating point division by zero") {}
};

// The outline, in pixel coordinates, of the region around (x, y):
// - the point must lie within 0 .. width and 0 .. height of the picture, or the result is empty;
// - a pixel joins the region (4-connected, from the seed) when each of its red, green and blue
//   values differs from the seed pixel's by at most 150 x tolerance;
// - points on a straight run closer than 3 x (densityMax - densityValue + 5) / densityMax to the
//   line through their neighbours are dropped, pass after pass, so a larger densityValue keeps
//   more points. densityMax = 0 fails with EZeroDivide.
// Nothing outside the picture is read, wherever the point lies, and the pending positions grow as
// needed, so a picture of any size works.
TPolygon MagicWandOutline(const QImage& picture, float x, float y, float tolerance, float densityValue,
                          float densityMax);

} // namespace vorlan
