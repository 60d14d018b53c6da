#include "platform/animation/FxClasses.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationDriver.h"
#include "platform/effects/GaussianBlurEffect.h"
#include "platform/effects/ShadowEffect.h"

namespace vorlan {

void RegisterFxClasses() {
    RegisterClasses<TFloatAnimation, TColorAnimation, TShadowEffect, TGaussianBlurEffect>();
    TControl::SetStateChangedHook(&StartTriggerAnimations);
    TControl::SetVisibilityChangedHook([](TControl& control) {
        if (control.Visible()) {
            StartHeldAnimations(control);
        }
        AnimationDriver::Instance().UpdateTimer();
    });
}

} // namespace vorlan
