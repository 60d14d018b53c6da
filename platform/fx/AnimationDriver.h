#pragma once
// The one timer that steps every running animation, every 30 ms on the UI thread. It runs only
// while some animation runs and may move, so an idle window costs nothing.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace vorlan {

class Animator;

class AnimationDriver {
public:
    static constexpr int StepInterval = 30;
    // Seconds on a clock that only moves forward.
    using Clock = std::function<double()>;

    static AnimationDriver& Instance();

    // Tests put a clock of their own here and call Step themselves; an empty clock restores the real one.
    void SetClock(Clock clock);
    double Now() const;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    bool Contains(const Animator* animator) const;
    int RunningCount() const { return static_cast<int>(entries_.size()); }
    bool TimerActive() const { return timer_ && timer_->isActive(); }

    // Advances every running animation by the time since its own last step.
    void Step();
    // Runs the timer while some running animation may move (its control is visible) and is in view
    // (its window is shown), rests it otherwise.
    void UpdateTimer();

private:
    AnimationDriver();
    struct Entry {
        Animator* animator;
        double last;
        // Whether its time ran on while the timer rested: out of view it does, held it does not.
        bool counting = true;
    };
    Entry* Find(const Animator* animator);

    std::vector<Entry> entries_;
    QPointer<QTimer> timer_;
    QElapsedTimer elapsed_;
    Clock clock_;
};

} // namespace vorlan
