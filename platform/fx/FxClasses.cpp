/*
 * Registers the four animation and effect classes by name, then connects the control hooks, in
 * that order.
 */
#include "platform/fx/FxClasses.h"

#include "platform/fx/Animation.h"
#include "platform/fx/GaussianBlurEffect.h"
#include "platform/fx/ShadowEffect.h"

namespace vorlan {

void RegisterFxClasses() {
    RegisterClasses<TFloatAnimation, TColorAnimation, TShadowEffect, TGaussianBlurEffect>();
    ConnectControlHooks();
}

} // namespace vorlan
