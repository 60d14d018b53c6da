// One animation step of the open About window: the driver moves the rotation, the blur pulse and
// the slide, and the window paints the turned, blurred 480 x 480 picture under the text. The
// animation layer's step is 30 ms, so a step must cost well under that.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/StartUp.h"
#include "platform/fx/AnimationDriver.h"
#include "ui/about/AboutUnit.h"

namespace {

void BM_AboutWindowStep(benchmark::State& state) {
    double now = 0;
    vorlan::AnimationDriver& driver = vorlan::AnimationDriver::Instance();
    driver.SetClock([&now] { return now; });
    vorlan::TAboutBox box(nullptr);
    box.LoadDescription(vorlan::AboutFormDescription());
    box.Show();
    box.FormActivate();
    QWidget* surface = box.HostSurface();
    for (auto _ : state) {
        now += 0.030;
        driver.Step();
        benchmark::DoNotOptimize(surface->grab()); // paints now, as the next frame would
    }
    box.Close();
    driver.SetClock({});
}
BENCHMARK(BM_AboutWindowStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorlan::RegisterAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
