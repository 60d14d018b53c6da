// Every paint and every mouse move lays a markup text out again from its first character. Side by
// side: the engine's hit-testing call and drawing call over a 20 KB text 300 units wide, and Qt's
// own rich-text layout of the same HTML (set it, lay it out) at the same width; then the engine's
// measuring call over hostile entity text of growing length.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <string>

#include "platform/paint/RecordingCanvas.h"
#include "widgets/markup/KitHTMLEngine.h"

namespace {

// Mixed tags in a form both read alike: bold, italic, underline, colours, anchors, line breaks.
std::string MarkupText() {
    const char* pieces[] = {
        "The <b>Vorlan</b> program breeds ",
        "<i>one phrase</i> from another, ",
        "<font color=\"#c02020\">letter by letter</font>, ",
        "keeping the <u>fittest</u> child of each generation; ",
        "see <a href=\"https://example.org/vorlan\">the notes</a> for more. ",
        "Cumulative selection finds the target in a few dozen generations.<br>",
    };
    std::string text;
    for (size_t i = 0; text.size() < 20 * 1024; ++i)
        text += pieces[i % std::size(pieces)];
    return text;
}

const std::string& Text() {
    static const std::string text = MarkupText();
    return text;
}

constexpr vorlan::TRectF Bounds{0, 0, 300, 1e6f};

void Setup(vorlan::TCanvas& canvas) {
    canvas.Font().SetFamily("Liberation Sans");
    canvas.Font().SetSize(12);
    canvas.Fill().SetColor(0xFF000000);
}

void EngineHitTest(benchmark::State& state) {
    vorlan::TRecordingCanvas canvas(false);
    Setup(canvas);
    for (auto _ : state) {
        std::string anchor, plain;
        float w = 0, h = 0;
        vorlan::RenderMarkup(canvas, Text(), Bounds, 150, 400, 1, true, false, true, 0xFF0000FF, 0xFF808080,
                             nullptr, 1, anchor, plain, w, h);
        benchmark::DoNotOptimize(h);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(EngineHitTest)->Unit(benchmark::kMillisecond);

void EngineDraw(benchmark::State& state) {
    QImage image(300, 1000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    vorlan::TPainterCanvas canvas(painter);
    Setup(canvas);
    for (auto _ : state) {
        std::string anchor, plain;
        float w = 0, h = 0;
        vorlan::RenderMarkup(canvas, Text(), Bounds, -1, -1, 1, false, false, true, 0xFF0000FF, 0xFF808080,
                             nullptr, 1, anchor, plain, w, h);
        benchmark::DoNotOptimize(h);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(EngineDraw)->Unit(benchmark::kMillisecond);

// Hostile text for the entity rounds: an "&" and then nothing but ";", each of which asks whether
// an entity ends there. The time should grow with the length, not with its square.
void EngineEntityRounds(benchmark::State& state) {
    const std::string text = "&" + std::string(static_cast<size_t>(state.range(0)), ';');
    vorlan::TRecordingCanvas canvas(false);
    Setup(canvas);
    for (auto _ : state) {
        std::string anchor, plain;
        float w = 0, h = 0;
        vorlan::RenderMarkup(canvas, text, Bounds, 0, 0, 1, false, true, true, 0xFF0000FF, 0xFF808080,
                             nullptr, 1, anchor, plain, w, h);
        benchmark::DoNotOptimize(h);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(EngineEntityRounds)
    ->RangeMultiplier(2)
    ->Range(20000, 80000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void QtRichTextLayout(benchmark::State& state) {
    const QString html = QString::fromStdString(Text());
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    for (auto _ : state) {
        QTextDocument doc;
        doc.setDefaultFont(font);
        doc.setTextWidth(300);
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.size().height());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(QtRichTextLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
