#pragma once
// A clock the tests move by hand, put into the shared animation driver for the test's life.

#include "platform/fx/AnimationDriver.h"

#include <gtest/gtest.h>

namespace vorlan::testing {

class AnimationClockTest : public ::testing::Test {
protected:
    AnimationClockTest() {
        AnimationDriver::Instance().SetClock([this] { return now_; });
    }
    ~AnimationClockTest() override { AnimationDriver::Instance().SetClock({}); }

    // Moves the clock to the given second and lets the driver step once.
    void StepTo(double seconds) {
        now_ = seconds;
        AnimationDriver::Instance().Step();
    }
    double Now() const { return now_; }

private:
    double now_ = 0.0;
};

} // namespace vorlan::testing
