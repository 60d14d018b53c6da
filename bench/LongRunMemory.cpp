// A timed run of 100000 generations at slider 90 (1 ms ticks) through the real main window,
// offscreen, printing the resident size as the run goes: the generations log's line limit must hold
// it flat. At mutation 100 the target is never reached, so the run lasts its whole length.
//   build/bench/long_run_memory [GENERATIONS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/StartUp.h"
#include "engine/RunState.h"
#include "platform/windows/Edit.h"
#include "platform/windows/TrackBar.h"
#include "ui/main/MainUnit.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string generations = argc > 1 ? argv[1] : "100000";
    using namespace vorlan;
    RegisterAllClasses();
    auto form = std::make_unique<TMainForm>(nullptr);
    form->LoadDescription(MainFormDescription());
    form->Show();
    form->FindComponent("Mutations")->As<TEdit>()->SetText("100");
    form->FindComponent("Offspring")->As<TEdit>()->SetText("100");
    form->FindComponent("MaxGen")->As<TEdit>()->SetText(generations);
    form->FindComponent("TrackBar1")->As<TTrackBar>()->SetValue(90);
    QApplication::processEvents();

    std::printf("%12s %14s %10s\n", "generation", "resident (KB)", "seconds");
    QElapsedTimer clock;
    clock.start();
    int32_t reported = -1;
    const auto report = [&] {
        std::printf("%12d %14ld %10.1f\n", GenerationCount, ResidentKilobytes(), clock.elapsed() / 1000.0);
        std::fflush(stdout);
        reported = GenerationCount;
    };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (GenerationCount / 10000 != reported / 10000 || reported < 0)
            report();
        if (RunCompleted) {
            report();
            app.quit();
        }
    });
    sampler.start(50);
    form->RunButtonClick();
    app.exec();
    form->BeforeDestruction();
    return 0;
}
