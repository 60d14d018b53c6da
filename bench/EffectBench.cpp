// What the effects cost when they must render: the 84 shadowed letter tiles after a change, and
// the About window's pulsing blur over its turning picture, per step.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "platform/fx/GaussianBlurEffect.h"
#include "platform/fx/ShadowEffect.h"

namespace {

// A 25 x 25 tile inside the room the effect asks for, as the painter hands it over.
QImage TileSource(const vorlan::TEffect& effect, double scale) {
    const vorlan::TRectF o = effect.Outset();
    QImage image(static_cast<int>((25 + o.Left + o.Right) * scale),
                 static_cast<int>((25 + o.Top + o.Bottom) * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRectF(o.Left * scale, o.Top * scale, 25 * scale, 25 * scale), Qt::white);
    return image;
}

void BM_ShadowedTiles(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100;
    vorlan::TShadowEffect shadow; // the tiles' own settings: 3, 45, 0.3, 0.6, black
    std::vector<QImage> tiles;
    for (int i = 0; i < 84; ++i) {
        tiles.push_back(TileSource(shadow, scale));
    }
    for (auto _ : state) {
        for (const QImage& tile : tiles) {
            benchmark::DoNotOptimize(shadow.Apply(tile, scale));
        }
    }
    state.SetItemsProcessed(state.iterations() * 84);
}
BENCHMARK(BM_ShadowedTiles)->ArgName("scale%")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_AboutBlurStep(benchmark::State& state) {
    vorlan::TGaussianBlurEffect blur;
    blur.SetBlurAmount(static_cast<float>(state.range(0)) / 10);
    const vorlan::TRectF o = blur.Outset();
    QImage picture(static_cast<int>(600 + o.Left + o.Right), static_cast<int>(600 + o.Top + o.Bottom),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    for (auto _ : state) {
        benchmark::DoNotOptimize(blur.Apply(picture, 1));
    }
}
BENCHMARK(BM_AboutBlurStep)->ArgName("amount*10")->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace
