/*
 * Keeps an effect's enabled flag, registered as Enabled; each change repaints the parent control
 * if it is one, and ActiveEffects filters a control's children down to its enabled effects.
 */
#include "platform/controls/Effect.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TEffect,
                    [](ClassInfo& c) { c.Property("Enabled", &TEffect::Enabled, &TEffect::SetEnabled); })

void TEffect::SetEnabled(bool v) {
    // An unchanged value returns before the repaint.
    if (v == enabled_)
        return;
    enabled_ = v;
    Changed();
}

TControl* TEffect::Target() const {
    return Parent() ? Parent()->As<TControl>() : nullptr;
}

void TEffect::Changed() {
    if (TControl* t = Target())
        t->Repaint();
}

std::vector<TEffect*> ActiveEffects(const TControl& control) {
    std::vector<TEffect*> effects;
    for (TBaseObject* o : control.Children())
        if (TEffect* e = o->As<TEffect>(); e && e->Enabled())
            effects.push_back(e);
    return effects;
}

} // namespace vorlan
