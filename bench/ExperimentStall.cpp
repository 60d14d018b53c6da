// How the Experiment window keeps every window answering while it breeds: the longest gap between
// the ticks of a 1 ms timer on the window's thread during an experiment (the event loop's longest
// stall), with the main window's own run going on at slider 90, for one setting, a short sweep and
// a sweep of the most values allowed (1000); and how long Cancel takes to stop
// the workers of experiments whose runs or generations are very long.
//   build/bench/experiment_stall [THREADS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/StartUp.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Edit.h"
#include "platform/windows/TrackBar.h"
#include "ui/experiment/ExperimentUnit.h"
#include "ui/main/MainUnit.h"

namespace {

using namespace vorlan;

struct Setting {
    const char* what;
    const char *mutations, *offspring, *maxGen, *runs;
    int vary;
    const char *from = "", *to = "", *step = "";
    int values = 1; // of the sweep
};

void Fill(TExperimentForm& form, const Setting& s) {
    auto box = [&](const char* name, const char* text) { form.FindComponent(name)->As<TEdit>()->SetText(text); };
    box("Mutations", s.mutations);
    box("Offspring", s.offspring);
    box("MaxGen", s.maxGen);
    box("Runs", s.runs);
    box("Seed", "1");
    form.FindComponent("Vary")->As<TComboBox>()->SetItemIndex(s.vary);
    if (s.vary) {
        box("From", s.from);
        box("To", s.to);
        box("Step", s.step);
    }
}

void MeasureStall(TExperimentForm& form, TMainForm& main, const Setting& s) {
    Fill(form, s);
    main.RunButtonClick(); // the main window's run goes on beside the experiment
    std::vector<double> gaps;
    QElapsedTimer clock, sinceTick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        gaps.push_back(static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    clock.start();
    form.StartButtonClick();
    sinceTick.start();
    probe.start(1);
    while (form.Running())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.stop();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;
    main.ResetButtonClick();
    std::sort(gaps.begin(), gaps.end());
    const double runs = std::stod(s.runs) * s.values;
    std::printf("%-58s %8.1f s %9.0f runs/s   stall: longest %5.1f ms, 99th %4.1f ms   longest refresh %5.1f ms\n",
                s.what, seconds, runs / seconds, gaps.back(), gaps[gaps.size() * 99 / 100], form.LongestRefreshMs());
}

void MeasureCancel(TExperimentForm& form, const Setting& s) {
    Fill(form, s);
    form.StartButtonClick();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    clock.restart();
    form.CancelButtonClick();
    std::printf("%-58s Cancel took %.1f ms\n", s.what, static_cast<double>(clock.nsecsElapsed()) / 1e6);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterAllClasses();
    auto main = std::make_unique<TMainForm>(nullptr);
    main->LoadDescription(MainFormDescription());
    main->Show();
    main->FindComponent("Mutations")->As<TEdit>()->SetText("100");
    main->FindComponent("MaxGen")->As<TEdit>()->SetText("100000");
    main->FindComponent("TrackBar1")->As<TTrackBar>()->SetValue(90);
    auto form = std::make_unique<TExperimentForm>(nullptr);
    form->LoadDescription(ExperimentFormDescription());
    form->Show();
    const int threads = argc > 1 ? std::stoi(argv[1]) : static_cast<int>(std::thread::hardware_concurrency());
    form->SetThreads(threads);
    std::printf("%d worker threads; the main window runs at slider 90 meanwhile\n", threads);

    MeasureStall(*form, *main, {"one setting: 5 %, 100 offspring, Max 100, 20000 runs", "5", "100", "100", "20000", 0});
    MeasureStall(*form, *main,
                 {"sweep 1-30 %, 200 runs a point, 100 offspring, Max 1000", "5", "100", "1000", "200", 1, "1", "30", "1",
                  30});
    // A refresh costs the same at the thousandth value as at the tenth: the summary grows by the new
    // lines and the axis is worked out, not listed.
    MeasureStall(*form, *main,
                 {"sweep offspring 10-100 (10 values), 10 runs a point, Max 100", "5", "100", "100", "10", 2, "10",
                  "100", "10", 10});
    MeasureStall(*form, *main,
                 {"sweep offspring 1-1000 (1000 values), 10 runs a point, Max 100", "5", "100", "100", "10", 2, "1",
                  "1000", "1", 1000});
    MeasureStall(*form, *main, {"many short runs: 5 %, 10 offspring, Max 1, 2000000 runs", "5", "10", "1", "2000000", 0});
    MeasureStall(*form, *main, {"long runs: 100 %, 10 offspring, Max 300000, 8 runs", "100", "10", "300000", "8", 0});
    MeasureCancel(*form, {"cancel: runs that never end (100 %, Max 2000000000)", "100", "100", "2000000000", "1000", 0});
    MeasureCancel(*form, {"cancel: generations of 20000000 offspring", "5", "20000000", "1000", "1000", 0});

    form->BeforeDestruction();
    main->BeforeDestruction();
    return 0;
}
