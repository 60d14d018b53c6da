// Generations per second of the run-to-completion loop through the real main window (offscreen)
// against the engine alone with nobody listening, same parameters and seed, side by side; and the
// timed run at slider 90 with the window repainting; and the building of the main window from its
// description (after the first, so without the one-off costs of a process's first fonts and styles).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <memory>

#include "app/StartUp.h"
#include "control/RunController.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "platform/windows/Edit.h"
#include "platform/windows/Timer.h"
#include "platform/windows/TrackBar.h"
#include "ui/main/MainUnit.h"

namespace {

using namespace vorlan;

constexpr uint32_t Seed = 1;

struct Parameters {
    const char* mutation;
    const char* offspring;
    const char* maxGen;
};

std::unique_ptr<TMainForm> ShownWindow(const Parameters& p, float speed) {
    ResetRunStateForTests();
    SetSeedOverride(Seed);
    auto form = std::make_unique<TMainForm>(nullptr);
    form->LoadDescription(MainFormDescription());
    form->Show();
    auto box = [&](const char* name, const char* text) {
        form->FindComponent(name)->As<TEdit>()->SetText(text);
    };
    box("Mutations", p.mutation);
    box("Offspring", p.offspring);
    box("MaxGen", p.maxGen);
    form->FindComponent("TrackBar1")->As<TTrackBar>()->SetValue(speed);
    QApplication::processEvents();
    return form;
}

void Close(std::unique_ptr<TMainForm>& form) {
    form->BeforeDestruction();
    form.reset();
    ResetRunStateForTests();
}

// The whole Fast run, from the click until the window has taken in its final state.
void BM_WindowRunToCompletion(benchmark::State& state, Parameters p) {
    auto form = ShownWindow(p, 100);
    int64_t generations = 0;
    for (auto _ : state) {
        form->RunButtonClick();
        QApplication::processEvents();
        generations += GenerationCount;
    }
    state.counters["generations_per_second"] =
        benchmark::Counter(static_cast<double>(generations), benchmark::Counter::kIsRate);
    Close(form);
}

void BM_EngineRunToCompletion(benchmark::State& state, Parameters p) {
    ResetRunStateForTests();
    SetSeedOverride(Seed);
    StringBox mutations(p.mutation), maxGen(p.maxGen), offspring(p.offspring);
    const ParameterBoxes boxes{mutations, maxGen, offspring};
    DrawRandomStart();
    int64_t generations = 0;
    for (auto _ : state) {
        ResetRun(boxes);
        RunToCompletion();
        generations += GenerationCount;
    }
    state.counters["generations_per_second"] =
        benchmark::Counter(static_cast<double>(generations), benchmark::Counter::kIsRate);
    ResetRunStateForTests();
}

// A timed run at slider 90 (1 ms interval) for a fixed wall time, the window shown and repainting.
// The mutation rates chosen never reach the target, so the run lasts; at 100 % nearly every tile of
// the fittest row changes every generation.
void BM_WindowTimedRunAtSlider90(benchmark::State& state) {
    const std::string mutation = std::to_string(state.range(1));
    auto form = ShownWindow({mutation.c_str(), "100", "1000000"}, 90);
    const int millis = static_cast<int>(state.range(0));
    int64_t generations = 0;
    double seconds = 0;
    for (auto _ : state) {
        form->RunButtonClick();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop; // as the program's own loop delivers ticks and paints
        QTimer::singleShot(millis, &loop, &QEventLoop::quit);
        loop.exec();
        seconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        generations += GenerationCount;
        form->PauseButtonClick();
    }
    state.counters["generations_per_second"] = static_cast<double>(generations) / seconds;
    Close(form);
}

void BM_BuildMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        ResetRunStateForTests();
        auto form = std::make_unique<TMainForm>(nullptr);
        form->LoadDescription(MainFormDescription());
        Close(form);
    }
}

} // namespace

BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EngineRunToCompletion, mutation100_offspring100_maxgen100000, Parameters{"100", "100", "100000"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WindowRunToCompletion, mutation100_offspring100_maxgen100000, Parameters{"100", "100", "100000"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowTimedRunAtSlider90)
    ->ArgNames({"milliseconds", "mutation"})
    ->Args({2000, 100})
    ->Args({2000, 34})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
