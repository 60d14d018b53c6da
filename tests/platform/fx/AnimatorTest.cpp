/*
 * Tests the curve functions and the FloatAnimator and ColorAnimator on their own, with no object
 * tree. Each animator pushes values into a sink that the fixture records, and the shared
 * hand-moved clock drives the steps. The curve tests fix AnimationProgress at chosen times and
 * InterpolateValue channel by channel. The animator tests cover a single run, Inverse, Loop,
 * AutoReverse, Enabled, a run guard, an empty duration and triggered starts. Pulse supplies the
 * expected sinusoidal 0-to-3, 4 s values at the sampled times.
 */
#include "platform/fx/Animator.h"
#include "platform/fx/AnimationCurve.h"
#include "tests/platform/fx/AnimationTestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vorlan {
namespace {

// A 0-to-3 pulse over 4 s on the sinusoidal curve, at the points the tests sample, from the
// half-angle values of the cosine (cos pi/8 = sqrt(2 + sqrt 2) / 2) or worked out to twelve places.
double Pulse(double t) {
    struct Point {
        double t, value;
    };
    static const Point points[] = {
        {0.1, 0.002312891278},
        {0.25, 0.014445819983},
        {1, 3 * (1 - std::sqrt(2 + std::sqrt(2.0)) / 2)},
        {2, 3 * (1 - std::sqrt(2.0) / 2)},
        {3, 3 * (1 - std::sqrt(2 - std::sqrt(2.0)) / 2)},
        {3.5, 2.414729033952},
    };
    // Compared exactly because callers pass the same literals. An unlisted time fails the test and
    // returns 0.
    for (const Point& p : points)
        if (p.t == t)
            return p.value;
    ADD_FAILURE() << "no worked-out value at t=" << t;
    return 0;
}

TEST(AnimationCurve, ProgressAtChosenTimes) {
    using enum TInterpolationType;
    struct Case {
        TInterpolationType interpolation;
        double t, d, progress;
    };
    // The sinusoidal rows follow 1 - cos(pi/2 * t/d). For t=2 and d=4 that is 1 - cos(pi/4) = 1 -
    // sqrt(0.5).
    const Case cases[] = {
        {itLinear, 0, 4, 0},
        {itLinear, 1, 4, 0.25},
        {itLinear, 3, 4, 0.75},
        {itLinear, 4, 4, 1},
        {itLinear, 5, 4, 1},
        {itLinear, -1, 4, 0},
        {itSinusoidal, 0, 4, 0},
        {itSinusoidal, 4, 4, 1},
        {itSinusoidal, 2, 4, 1 - std::sqrt(0.5)},
        {itSinusoidal, 4, 6, 0.5}, // cos(pi/3) is one half
        {itSinusoidal, 1, 4, 1 - std::sqrt(2 + std::sqrt(2.0)) / 2},
        {itSinusoidal, 3, 4, 1 - std::sqrt(2 - std::sqrt(2.0)) / 2},
        {itLinear, 0, 0, 1}, // an empty span is done at once
    };
    for (const Case& c : cases) {
        // Every case uses atIn. Times before 0 give 0, times past d give 1, and d of 0 gives 1 at
        // once.
        EXPECT_NEAR(AnimationProgress(c.interpolation, TAnimationType::atIn, c.t, c.d), c.progress, 1e-12)
            << "t=" << c.t << " d=" << c.d << " sinusoidal=" << (c.interpolation == itSinusoidal);
    }
}

TEST(AnimationCurve, ColourChannelsRunEachOnTheirOwn) {
    struct Case {
        TAlphaColor from, to;
        double progress;
        TAlphaColor value;
    };
    // Channels are rounded to nearest. Alpha 0 to FF at 0.5 is 127.5, giving 80. FF to 00 at 0.25
    // is 191.25, giving BF.
    const Case cases[] = {
        {0xFFEFEFEF, 0xFFFFD541, 0.0, 0xFFEFEFEF},  {0xFFEFEFEF, 0xFFFFD541, 1.0, 0xFFFFD541},
        {0xFFEFEFEF, 0xFFFFD541, 0.5, 0xFFF7E298},  {0x00000000, 0xFF804020, 0.5, 0x80402010},
        {0xFF0000FF, 0x00FF0000, 0.25, 0xBF4000BF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InterpolateValue(c.from, c.to, c.progress), c.value) << std::hex << c.from << "->" << c.to;
    }
}

class AnimatorTest : public testing::AnimationClockTest {
protected:
    AnimatorTest() {
        animation.SetSink([this](const double& v) { values.push_back(v); });
    }
    // NaN when nothing was pushed, so any equality check on an empty record fails.
    double Value() const { return values.empty() ? NAN : values.back(); }
    // This overload takes arguments, so each test calls it itself.
    void SetUp(double from, double to, double duration) {
        animation.SetStartValue(from);
        animation.SetStopValue(to);
        animation.SetDuration(duration);
    }

    std::vector<double> values;
    FloatAnimator animation;
};

TEST_F(AnimatorTest, RunsOnceFromStartToStopThenRests) {
    SetUp(280, 50, 4);
    animation.Start();
    EXPECT_EQ(Value(), 280); // the start value is set at once
    StepTo(1);
    // One second of a linear 4 s run from 280 to 50 gives 280 - 230/4 = 222.5.
    EXPECT_DOUBLE_EQ(Value(), 222.5);
    StepTo(4.1);
    // Past the end the stop value is pushed and the run ends. The step at 5 s then pushes nothing.
    EXPECT_EQ(Value(), 50);
    EXPECT_FALSE(animation.Running());
    const size_t pushed = values.size();
    StepTo(5);
    EXPECT_EQ(values.size(), pushed);
}

TEST_F(AnimatorTest, InverseRunsFromStopToStart) {
    SetUp(0, 10, 2);
    animation.SetInverse(true);
    animation.Start();
    EXPECT_EQ(Value(), 10);
    StepTo(0.5);
    // Inverse runs from 10 toward 0. A quarter of 2 s gives 7.5.
    EXPECT_DOUBLE_EQ(Value(), 7.5);
    StepTo(2);
    EXPECT_EQ(Value(), 0);
    EXPECT_FALSE(animation.Running());
    // Inverse stays as set after the run ends.
    EXPECT_TRUE(animation.Inverse());
}

TEST_F(AnimatorTest, ALoopRestartsAndCarriesTheTimeOver) {
    SetUp(0, 360, 12);
    animation.SetLoop(true);
    animation.Start();
    const double times[] = {6, 12, 13, 30, 1000.5};
    for (double t : times) {
        StepTo(t);
        // Time past the end carries into the next loop. At 30 s the value is 360 * 6/12 = 180, and
        // at 12 s a fresh loop gives 0.
        EXPECT_NEAR(Value(), 360.0 * std::fmod(t, 12.0) / 12.0, 1e-9) << "t=" << t;
        EXPECT_TRUE(animation.Running());
    }
}

TEST_F(AnimatorTest, AutoReverseTurnsAtEachEndAndFlipsInverse) {
    SetUp(0, 3, 4);
    animation.SetLoop(true);
    animation.SetAutoReverse(true);
    animation.SetInterpolation(TInterpolationType::itSinusoidal);
    animation.Start();
    EXPECT_EQ(Value(), 0);
    struct Sample {
        double t;
        double along; // where on the forward curve the value lies
        bool inverse;
    };
    // Each full cycle is 8 s, 4 s out and 4 s back. At 4.5 s the run is 0.5 s into the way back,
    // so the value lies at 3.5 along the forward curve with Inverse true. At 16.25 s two cycles
    // are done, leaving 0.25 s forward.
    const Sample samples[] = {{1, 1, false},    {3, 3, false}, {4.5, 3.5, true},  {6, 2, true},
                              {7.9, 0.1, true}, {9, 1, false}, {12.5, 3.5, true}, {16.25, 0.25, false}};
    for (const Sample& s : samples) {
        StepTo(s.t);
        EXPECT_NEAR(Value(), Pulse(s.along), 1e-9) << "t=" << s.t;
        EXPECT_EQ(animation.Inverse(), s.inverse) << "t=" << s.t;
    }
}

TEST_F(AnimatorTest, EnabledStartsAndDisabledStopsAtTheEndOfTheCurrentDirection) {
    SetUp(280, 50, 4);
    animation.SetEnabled(true);
    EXPECT_TRUE(animation.Running());
    StepTo(2);
    // Two seconds of a 4 s run from 280 to 50 gives 165.
    EXPECT_DOUBLE_EQ(Value(), 165);

    animation.SetEnabled(true); // the current value changes nothing
    EXPECT_DOUBLE_EQ(Value(), 165);
    StepTo(3);
    EXPECT_DOUBLE_EQ(Value(), 107.5);

    animation.SetEnabled(false);
    EXPECT_EQ(Value(), 50);
    EXPECT_FALSE(animation.Running());

    animation.SetEnabled(true); // restarts from the start value
    // Re-enabled at 3 s from 280, so at 4 s it is again 1 s in: 222.5.
    EXPECT_EQ(Value(), 280);
    StepTo(4);
    EXPECT_DOUBLE_EQ(Value(), 222.5);
}

TEST_F(AnimatorTest, AFinishedAnimationStaysEnabledUntilDisabled) {
    SetUp(280, 50, 4);
    animation.SetEnabled(true);
    StepTo(5);
    EXPECT_EQ(Value(), 50);
    const size_t pushed = values.size();
    animation.SetEnabled(true);
    // Already finished, so disabling pushes no stop value. Only the next true restarts it.
    animation.SetEnabled(false); // not running: nothing to stop
    EXPECT_EQ(values.size(), pushed);
    animation.SetEnabled(true);
    EXPECT_EQ(Value(), 280);
}

TEST_F(AnimatorTest, APulseStoppedOnItsWayBackRestartsBackwardsFromItsStopValue) {
    SetUp(0, 3, 4);
    animation.SetLoop(true);
    animation.SetAutoReverse(true);
    animation.SetInterpolation(TInterpolationType::itSinusoidal);
    animation.SetEnabled(true);
    StepTo(5);
    // At 5 s the pulse is 1 s on its way back, so disabling ends it at 0 with Inverse left true.
    // Re-enabling runs backward from 3, and 1 s later it lies at 3 along the forward curve.
    animation.SetEnabled(false);
    EXPECT_EQ(Value(), 0);
    animation.SetEnabled(true);
    EXPECT_EQ(Value(), 3);
    StepTo(6);
    EXPECT_NEAR(Value(), Pulse(3), 1e-9);
}

TEST_F(AnimatorTest, NothingStartsOrMovesWhileTheGuardSaysNo) {
    bool visible = false;
    SetUp(0, 10, 2);
    // The guard is consulted both when starting and at each step.
    animation.SetRunGuard([&visible] { return visible; });
    animation.SetEnabled(true);
    EXPECT_FALSE(animation.Running());
    EXPECT_TRUE(values.empty());

    visible = true;
    animation.Start();
    StepTo(0.5);
    visible = false;
    StepTo(1.5);
    // It ran 0.5 s before the guard said no. A quarter of 0 to 10 gives 2.5, and the step at 1.5 s
    // moved nothing.
    EXPECT_DOUBLE_EQ(Value(), 2.5);
    visible = true;
    StepTo(1.9); // resumes where it stood, not where the clock is
    // The held second from 0.5 s to 1.5 s is not counted. That leaves 0.5 + 0.4 = 0.9 s of 2,
    // giving 4.5.
    EXPECT_DOUBLE_EQ(Value(), 4.5);
}

TEST_F(AnimatorTest, AnEmptyDurationSetsTheEndValueAndNeverLoops) {
    SetUp(1, 2, 0);
    animation.SetLoop(true);
    animation.Start();
    // A zero duration pushes the end value at once and does not loop. With Inverse set, the end is
    // the start value 1.
    EXPECT_EQ(Value(), 2);
    EXPECT_FALSE(animation.Running());
    animation.SetInverse(true);
    animation.Start();
    EXPECT_EQ(Value(), 1);
    EXPECT_FALSE(animation.Running());
}

TEST_F(AnimatorTest, TriggersRunInTheSetDirectionAndTriggerInverseTheOtherWay) {
    struct Case {
        bool setInverse;
        bool backward;
        double first;
    };
    // A backward trigger flips the set direction, so the mixed rows start at 10 and the others at
    // 0. Stop then sets the opposite end.
    const Case cases[] = {{false, false, 0}, {false, true, 10}, {true, false, 10}, {true, true, 0}};
    for (const Case& c : cases) {
        SetUp(0, 10, 1);
        animation.SetInverse(c.setInverse);
        animation.StartTriggered(c.backward);
        EXPECT_EQ(Value(), c.first) << c.setInverse << c.backward;
        animation.Stop();
        EXPECT_EQ(Value(), 10 - c.first) << c.setInverse << c.backward;
    }
}

TEST_F(AnimatorTest, ColourAnimatorInterpolatesEachChannel) {
    ColorAnimator colour;
    TAlphaColor seen = 0;
    colour.SetSink([&seen](const TAlphaColor& c) { seen = c; });
    colour.SetStartValue(0xFFEFEFEF);
    colour.SetStopValue(0xFFFFD541);
    colour.SetDuration(0.2);
    colour.Start();
    EXPECT_EQ(seen, 0xFFEFEFEFu);
    StepTo(0.1);
    // Halfway through 0.2 s each channel is midway, the same values the curve test checks.
    EXPECT_EQ(seen, 0xFFF7E298u);
    StepTo(0.2);
    EXPECT_EQ(seen, 0xFFFFD541u);
}

} // namespace
} // namespace vorlan
