#include "platform/fx/AnimationDriver.h"

#include "platform/objects/Dispatch.h"
#include "platform/fx/Animator.h"

#include <QCoreApplication>

#include <algorithm>

namespace vorlan {

AnimationDriver& AnimationDriver::Instance() {
    // Never destroyed: animators may be destroyed after static destruction began.
    static AnimationDriver* driver = new AnimationDriver;
    return *driver;
}

AnimationDriver::AnimationDriver() {
    elapsed_.start();
}

void AnimationDriver::SetClock(Clock clock) {
    clock_ = std::move(clock);
    const double now = Now();
    for (Entry& entry : entries_) {
        entry.last = now;
    }
}

double AnimationDriver::Now() const {
    return clock_ ? clock_() : static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

AnimationDriver::Entry* AnimationDriver::Find(const Animator* animator) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [animator](const Entry& entry) { return entry.animator == animator; });
    return it == entries_.end() ? nullptr : &*it;
}

bool AnimationDriver::Contains(const Animator* animator) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [animator](const Entry& entry) { return entry.animator == animator; });
}

void AnimationDriver::Add(Animator* animator) {
    if (Entry* entry = Find(animator)) {
        entry->last = Now();
    } else {
        entries_.push_back({animator, Now()});
    }
    UpdateTimer();
}

void AnimationDriver::Remove(Animator* animator) {
    std::erase_if(entries_, [animator](const Entry& entry) { return entry.animator == animator; });
    UpdateTimer();
}

void AnimationDriver::Step() {
    // A step may stop, start or destroy animators, so each one is looked up again before its turn.
    std::vector<Animator*> due;
    due.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        due.push_back(entry.animator);
    }
    for (Animator* animator : due) {
        Entry* entry = Find(animator);
        if (!entry || (animator->MayRun() && !animator->InView())) {
            continue; // out of view, its time keeps counting until it is stepped again
        }
        const double now = Now();
        const double elapsed = now - entry->last;
        entry->last = now;
        animator->Advance(elapsed);
    }
    UpdateTimer();
}

void AnimationDriver::UpdateTimer() {
    const bool moving = std::any_of(entries_.begin(), entries_.end(),
                                    [](const Entry& entry) {
                                        return entry.animator->MayRun() && entry.animator->InView();
                                    });
    if (!moving) {
        if (timer_ && timer_->isActive()) {
            timer_->stop();
            for (Entry& entry : entries_) {
                entry.counting = entry.animator->MayRun();
            }
        }
        return;
    }
    if (!timer_) {
        // Owned by the application, so it goes with it; a later application gets a new one.
        timer_ = new QTimer(QCoreApplication::instance());
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(StepInterval);
        // An error in a step is shown like one from a handler, and the animations go on.
        QObject::connect(timer_, &QTimer::timeout, [this] { Dispatch([this] { Step(); }); });
    }
    if (!timer_->isActive()) {
        // Held animations go on from where they stood; those only out of view catch up.
        const double now = Now();
        for (Entry& entry : entries_) {
            if (!entry.counting) {
                entry.last = now;
            }
            entry.counting = true;
        }
        timer_->start();
    }
}

} // namespace vorlan
