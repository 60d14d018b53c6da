#pragma once
// Image work behind the blur and shadow effects, on premultiplied ARGB images. A blur or shadow
// spreads past its source, so each result says where its top-left corner lies relative to the
// source's.

#include "platform/fx/AnimationCurve.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

namespace vorlan {

struct EffectImage {
    QImage Image;
    QPoint Offset;
};

// Standard deviation, in units, of the blur for a BlurAmount and for a shadow's Softness.
double BlurSigmaForAmount(double blurAmount);
double BlurSigmaForSoftness(double softness);

// The largest values that still change what is seen. Beyond them a blur or shadow is already a
// flat smear (or out of sight), while the images needed would grow without bound; NaN counts as 0.
inline constexpr double MaxBlurAmount = 50.0;   // a deviation of 100 units
inline constexpr double MaxSoftness = 12.5;     // a deviation of 100 units
inline constexpr double MaxShadowDistance = 1000.0;
double VisibleEffectValue(double value, double low, double high);

// How far, in pixels, a blur of this deviation in pixels spreads beyond an edge.
int BlurReach(double sigma);
// How far, in units, a blur of this deviation in units may spread at any scale: room to leave round
// a source that is blurred within its own bounds.
double BlurMargin(double sigma);

// A Gaussian blur made of three box blurs, growing the image by its spread. A deviation of 0 or less
// leaves the image as it is.
EffectImage GaussianBlur(const QImage& source, double sigma);

struct BlurSettings {
    double BlurAmount = 0.0;
    double Scale = 1.0; // pixels per unit

    bool operator==(const BlurSettings&) const = default;
};

// GaussianBlur with the deviation that BlurAmount stands for, grown by its spread.
EffectImage RenderBlur(const QImage& source, const BlurSettings& settings);
// The same blur kept within the source's bounds, for a source that has room round its content.
QImage BlurWithin(const QImage& source, const BlurSettings& settings);

struct ShadowSettings {
    double Distance = 3.0;
    double Direction = 45.0; // degrees, 0 to the right, 90 downwards
    double Softness = 0.3;
    double Opacity = 0.6;
    TAlphaColor ShadowColor = 0xFF000000;
    double Scale = 1.0; // pixels per unit

    bool operator==(const ShadowSettings&) const = default;
};

// How far, in units, the shadow lies from its source.
QPointF ShadowShift(const ShadowSettings& settings);

// The source's silhouette in ShadowColor, moved by Distance along Direction and softened, alone.
EffectImage RenderShadow(const QImage& source, const ShadowSettings& settings);
// The source drawn over its shadow, within the source's bounds, for a source that has room round
// its content.
QImage ShadowBehind(const QImage& source, const ShadowSettings& settings);

} // namespace vorlan
