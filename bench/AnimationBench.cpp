// The cost of one 30 ms animation step: the About window's three animations (the picture's turn,
// the blur's pulse, the lines' rise), and a colour animation as the speed button's style has them.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/controls/Image.h"
#include "platform/controls/PaintClasses.h"
#include "platform/controls/Shapes.h"
#include "platform/fx/Animation.h"
#include "platform/fx/AnimationDriver.h"
#include "platform/fx/FxClasses.h"
#include "platform/fx/GaussianBlurEffect.h"
#include "platform/windows/WindowClasses.h"

namespace {

using namespace vorlan;

// Creates a looping float animation owned by the target and starts it at once. The pointer is
// returned so that a caller can still change its settings after the start, as the blur's pulse
// does.
TFloatAnimation* Animate(TBaseObject& target, const char* property, float from, float to, float seconds) {
    auto* a = new TFloatAnimation(&target);
    a->SetPropertyName(property);
    a->SetStartValue(from);
    a->SetStopValue(to);
    a->SetDuration(seconds);
    a->SetLoop(true);
    a->SetParent(&target);
    a->Start();
    return a;
}

// Steps the shared driver by 30 ms of a clock of the benchmark's own.
void StepAll(benchmark::State& state) {
    // The driver's clock reads this local time by reference, so the benchmark decides exactly how
    // far each Step advances.
    double now = 0;
    AnimationDriver::Instance().SetClock([&now] { return now; });
    for (auto _ : state) {
        now += 0.030;
        AnimationDriver::Instance().Step();
    }
    // The clock is cleared before `now` goes out of scope, so the shared driver keeps no function
    // that reads a dead local.
    AnimationDriver::Instance().SetClock({});
}

// The picture and the layout live on the stack, and their animations are parented to them.
void BM_AboutWindowAnimationsStep(benchmark::State& state) {
    TImageControl picture;
    picture.SetWidth(200);
    picture.SetHeight(200);
    auto* blur = new TGaussianBlurEffect(&picture);
    blur->SetParent(&picture);
    TLayout lines;
    lines.SetWidth(300);
    lines.SetHeight(200);
    // A full turn takes 12 s, so one 30 ms step turns the picture by 360 / 12 * 0.030 = 0.9
    // degrees.
    Animate(picture, "RotationAngle", 0, 360, 12);
    // The blur amount swings between 0 and 3 over 4 s, then runs back because of auto-reverse,
    // eased by a sine curve.
    TFloatAnimation* pulse = Animate(*blur, "BlurAmount", 0, 3, 4);
    pulse->SetAutoReverse(true);
    pulse->SetInterpolation(TInterpolationType::itSinusoidal);
    // The lines fall in Y from 280 to 50 over 4 s, which is 230 / 4 * 0.030, about 1.7 units a
    // step.
    Animate(lines, "Position.Y", 280, 50, 4);
    StepAll(state);
}

void BM_ColourAnimationStep(benchmark::State& state) {
    TRectangle square;
    auto* a = new TColorAnimation(&square);
    a->SetPropertyName("Fill.Color");
    a->SetStartValue(0xFFEFEFEF);
    a->SetStopValue(0xFFFFD541);
    // At 0.2 s a loop lasts about 6.7 steps of 30 ms, so the colour wraps round every few steps.
    a->SetDuration(0.2f);
    a->SetLoop(true);
    a->SetParent(&square);
    a->Start();
    StepAll(state);
}

} // namespace

BENCHMARK(BM_AboutWindowAnimationsStep);
BENCHMARK(BM_ColourAnimationStep);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Only the window, paint and fx class groups are registered here, not the program's full set.
    RegisterWindowClasses();
    RegisterPaintClasses();
    RegisterFxClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
