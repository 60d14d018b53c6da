#pragma once
// Small value types shared by every layer of the window framework.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlan {

// 32-bit ARGB written 0xAARRGGBB; 0 is fully transparent.
using TAlphaColor = uint32_t;

struct TPointF {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};

// Left, top, right, bottom.
struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    friend bool operator==(const TRectF&, const TRectF&) = default;
};

// "(3,3)" and "(3,3,3,3)" as the notation writes points and rectangles.
std::optional<TPointF> ParsePoint(std::string_view text);
std::optional<TRectF> ParseRect(std::string_view text);
std::string FormatPoint(const TPointF& p);
std::string FormatRect(const TRectF& r);

// Compares the ASCII letters A to Z without regard to case; every other character exactly.
bool SameText(std::string_view a, std::string_view b);

} // namespace vorlan
