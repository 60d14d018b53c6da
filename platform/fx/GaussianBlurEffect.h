/*
 * Declares the blur effect, which stores its amount as a double inside a BlurSettings and exposes
 * it as float through BlurAmount.
 */
#pragma once
// Blurs the parent control; BlurAmount 0 leaves it sharp.

#include "platform/controls/Effect.h"
#include "platform/fx/EffectImage.h"

namespace vorlan {

class TGaussianBlurEffect : public TEffect {
    VORLAN_CLASS(TGaussianBlurEffect, TEffect)
public:
    explicit TGaussianBlurEffect(TBaseObject* owner = nullptr);

    float BlurAmount() const { return static_cast<float>(settings_.BlurAmount); }
    void SetBlurAmount(float v);

    TRectF Outset() const override;
    QImage Apply(const QImage& source, qreal scale) const override;

private:
    BlurSettings settings_{0.5};
};

} // namespace vorlan
