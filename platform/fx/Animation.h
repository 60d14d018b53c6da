#pragma once
// Animations in the object tree: each drives one property of its parent, named by a path such as
// "Position.Y" or "Fill.Color", along the time line of an Animator.

#include "platform/controls/Control.h"
#include "platform/fx/Animator.h"
#include "platform/fx/Trigger.h"

#include <string>
#include <vector>

namespace vorlan {

class TAnimation : public TBaseObject {
    VORLAN_CLASS(TAnimation, TBaseObject)
public:
    // The first animation made connects controls to the animation layer (ConnectControlHooks), so
    // triggers and the start on showing work however the animation came to be.
    explicit TAnimation(TBaseObject* owner = nullptr);

    // On starts (once the description is read, for one enabled in a description; once its control is
    // shown, for one enabled while it was hidden); off stops at the end of the current direction; the
    // current value changes nothing.
    bool Enabled() const { return Timeline().Enabled(); }
    void SetEnabled(bool v);
    float Duration() const { return static_cast<float>(Timeline().Duration()); }
    void SetDuration(float seconds) { Timeline().SetDuration(seconds); }
    bool Loop() const { return Timeline().Loop(); }
    void SetLoop(bool v) { Timeline().SetLoop(v); }
    bool AutoReverse() const { return Timeline().AutoReverse(); }
    void SetAutoReverse(bool v) { Timeline().SetAutoReverse(v); }
    bool Inverse() const { return Timeline().Inverse(); }
    void SetInverse(bool v) { Timeline().SetInverse(v); }
    TInterpolationType Interpolation() const { return Timeline().Interpolation(); }
    void SetInterpolation(TInterpolationType v) { Timeline().SetInterpolation(v); }
    TAnimationType AnimationType() const { return Timeline().AnimationType(); }
    void SetAnimationType(TAnimationType v) { Timeline().SetAnimationType(v); }

    const std::string& PropertyName() const { return propertyName_; }
    void SetPropertyName(std::string path) {
        propertyName_ = std::move(path);
        targetBound_ = false;
    }
    const std::string& Trigger() const { return trigger_; }
    void SetTrigger(std::string conditions);
    const std::string& TriggerInverse() const { return triggerInverse_; }
    void SetTriggerInverse(std::string conditions);

    void Start() { Timeline().Start(); }
    void Stop() { Timeline().Stop(); }
    bool Running() const { return Timeline().Running(); }

    // Has a Trigger or a TriggerInverse list.
    bool IsTriggered() const { return !triggerConditions_.empty() || !inverseConditions_.empty(); }
    // After a change of `state` on `control`: runs backwards when the TriggerInverse list names the
    // state and holds, else forwards when the Trigger list does.
    void StartTrigger(const TControl& control, ControlState state);

    // The control whose visibility governs this animation: the nearest control above it.
    TControl* GoverningControl() const;
    // Its governing control was shown: starts it if it was enabled but held back while hidden.
    void ControlShown();

protected:
    virtual Animator& Timeline() = 0;
    const Animator& Timeline() const { return const_cast<TAnimation*>(this)->Timeline(); }
    // For the derived constructors: nothing starts or moves while loading, without a parent, or
    // while the governing control is hidden.
    void GuardTimeline();
    // Set the driven property of the parent; a path that leads nowhere is ignored. The path is
    // looked up once, at the first step after it or the parent changed, and each step then calls
    // the property's typed setter.
    void SetTargetNumber(double value);
    void SetTargetColor(TAlphaColor value);

    void Loaded() override;
    void ParentChanged() override;

private:
    bool MayRun() const;
    bool InView() const;
    void StartIfEnabled();
    const PropertyTarget& Target();

    std::string propertyName_;
    std::string trigger_;
    std::string triggerInverse_;
    std::vector<TriggerCondition> triggerConditions_;
    std::vector<TriggerCondition> inverseConditions_;
    PropertyTarget target_;
    bool targetBound_ = false;
    bool heldStart_ = false; // enabled, but its control was hidden when it should have started
};

class TFloatAnimation : public TAnimation {
    VORLAN_CLASS(TFloatAnimation, TAnimation)
public:
    explicit TFloatAnimation(TBaseObject* owner = nullptr);

    float StartValue() const { return static_cast<float>(timeline_.StartValue()); }
    void SetStartValue(float v) { timeline_.SetStartValue(v); }
    float StopValue() const { return static_cast<float>(timeline_.StopValue()); }
    void SetStopValue(float v) { timeline_.SetStopValue(v); }

protected:
    Animator& Timeline() override { return timeline_; }

private:
    FloatAnimator timeline_;
};

// Each 8-bit channel of the colour runs on its own.
class TColorAnimation : public TAnimation {
    VORLAN_CLASS(TColorAnimation, TAnimation)
public:
    explicit TColorAnimation(TBaseObject* owner = nullptr);

    TAlphaColor StartValue() const { return timeline_.StartValue(); }
    void SetStartValue(TAlphaColor v) { timeline_.SetStartValue(v); }
    TAlphaColor StopValue() const { return timeline_.StopValue(); }
    void SetStopValue(TAlphaColor v) { timeline_.SetStopValue(v); }

protected:
    Animator& Timeline() override { return timeline_; }

private:
    ColorAnimator timeline_;
};

// What a control does when one of its trigger states changes: stops its triggered animations, then
// starts those whose lists name the state and hold. It looks among its children, and inside
// children that are locked and not hit-testable; everything inside such a child counts as locked.
void StartTriggerAnimations(TControl& control, ControlState state);

// What a control does when it is shown: starts the animations it governs that were enabled while it
// was hidden.
void StartHeldAnimations(TControl& control);

// Makes controls tell the animation layer of their state changes (StartTriggerAnimations) and of
// being shown or hidden (StartHeldAnimations, the shared timer's rest). Done by every animation's
// construction and by RegisterFxClasses; calling it again changes nothing.
void ConnectControlHooks();

} // namespace vorlan
