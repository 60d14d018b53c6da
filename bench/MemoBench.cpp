// Appending log lines over a long run into the window's real memo widget: the time per line must
// stay flat as the run grows.
#include <QApplication>
#include <QPlainTextEdit>
#include <memory>
#include <string>

#include "bench/LogBench.h"
#include "platform/windows/Memo.h"

namespace {

class WindowMemo : public vorlan::LogMemo {
public:
    void Add(const std::string& line) override { memo_->Lines().Add(line); }
    void Clear() override { memo_->Lines().Clear(); }

private:
    std::unique_ptr<vorlan::TMemo> memo_ = std::make_unique<vorlan::TMemo>(nullptr);
};

// A batch of 500 lines into a shown editor in the log's font, flushed as the event loop would,
// when the memo already holds state.range(0) lines: the cost must not grow with the lines held.
void BM_ShownEditorBatch(benchmark::State& state) {
    vorlan::TMemo memo;
    memo.Font()->SetFamily("Courier New");
    memo.Font()->SetSize(12);
    memo.Editor()->resize(365, 118); // a hidden editor would put off laying out its lines
    memo.Editor()->show();
    int added = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i, ++added)
            memo.Lines().Add(std::to_string(added) + ": METHINKS IT IS LIKE A VORLAN");
        memo.Lines().Flush();
    };
    add(static_cast<int>(state.range(0)));
    for (auto _ : state)
        add(500);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ShownEditorBatch)->Arg(0)->Arg(100000)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorlan::bench::RegisterLogBenchmarks<WindowMemo>("TMemo");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
