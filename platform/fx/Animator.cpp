#include "platform/fx/Animator.h"

#include "platform/fx/AnimationDriver.h"

#include <cmath>

namespace vorlan {

Animator::~Animator() {
    AnimationDriver::Instance().Remove(this);
}

void Animator::SetInverse(bool inverse) {
    inverse_ = inverse;
    setInverse_ = inverse;
}

void Animator::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        Start();
    } else {
        Stop();
    }
}

void Animator::Start() {
    if (!MayRun()) {
        return;
    }
    // Nothing to run through: the end value at once, and no endless loop over an empty span.
    if (duration_ <= 0.0) {
        StopAtEnd();
        return;
    }
    time_ = inverse_ ? duration_ : 0.0;
    running_ = true;
    AnimationDriver::Instance().Add(this);
    ApplyTime();
}

void Animator::Stop() {
    if (running_) {
        StopAtEnd();
    }
}

void Animator::StartTriggered(bool backward) {
    inverse_ = setInverse_ != backward;
    Start();
}

void Animator::Advance(double seconds) {
    if (!running_ || seconds <= 0.0 || !MayRun()) {
        return;
    }
    const double d = duration_;
    if (d <= 0.0) {
        StopAtEnd();
        return;
    }
    if (loop_) {
        // A long stall must not make the loop below spin: whole periods change nothing.
        seconds = std::fmod(seconds, autoReverse_ ? 2.0 * d : d);
    }
    double t = time_ + (inverse_ ? -seconds : seconds);
    bool finished = false;
    // A plain loop restarts on reaching its end, so t stays within [0, d) going forwards.
    const auto pastEnd = [&] {
        const bool restarts = loop_ && !autoReverse_;
        return t > d || t < 0.0 || (restarts && (inverse_ ? t == 0.0 : t == d));
    };
    while (pastEnd()) {
        if (!loop_) {
            t = inverse_ ? 0.0 : d;
            finished = true;
            break;
        }
        if (autoReverse_) {
            t = t > d ? 2.0 * d - t : -t;
            inverse_ = !inverse_;
        } else {
            t += t >= d ? -d : d;
        }
    }
    if (!loop_ && (inverse_ ? t <= 0.0 : t >= d)) {
        finished = true;
    }
    time_ = t;
    if (finished) {
        Finish();
    }
    ApplyTime();
}

void Animator::StopAtEnd() {
    time_ = inverse_ ? 0.0 : duration_;
    Finish();
    ApplyProgress(inverse_ ? 0.0 : 1.0);
}

void Animator::ApplyTime() {
    ApplyProgress(AnimationProgress(interpolation_, animationType_, time_, duration_));
}

void Animator::Finish() {
    running_ = false;
    AnimationDriver::Instance().Remove(this);
}

} // namespace vorlan
