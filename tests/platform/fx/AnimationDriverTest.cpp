/*
 * Checks the shared AnimationDriver. Its timer is active only while some animator runs, whether
 * started by Start or by SetEnabled, and it rests once the last one finishes, is disabled or is
 * destroyed. The fixture's hand-moved clock drives steps through StepTo. One test clears the clock
 * so the real timer and event loop do the stepping, and checks the timer's interval. A step must
 * also keep going when one animation's sink destroys or stops others in the middle of it.
 */
#include "platform/fx/AnimationDriver.h"
#include "platform/fx/Animator.h"
#include "tests/platform/fx/AnimationTestClock.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorlan {
namespace {

using AnimationDriverTest = testing::AnimationClockTest;

TEST_F(AnimationDriverTest, TheTimerRunsOnlyWhileSomeAnimationRuns) {
    AnimationDriver& driver = AnimationDriver::Instance();
    EXPECT_FALSE(driver.TimerActive());

    FloatAnimator once, looped;
    once.SetDuration(1);
    looped.SetDuration(1);
    looped.SetLoop(true);
    // Enabling starts the looped animator without a Start call, which is why two are counted
    // below.
    looped.SetEnabled(true);
    once.Start();
    EXPECT_TRUE(driver.TimerActive());
    EXPECT_EQ(driver.RunningCount(), 2);

    // With a 1 s duration the one-shot is past its end at 1.5 s. The looped one wraps and keeps
    // running.
    StepTo(1.5); // the one-shot finishes
    EXPECT_EQ(driver.RunningCount(), 1);
    EXPECT_TRUE(driver.TimerActive());

    looped.SetEnabled(false);
    EXPECT_FALSE(driver.TimerActive());

    auto destroyed = std::make_unique<FloatAnimator>();
    destroyed->Start();
    EXPECT_TRUE(driver.TimerActive());
    // Destroying a running animator takes it out of the driver, so with nothing left the timer
    // stops.
    destroyed.reset();
    EXPECT_FALSE(driver.TimerActive());
}

TEST_F(AnimationDriverTest, TheRealTimerStepsEveryThirtyMilliseconds) {
    // An empty clock makes the driver use real time, so only the event loop can advance this
    // animation.
    AnimationDriver::Instance().SetClock({});
    FloatAnimator animation;
    animation.SetDuration(0.1);
    animation.SetStopValue(1);
    double seen = -1;
    animation.SetSink([&seen](const double& v) { seen = v; });
    // The driver's timer is the one that starts with the animation; its interval is the step.
    const auto activeTimers = [] {
        std::vector<QTimer*> active;
        for (QTimer* timer : QCoreApplication::instance()->findChildren<QTimer*>())
            if (timer->isActive())
                active.push_back(timer);
        return active;
    };
    // Timers that were already active are set aside, leaving only the one the start creates.
    const std::vector<QTimer*> before = activeTimers();
    animation.Start();
    std::vector<QTimer*> started;
    for (QTimer* timer : activeTimers())
        if (std::find(before.begin(), before.end(), timer) == before.end())
            started.push_back(timer);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->interval(), 30);
    EXPECT_FALSE(started[0]->isSingleShot());
    // And it really drives the animation to its end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !animation.Running(); }, 2000));
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(AnimationDriver::Instance().TimerActive());
}

TEST_F(AnimationDriverTest, AStepMayStopOrDestroyOtherAnimations) {
    auto victim = std::make_unique<FloatAnimator>();
    FloatAnimator killer, stopped;
    for (Animator* a : {static_cast<Animator*>(victim.get()), static_cast<Animator*>(&killer),
                        static_cast<Animator*>(&stopped)}) {
        a->SetDuration(10);
    }
    killer.SetStopValue(1);
    // On the first step with v above 0, the sink destroys victim and stops stopped while the
    // driver is still stepping its running animations.
    killer.SetSink([&](const double& v) {
        if (v > 0) {
            victim.reset();
            stopped.Stop();
        }
    });
    killer.Start();
    victim->Start();
    stopped.Start();
    StepTo(1);
    EXPECT_EQ(victim, nullptr);
    EXPECT_FALSE(stopped.Running());
    // Only killer remains running.
    EXPECT_EQ(AnimationDriver::Instance().RunningCount(), 1);
}

} // namespace
} // namespace vorlan
