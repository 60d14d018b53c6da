// The bitmap control's magic wand on pictures of growing size: a disc on white (a long outline to
// trace and thin out), one colour throughout (the whole picture joins the region), and a long
// sawtooth strip (an outline of hundreds of thousands of points).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "tests/support/SawtoothPicture.h"
#include "widgets/KitMagicWand.h"

namespace {

QImage Disc(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), size / 3.0, size / 3.0);
    return image;
}

void MagicWandOnADisc(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const QImage picture = Disc(size);
    size_t points = 0;
    for (auto _ : state) {
        const vorlan::TPolygon outline = vorlan::MagicWandOutline(picture, size / 2.0f, size / 2.0f, 0.5f, 50, 100);
        points = outline.size();
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["points"] = static_cast<double>(points);
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(MagicWandOnADisc)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void MagicWandOnOneColour(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorlan::MagicWandOutline(picture, size / 2.0f, size / 2.0f, 0.1f, 50, 100).data());
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(MagicWandOnOneColour)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void MagicWandOnASawtooth(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const QImage picture = vorlan::testing::SawtoothPicture(width);
    size_t points = 0;
    for (auto _ : state) {
        const vorlan::TPolygon outline = vorlan::MagicWandOutline(picture, 1, 15, 0.1f, 100, 100);
        points = outline.size();
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(MagicWandOnASawtooth)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace
