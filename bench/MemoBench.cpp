// Appending log lines over a long run into the window's real memo widget: the time per line must
// stay flat as the run grows.
#include <QApplication>
#include <memory>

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
