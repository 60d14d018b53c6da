/*
 * Publishes BlurAmount to the class registry and keeps it in a BlurSettings. The setter stores the
 * amount that VisibleEffectValue gives within 0 to MaxBlurAmount, and calls Changed only when that
 * differs. Outset widens the drawn area equally on all sides by the blur margin. Apply blurs with
 * a copy of the settings that carries the given scale.
 */
#include "platform/fx/GaussianBlurEffect.h"

#include <algorithm>

namespace vorlan {

VORLAN_DEFINE_CLASS(TGaussianBlurEffect, [](ClassInfo& c) {
    c.Property("BlurAmount", &TGaussianBlurEffect::BlurAmount, &TGaussianBlurEffect::SetBlurAmount);
})

TGaussianBlurEffect::TGaussianBlurEffect(TBaseObject* owner) : TEffect(owner) {}

void TGaussianBlurEffect::SetBlurAmount(float v) {
    const double amount = VisibleEffectValue(v, 0.0, MaxBlurAmount);
    if (amount == settings_.BlurAmount) {
        return;
    }
    settings_.BlurAmount = amount;
    Changed();
}

TRectF TGaussianBlurEffect::Outset() const {
    const float margin = static_cast<float>(BlurMargin(BlurSigmaForAmount(settings_.BlurAmount)));
    return {margin, margin, margin, margin};
}

QImage TGaussianBlurEffect::Apply(const QImage& source, qreal scale) const {
    BlurSettings settings = settings_;
    settings.Scale = scale;
    return BlurWithin(source, settings);
}

} // namespace vorlan
