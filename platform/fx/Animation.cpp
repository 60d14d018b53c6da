/*
 * Registers the animation classes' properties and ties each animation to the control tree. The
 * nearest control ancestor governs an animation: the timeline runs only while MayRun and InView
 * allow it. The target property is bound lazily from PropertyName. A start is tried on Loaded, on
 * reparenting and when the governing control becomes visible; a start refused by MayRun is
 * remembered in heldStart_ and retried by ControlShown. Control state changes reach
 * StartTriggerAnimations, which stops the triggered animations it finds and restarts those whose
 * conditions hold.
 */
#include "platform/fx/Animation.h"

#include "platform/controls/StyleBook.h"
#include "platform/fx/AnimationDriver.h"

#include <QWidget>

namespace vorlan {

VORLAN_DEFINE_CLASS(TAnimation, [](ClassInfo& c) {
    c.Property("Enabled", &TAnimation::Enabled, &TAnimation::SetEnabled);
    c.Property("Duration", &TAnimation::Duration, &TAnimation::SetDuration);
    c.Property("Loop", &TAnimation::Loop, &TAnimation::SetLoop);
    c.Property("AutoReverse", &TAnimation::AutoReverse, &TAnimation::SetAutoReverse);
    c.Property("Inverse", &TAnimation::Inverse, &TAnimation::SetInverse);
    c.Enum("Interpolation", &TAnimation::Interpolation, &TAnimation::SetInterpolation,
           {{"itLinear", TInterpolationType::itLinear}, {"itSinusoidal", TInterpolationType::itSinusoidal}});
    c.Enum("AnimationType", &TAnimation::AnimationType, &TAnimation::SetAnimationType,
           {{"atIn", TAnimationType::atIn},
            {"atOut", TAnimationType::atOut},
            {"atInOut", TAnimationType::atInOut}});
    c.Property("PropertyName", &TAnimation::PropertyName, &TAnimation::SetPropertyName);
    c.Property("Trigger", &TAnimation::Trigger, &TAnimation::SetTrigger);
    c.Property("TriggerInverse", &TAnimation::TriggerInverse, &TAnimation::SetTriggerInverse);
})

VORLAN_DEFINE_CLASS(TFloatAnimation, [](ClassInfo& c) {
    c.Property("StartValue", &TFloatAnimation::StartValue, &TFloatAnimation::SetStartValue);
    c.Property("StopValue", &TFloatAnimation::StopValue, &TFloatAnimation::SetStopValue);
})

VORLAN_DEFINE_CLASS(TColorAnimation, [](ClassInfo& c) {
    c.Color("StartValue", &TColorAnimation::StartValue, &TColorAnimation::SetStartValue);
    c.Color("StopValue", &TColorAnimation::StopValue, &TColorAnimation::SetStopValue);
})

void TAnimation::SetTrigger(std::string conditions) {
    // The conditions are parsed once here, and StartTrigger evaluates only the parsed form. The
    // text is kept as given.
    triggerConditions_ = ParseTrigger(conditions);
    trigger_ = std::move(conditions);
}

void TAnimation::SetTriggerInverse(std::string conditions) {
    inverseConditions_ = ParseTrigger(conditions);
    triggerInverse_ = std::move(conditions);
}

TControl* TAnimation::GoverningControl() const {
    // Ancestors that are not controls are skipped. The result is null when no control lies above.
    for (TBaseObject* p = Parent(); p; p = p->Parent()) {
        if (TControl* control = p->As<TControl>()) {
            return control;
        }
    }
    return nullptr;
}

void TAnimation::SetEnabled(bool v) {
    if (v == Enabled()) {
        return;
    }
    Timeline().SetEnabled(v);
    // heldStart_ records an enabling that MayRun refused, so that ControlShown can start the
    // animation later. Disabling always clears it.
    heldStart_ = v && !Running() && !MayRun();
}

bool TAnimation::MayRun() const {
    // Nothing animates while loading or being destroyed, or without a parent to bind the target
    // against.
    if (IsLoading() || IsDestroying() || !Parent()) {
        return false;
    }
    // A template never animates, or the shared timer would never rest and copies would start
    // from wherever the template had got to.
    if (ReadingStyleTemplates() || IsInStyleBook(*this)) {
        return false;
    }
    const TControl* control = GoverningControl();
    // An animation with no control above it is never held back by visibility.
    return !control || control->Visible();
}

bool TAnimation::InView() const {
    const TControl* control = GoverningControl();
    if (!control) {
        return true;
    }
    const QWidget* host = control->HostWidget();
    // Both the control's tree and its host widget, if it has one, must be visible. With no
    // governing control, the animation counts as in view.
    return control->IsVisibleInTree() && (!host || host->isVisible());
}

void TAnimation::GuardTimeline() {
    // The guards capture this, so they belong on the animation's own timeline, as the constructors
    // below install them.
    Timeline().SetRunGuard([this] { return MayRun(); });
    Timeline().SetViewGuard([this] { return InView(); });
}

const TPersistent::PropertyTarget& TAnimation::Target() {
    if (!targetBound_) {
        // The result is cached until ParentChanged clears targetBound_. With no parent or an empty
        // PropertyName, an empty target is cached, and every later set then does nothing.
        target_ = Parent() && !propertyName_.empty() ? Parent()->ResolvePropertyPath(propertyName_) : PropertyTarget{};
        targetBound_ = true;
    }
    return target_;
}

void TAnimation::SetTargetNumber(double value) {
    const PropertyTarget& t = Target();
    if (!t)
        return;
    // The typed number setter is preferred; otherwise the generic setter receives the value boxed
    // as a Float. A property with neither setter is left unchanged.
    if (t.property->setNumber)
        t.property->setNumber(*t.object, value);
    else if (t.property->set)
        t.property->set(*t.object, Value::Float(value));
}

void TAnimation::SetTargetColor(TAlphaColor value) {
    const PropertyTarget& t = Target();
    if (!t)
        return;
    // Colours follow the same order: the typed setter first, then a boxed Color.
    if (t.property->setColor)
        t.property->setColor(*t.object, value);
    else if (t.property->set)
        t.property->set(*t.object, Value::Color(value));
}

void TAnimation::StartIfEnabled() {
    if (Enabled() && !Running()) {
        Start();
        // Start can still leave the animation stopped. heldStart_ is set only when MayRun was the
        // cause, so that a later ControlShown retries it.
        heldStart_ = !Running() && !MayRun();
    }
}

void TAnimation::ControlShown() {
    // Only a start that was held back is retried here.
    if (heldStart_) {
        StartIfEnabled();
    }
}

void TAnimation::Loaded() {
    TBaseObject::Loaded();
    // An enabled animation gets its first start attempt once loading is done.
    StartIfEnabled();
}

// A copied style tree finishes loading before it is placed, so an enabled animation starts here.
// A detached one has nothing to drive and must not keep the shared timer awake.
void TAnimation::ParentChanged() {
    TBaseObject::ParentChanged();
    // The target was resolved against the old parent, so it is bound again on next use.
    targetBound_ = false;
    if (!Parent()) {
        Stop();
    } else if (!IsLoading()) {
        StartIfEnabled();
    }
}

void TAnimation::StartTrigger(const TControl& control, ControlState state) {
    const std::string_view name = ControlStateName(state);
    // Only MouseOver, Pressed and Focused are answered, compared with SameText against the
    // control's current states. Any other condition name yields nullopt.
    const StateLookup lookup = [&control](std::string_view condition) -> std::optional<bool> {
        for (ControlState s : {ControlState::MouseOver, ControlState::Pressed, ControlState::Focused}) {
            if (SameText(condition, ControlStateName(s))) {
                return control.State(s);
            }
        }
        return std::nullopt;
    };
    // A trigger fires only if it names the state that just changed and its conditions hold. The
    // inverse trigger is checked first, so when both match, the animation runs inverted.
    if (TriggerNamesState(inverseConditions_, name) && TriggerHolds(inverseConditions_, lookup)) {
        Timeline().StartTriggered(true);
    } else if (TriggerNamesState(triggerConditions_, name) && TriggerHolds(triggerConditions_, lookup)) {
        Timeline().StartTriggered(false);
    }
}

TAnimation::TAnimation(TBaseObject* owner) : TBaseObject(owner) {
    ConnectControlHooks();
}

void ConnectControlHooks() {
    TControl::SetStateChangedHook(&StartTriggerAnimations);
    // Any visibility change makes the shared driver re-evaluate its timer, since InView may have
    // changed. Held starts are retried only when the control became visible.
    TControl::SetVisibilityChangedHook([](TControl& control) {
        if (control.Visible())
            StartHeldAnimations(control);
        AnimationDriver::Instance().UpdateTimer();
    });
}

TFloatAnimation::TFloatAnimation(TBaseObject* owner) : TAnimation(owner) {
    GuardTimeline();
    // Timeline values reach the target through the sink: numbers here, colours in TColorAnimation.
    timeline_.SetSink([this](const double& v) { SetTargetNumber(v); });
}

TColorAnimation::TColorAnimation(TBaseObject* owner) : TAnimation(owner) {
    GuardTimeline();
    timeline_.SetSink([this](const TAlphaColor& c) { SetTargetColor(c); });
}

namespace {

// Animation children are collected directly. The walk enters a child control only when that
// control is locked, or sits inside a locked one, and is not hit-testable. Such parts react with
// the control whose state changed, while other child controls keep their own triggers.
void CollectTriggered(TBaseObject& node, bool insideLocked, std::vector<TAnimation*>& found) {
    for (TBaseObject* child : node.Children()) {
        if (TAnimation* animation = child->As<TAnimation>()) {
            if (animation->IsTriggered()) {
                found.push_back(animation);
            }
        } else if (TControl* control = child->As<TControl>()) {
            const bool locked = insideLocked || control->Locked();
            if (locked && !control->HitTest()) {
                CollectTriggered(*control, true, found);
            }
        }
    }
}

} // namespace

namespace {

// The animations below `node` that `control` governs: child controls govern their own.
void StartHeldBelow(TBaseObject& node) {
    // Animations are notified, and the walk continues through every child that is not a control,
    // an animation's own children included. It stops at child controls, which govern their own
    // animations.
    for (TBaseObject* child : node.Children()) {
        if (TAnimation* animation = child->As<TAnimation>()) {
            animation->ControlShown();
        }
        if (!child->As<TControl>()) {
            StartHeldBelow(*child);
        }
    }
}

} // namespace

void StartHeldAnimations(TControl& control) {
    StartHeldBelow(control);
}

void StartTriggerAnimations(TControl& control, ControlState state) {
    std::vector<TAnimation*> animations;
    CollectTriggered(control, false, animations);
    // Every triggered animation is stopped first, even one whose trigger no longer holds. Only the
    // matching ones are then started again.
    for (TAnimation* animation : animations) {
        animation->Stop();
    }
    for (TAnimation* animation : animations) {
        animation->StartTrigger(control, state);
    }
}

} // namespace vorlan
