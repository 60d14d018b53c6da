// A screen reader's full walk of a window's accessible tree: every element's role, name and children,
// as the accessibility bus asks for them, child by child. The real main window, and a window of 1000
// painted labels; each also with the tree marked changed before every question, which is what a walk
// cost when the element lists were worked out again for each child.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <memory>
#include <string>

#include "app/StartUp.h"
#include "engine/RunState.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/controls/Text.h"
#include "platform/windows/Form.h"
#include "ui/main/MainUnit.h"

namespace {

using namespace vorlan;

int Walk(QAccessibleInterface* node, bool changeEachTime) {
    int seen = 1;
    benchmark::DoNotOptimize(node->role());
    benchmark::DoNotOptimize(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i) {
        if (changeEachTime)
            PaintedTreeChanged();
        if (QAccessibleInterface* child = node->child(i))
            seen += Walk(child, changeEachTime);
    }
    return seen;
}

void WalkWindow(benchmark::State& state, QWidget* window) {
    const bool changeEachTime = state.range(0) != 0;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    int elements = 0;
    for (auto _ : state)
        elements = Walk(root, changeEachTime);
    state.counters["elements"] = elements;
}

void BM_WalkMainWindow(benchmark::State& state) {
    ResetRunStateForTests();
    auto form = std::make_unique<TMainForm>(nullptr);
    form->LoadDescription(MainFormDescription());
    form->Show();
    QApplication::processEvents();
    WalkWindow(state, form->Window());
    form->BeforeDestruction();
    form.reset();
    ResetRunStateForTests();
}

void BM_WalkThousandPaintedLabels(benchmark::State& state) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(800);
    form->SetClientHeight(600);
    for (int i = 0; i < 1000; ++i) {
        auto* label = new TText(form.get());
        label->SetBounds(static_cast<float>(i % 20) * 40, static_cast<float>(i / 20) * 12, 40, 12);
        label->SetText(std::to_string(i));
        label->SetParent(form.get());
    }
    form->Show();
    QApplication::processEvents();
    WalkWindow(state, form->Window());
    form->BeforeDestruction();
}

} // namespace

BENCHMARK(BM_WalkMainWindow)->ArgName("changed_before_each_question")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkThousandPaintedLabels)
    ->ArgName("changed_before_each_question")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterAllClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
