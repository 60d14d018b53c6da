/*
 * Publishes the shadow's five properties, all held in one ShadowSettings. Each numeric setter
 * passes its input through VisibleEffectValue with its own bounds and stores the result through
 * Set. The colour setter does the same comparison inline, and Changed runs only when a value
 * differs. Outset reserves room on each side for the blur plus the shift, and Apply hands
 * ShadowBehind a copy of the settings carrying the given scale.
 */
#include "platform/fx/ShadowEffect.h"

#include <algorithm>
#include <cmath>

namespace vorlan {

VORLAN_DEFINE_CLASS(TShadowEffect, [](ClassInfo& c) {
    c.Property("Distance", &TShadowEffect::Distance, &TShadowEffect::SetDistance);
    c.Property("Direction", &TShadowEffect::Direction, &TShadowEffect::SetDirection);
    c.Property("Softness", &TShadowEffect::Softness, &TShadowEffect::SetSoftness);
    c.Property("Opacity", &TShadowEffect::Opacity, &TShadowEffect::SetOpacity);
    c.Color("ShadowColor", &TShadowEffect::ShadowColor, &TShadowEffect::SetShadowColor);
})

TShadowEffect::TShadowEffect(TBaseObject* owner) : TEffect(owner) {}

// The member pointer lets the four numeric setters share one compare-and-notify step.
void TShadowEffect::Set(double ShadowSettings::*field, double value) {
    if (settings_.*field == value) {
        return;
    }
    settings_.*field = value;
    Changed();
}

void TShadowEffect::SetDistance(float v) {
    Set(&ShadowSettings::Distance, VisibleEffectValue(v, -MaxShadowDistance, MaxShadowDistance));
}
void TShadowEffect::SetDirection(float degrees) {
    Set(&ShadowSettings::Direction, VisibleEffectValue(degrees, -360000.0, 360000.0));
}
void TShadowEffect::SetSoftness(float v) {
    Set(&ShadowSettings::Softness, VisibleEffectValue(v, 0.0, MaxSoftness));
}
void TShadowEffect::SetOpacity(float v) {
    Set(&ShadowSettings::Opacity, VisibleEffectValue(v, 0.0, 1.0));
}

void TShadowEffect::SetShadowColor(TAlphaColor c) {
    if (c == settings_.ShadowColor) {
        return;
    }
    settings_.ShadowColor = c;
    Changed();
}

TRectF TShadowEffect::Outset() const {
    const double blur = BlurMargin(BlurSigmaForSoftness(settings_.Softness));
    const QPointF shift = ShadowShift(settings_);
    // Whole units, and one more for the rounding of the shift to pixels.
    const auto reach = [blur](double along) {
        return static_cast<float>(std::ceil(blur + std::max(0.0, along)) + 1);
    };
    // Left and top use the negated shift, so the extra room grows only on the side the shadow
    // moves to; e.g. blur 3.2, shift x 5: right is ceil(8.2)+1 = 10, left is ceil(3.2)+1 = 5.
    return {reach(-shift.x()), reach(-shift.y()), reach(shift.x()), reach(shift.y())};
}

QImage TShadowEffect::Apply(const QImage& source, qreal scale) const {
    ShadowSettings settings = settings_;
    settings.Scale = scale;
    return ShadowBehind(source, settings);
}

} // namespace vorlan
