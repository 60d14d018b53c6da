#pragma once
// The time line of one animation, apart from any object: t runs from 0 to Duration (from Duration
// down to 0 while Inverse), the ends loop, turn or stop, and each step reports how far it has come.

#include "platform/fx/AnimationCurve.h"

#include <functional>

namespace vorlan {

class Animator {
public:
    Animator() = default;
    virtual ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    double Duration() const { return duration_; }
    void SetDuration(double seconds) { duration_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool AutoReverse() const { return autoReverse_; }
    void SetAutoReverse(bool autoReverse) { autoReverse_ = autoReverse; }
    // Setting Inverse also sets the direction in which a Trigger runs the animation.
    bool Inverse() const { return inverse_; }
    void SetInverse(bool inverse);
    TInterpolationType Interpolation() const { return interpolation_; }
    void SetInterpolation(TInterpolationType interpolation) { interpolation_ = interpolation; }
    TAnimationType AnimationType() const { return animationType_; }
    void SetAnimationType(TAnimationType type) { animationType_ = type; }

    // On starts, off stops at the end of the current direction; the current value changes nothing.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // From the start of the current direction, even when already running.
    void Start();
    // Sets the value at the end of the current direction; does nothing unless running.
    void Stop();
    // A trigger runs the animation in its set direction; a TriggerInverse runs it the other way.
    void StartTriggered(bool backward);
    bool Running() const { return running_; }
    double CurrentTime() const { return time_; }

    // While the guard says no, Start does nothing and steps pass without moving t.
    void SetRunGuard(std::function<bool()> mayRun) { mayRun_ = std::move(mayRun); }
    bool MayRun() const { return !mayRun_ || mayRun_(); }
    // While this guard says no, nobody can see the animation (its window is hidden): its time runs
    // on, but the driver does not step it and may rest its timer.
    void SetViewGuard(std::function<bool()> inView) { inView_ = std::move(inView); }
    bool InView() const { return !inView_ || inView_(); }

    // The shared driver calls this with the seconds since the last step.
    void Advance(double seconds);

protected:
    virtual void ApplyProgress(double progress) = 0;

private:
    void ApplyTime();
    void StopAtEnd();
    void Finish();

    double duration_ = 0.2;
    bool loop_ = false;
    bool autoReverse_ = false;
    bool inverse_ = false;
    bool setInverse_ = false;
    TInterpolationType interpolation_ = TInterpolationType::itLinear;
    TAnimationType animationType_ = TAnimationType::atIn;
    bool enabled_ = false;
    bool running_ = false;
    double time_ = 0.0;
    std::function<bool()> mayRun_;
    std::function<bool()> inView_;
};

// An animator that turns progress into a value between StartValue and StopValue and hands it on.
template <typename T> class ValueAnimator : public Animator {
public:
    using Sink = std::function<void(const T&)>;

    explicit ValueAnimator(Sink sink = {}) : sink_(std::move(sink)) {}

    T StartValue() const { return startValue_; }
    void SetStartValue(T value) { startValue_ = value; }
    T StopValue() const { return stopValue_; }
    void SetStopValue(T value) { stopValue_ = value; }
    void SetSink(Sink sink) { sink_ = std::move(sink); }

protected:
    void ApplyProgress(double progress) override {
        if (sink_) {
            sink_(InterpolateValue(startValue_, stopValue_, progress));
        }
    }

private:
    T startValue_{};
    T stopValue_{};
    Sink sink_;
};

using FloatAnimator = ValueAnimator<double>;
using ColorAnimator = ValueAnimator<TAlphaColor>;

} // namespace vorlan
