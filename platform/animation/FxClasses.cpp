/*
 * Registers the float and colour animations and the shadow and blur effects, then connects the
 * control hooks.
 */
#include "platform/animation/FxClasses.h"

#include "platform/animation/Animation.h"
#include "platform/effects/GaussianBlurEffect.h"
#include "platform/effects/ShadowEffect.h"

namespace vorlan {

void RegisterFxClasses() {
    RegisterClasses<TFloatAnimation, TColorAnimation, TShadowEffect, TGaussianBlurEffect>();
    ConnectControlHooks();
}

} // namespace vorlan
