/*
 * Declares the shadow effect, whose float properties read and write double fields of one
 * ShadowSettings, so values are rounded to float only when read back.
 */
#pragma once
// A soft shadow of the parent control, cast along Direction at Distance, drawn behind it.

#include "platform/controls/Effect.h"
#include "platform/fx/EffectImage.h"

namespace vorlan {

class TShadowEffect : public TEffect {
    VORLAN_CLASS(TShadowEffect, TEffect)
public:
    explicit TShadowEffect(TBaseObject* owner = nullptr);

    float Distance() const { return static_cast<float>(settings_.Distance); }
    void SetDistance(float v);
    float Direction() const { return static_cast<float>(settings_.Direction); }
    void SetDirection(float degrees);
    float Softness() const { return static_cast<float>(settings_.Softness); }
    void SetSoftness(float v);
    float Opacity() const { return static_cast<float>(settings_.Opacity); }
    void SetOpacity(float v);
    TAlphaColor ShadowColor() const { return settings_.ShadowColor; }
    void SetShadowColor(TAlphaColor c);

    TRectF Outset() const override;
    QImage Apply(const QImage& source, qreal scale) const override;

private:
    // Shared by the numeric setters: stores value in the given field and calls Changed only when
    // it differs.
    void Set(double ShadowSettings::*field, double value);

    ShadowSettings settings_;
};

} // namespace vorlan
