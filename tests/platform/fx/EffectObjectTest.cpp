/*
 * Tests TShadowEffect and TGaussianBlurEffect as objects. Outset says how many units the painter
 * must grow a control's image on each side, and Apply turns that grown image into the effect's
 * output at a given scale. TileSource builds the input the painter would hand over, and
 * EdgesAreClear, ClearBorders and ReachRightOfTheTile read the output back. Further tests paint a
 * tile through RenderControl, check that a changed setting marks the parent for repaint through
 * TProbe, and feed settings far out of range to check that they are clamped and still render.
 */
#include "platform/controls/Shapes.h"
#include "platform/controls/Surface.h"
#include "platform/fx/GaussianBlurEffect.h"
#include "platform/fx/ShadowEffect.h"
#include "tests/platform/controls/TestClasses.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vorlan {
namespace {

using testing::TProbe;

// The parent's 25 x 25 opaque square as the painter hands it to an effect: grown by the effect's
// outset, at `scale` pixels per unit.
QImage TileSource(const TEffect& effect, qreal scale) {
    // The outset is in units, so each side is scaled, and the total is rounded up. For example, 33
    // units at scale 1.25 give ceil(41.25) = 42 pixels.
    const TRectF outset = effect.Outset();
    QImage image(static_cast<int>(std::ceil((25 + outset.Left + outset.Right) * scale)),
                 static_cast<int>(std::ceil((25 + outset.Top + outset.Bottom) * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRectF(outset.Left * scale, outset.Top * scale, 25 * scale, 25 * scale), Qt::white);
    return image;
}

// This holds only if every pixel on the four outer rows and columns has alpha 0, so nothing the
// effect drew was cut off by the outset.
bool EdgesAreClear(const QImage& image) {
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, 0)) || qAlpha(image.pixel(x, image.height() - 1))) {
            return false;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(0, y)) || qAlpha(image.pixel(image.width() - 1, y))) {
            return false;
        }
    }
    return true;
}

TEST(ShadowEffect, DrawsTheTileOverItsShadowDownRightWithinTheOutset) {
    TShadowEffect shadow; // Distance 3, Direction 45, Softness 0.3, Opacity 0.6, black
    const TRectF outset = shadow.Outset();
    // A shadow falling down and right needs more room on the right and at the bottom.
    EXPECT_GT(outset.Right, outset.Left);
    EXPECT_GT(outset.Bottom, outset.Top);
    const QImage result = shadow.Apply(TileSource(shadow, 1), 1);
    // This maps tile coordinates to result pixels at scale 1 by adding the outset, truncated to
    // whole pixels.
    const auto at = [&](int x, int y) { return result.pixel(x + int(outset.Left), y + int(outset.Top)); };
    EXPECT_EQ(at(12, 12), qRgba(255, 255, 255, 255)) << "the tile itself, on top";
    EXPECT_GT(qAlpha(at(26, 26)), 30) << "shadow beyond the lower right corner";
    EXPECT_EQ(qRed(at(26, 26)), 0);
    // The upper-left shade must be under a quarter of the alpha at the lower right.
    EXPECT_LT(qAlpha(at(-2, -2)), qAlpha(at(26, 26)) / 4) << "little at the upper left";
}

TEST(ShadowEffect, APaintedTileCastsItsShadowBeyondItsBoundsDownRight) {
    TLayout window;
    window.SetSize(40, 40);
    auto* tile = new TRectangle;
    tile->SetBounds(5, 5, 25, 25);
    tile->Fill()->SetColor(0xFFFFFFFF);
    tile->Stroke()->SetKind(TBrushKind::None);
    tile->SetParent(&window);
    auto* shadow = new TShadowEffect;
    shadow->SetParent(tile);
    for (qreal scale : {1.0, 2.0}) {
        // The tile spans units 5 to 30, so (17, 17) is inside it, (31, 31) and (20, 31) lie just
        // below or past it, and (1, 1) lies above and to the left. The alpha lambda scales units
        // to pixels and rounds with toPoint.
        const QImage image = RenderControl(window, scale);
        const auto alpha = [&](int x, int y) {
            return qAlpha(image.pixel(QPointF(x * scale, y * scale).toPoint()));
        };
        EXPECT_EQ(image.pixel(QPointF(17 * scale, 17 * scale).toPoint()), qRgba(255, 255, 255, 255)) << scale;
        EXPECT_GT(alpha(31, 31), 30) << "below and right of the tile, at " << scale;
        EXPECT_GT(alpha(20, 31), 60) << "under the tile's lower edge, at " << scale;
        EXPECT_EQ(alpha(1, 1), 0) << "nothing above and left, at " << scale;
    }
}

// How many clear pixels lie between each side of the image and the nearest one that is not:
// left, top, right, bottom.
std::array<int, 4> ClearBorders(const QImage& image) {
    // These start at the full size, so an image with no covered pixel reports its width or height
    // for every side.
    int left = image.width(), top = image.height(), right = image.width(), bottom = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                // The distance from the right edge is width - 1 - x, so a pixel in the last column
                // gives 0.
                right = std::min(right, image.width() - 1 - x);
                bottom = std::min(bottom, image.height() - 1 - y);
            }
    return {left, top, right, bottom};
}

TEST(ShadowEffect, TheShadowFallsWhereItsSettingsPutItWithinATightOutset) {
    struct Point {
        float x, y; // in units from the tile's upper left corner (the tile is 25 x 25)
        int minAlpha, maxAlpha;
    };
    struct Case {
        float distance, direction, softness;
        std::vector<Point> points; // worked out from the shift (distance along the direction) and the blur
    };
    const Case cases[] = {
        // Shifted (2.1, 2.1): the lower right corner is shaded, the upper left is not.
        {3, 45, 0.3f, {{26, 26, 40, 255}, {-3, -3, 0, 10}}},
        // Shifted one unit straight down, nearly sharp: a dark row under the tile, nothing beside it.
        {1, 90, 0.05f, {{12, 25.2f, 150, 255}, {27, 12, 0, 0}, {-2, 12, 0, 0}}},
        // Shifted (-9.4, -3.4), very soft: a broad shade left of the tile, a faint one right of it.
        {10, 200, 1.0f, {{-5, 12, 60, 255}, {30, 12, 0, 40}}},
        // No shift and no blur: the shadow hides wholly under the tile.
        {0, 0, 0, {{25.5f, 12, 0, 0}, {12, 25.5f, 0, 0}, {-0.5f, -0.5f, 0, 0}}},
    };
    for (const Case& c : cases) {
        TShadowEffect shadow;
        shadow.SetDistance(c.distance);
        shadow.SetDirection(c.direction);
        shadow.SetSoftness(c.softness);
        // With full opacity the alpha bounds measure the shadow's shape alone.
        shadow.SetOpacity(1);
        const TRectF outset = shadow.Outset();
        for (qreal scale : {1.0, 1.25, 2.0}) {
            const QImage result = shadow.Apply(TileSource(shadow, scale), scale);
            const std::string what = std::to_string(c.distance) + " " + std::to_string(c.direction) + " " +
                                     std::to_string(c.softness) + " at " + std::to_string(scale);
            EXPECT_TRUE(EdgesAreClear(result)) << what;
            for (const Point& p : c.points) {
                // Points in tile units are shifted by the outset, then scaled and truncated to a
                // pixel.
                const QPoint at(static_cast<int>((outset.Left + p.x) * scale),
                                static_cast<int>((outset.Top + p.y) * scale));
                const QRgb pixel = result.pixel(at);
                EXPECT_GE(qAlpha(pixel), p.minAlpha) << what << " at " << p.x << ", " << p.y;
                EXPECT_LE(qAlpha(pixel), p.maxAlpha) << what << " at " << p.x << ", " << p.y;
                EXPECT_EQ(qRed(pixel), 0) << "a black shadow, " << what << " at " << p.x << ", " << p.y;
            }
            // The outset holds the shadow with little to spare: a few clear units on every side, more
            // for a shadow that is shifted away from a side or blurred.
            for (int border : ClearBorders(result))
                EXPECT_LE(border, (5 + c.distance + 12 * c.softness) * scale + 1) << what;
        }
    }
}

TEST(GaussianBlurEffect, TheOutsetHoldsTheWholeBlurAtEveryScale) {
    for (float amount : {0.0f, 0.5f, 1.0f, 3.0f}) {
        TGaussianBlurEffect blur;
        blur.SetBlurAmount(amount);
        for (qreal scale : {1.0, 1.5, 2.0}) {
            const QImage source = TileSource(blur, scale);
            const QImage result = blur.Apply(source, scale);
            // The result keeps the source's size, because the outset has already made room for the
            // blur.
            EXPECT_EQ(result.size(), source.size());
            EXPECT_TRUE(amount == 0 || EdgesAreClear(result)) << amount << " at " << scale;
            // Only amount 0 returns the source unchanged; every other amount must change it.
            EXPECT_EQ(amount == 0, result == source) << amount << " at " << scale;
        }
    }
}

// The furthest column right of the tile, along its middle row, that the effect's output reaches.
int ReachRightOfTheTile(const TEffect& effect) {
    // This runs at scale 1. The tile fills columns left to left + 24, so the first column past it
    // counts as reach 1. The last covered column wins, and 0 means nothing spread past the tile.
    const QImage result = effect.Apply(TileSource(effect, 1), 1);
    const int left = static_cast<int>(effect.Outset().Left);
    const int row = static_cast<int>(effect.Outset().Top) + 12;
    int reach = 0;
    for (int x = left + 25; x < result.width(); ++x)
        if (qAlpha(result.pixel(x, row)) > 0)
            reach = x - (left + 24);
    return reach;
}

TEST(Effects, SofterShadowsAndStrongerBlursSpreadFurther) {
    struct Case {
        const char* what;
        std::vector<float> settings; // in rising order
        std::function<std::unique_ptr<TEffect>(float)> make;
        // This is checked exactly; each later setting must reach strictly further than the one
        // before it.
        int sharpReach; // at the first setting
    };
    const Case cases[] = {
        {"shadow softness",
         {0, 0.1f, 0.3f, 0.6f},
         [](float v) {
             auto shadow = std::make_unique<TShadowEffect>();
             shadow->SetSoftness(v);
             return shadow;
         },
         2}, // Distance 3 at 45 degrees, sharp: two columns past the tile
        {"blur amount",
         {0, 0.5f, 1, 3},
         [](float v) {
             auto blur = std::make_unique<TGaussianBlurEffect>();
             blur->SetBlurAmount(v);
             return blur;
         },
         0},
    };
    for (const Case& c : cases) {
        int previous = -1;
        for (float v : c.settings) {
            // make returns a temporary unique_ptr; it lives until the end of this statement, which
            // covers the call.
            const int reach = ReachRightOfTheTile(*c.make(v));
            // previous is -1 only before the first setting, which selects the exact check.
            if (previous < 0)
                EXPECT_EQ(reach, c.sharpReach) << c.what << " " << v;
            else
                EXPECT_GT(reach, previous) << c.what << " " << v;
            previous = reach;
        }
    }
}

// The cases run in order on the same two effects, so each "same" case repeats the value the effect
// holds at that moment. 3 and black match the shadow's defaults noted in the other tests, and the
// test expects 0.5 to match the blur's default.
TEST(Effects, ANewSettingMarksTheParentForRepaintAndTheSameOneDoesNot) {
    TProbe parent;
    auto* shadow = new TShadowEffect;
    auto* blur = new TGaussianBlurEffect;
    shadow->SetParent(&parent);
    blur->SetParent(&parent);
    struct Case {
        const char* what;
        std::function<void()> set;
        bool dirty;
    };
    const Case cases[] = {
        {"same distance", [&] { shadow->SetDistance(3); }, false},
        {"distance", [&] { shadow->SetDistance(4); }, true},
        {"direction", [&] { shadow->SetDirection(90); }, true},
        {"softness", [&] { shadow->SetSoftness(0.1f); }, true},
        {"opacity", [&] { shadow->SetOpacity(0.5f); }, true},
        {"same colour", [&] { shadow->SetShadowColor(0xFF000000); }, false},
        {"colour", [&] { shadow->SetShadowColor(0xFF808080); }, true},
        {"same blur", [&] { blur->SetBlurAmount(0.5f); }, false},
        {"blur", [&] { blur->SetBlurAmount(1); }, true},
        {"disabled", [&] { blur->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        // The flag is cleared before every case, so each case is judged on its own setter call
        // alone.
        parent.ClearEffectDirty();
        c.set();
        EXPECT_EQ(parent.EffectDirty(), c.dirty) << c.what;
    }
}

// Settings beyond what can be seen once asked for images of tens of gigabytes, and 1e30 overflowed
// the conversion of the spread to whole pixels.
TEST(Effects, OutOfSightSettingsAreClampedAndStillRenderSmallImages) {
    // The cases below expect these limits: blur amount in 0 to 50, softness up to 12.5 and
    // distance in -1000 to 1000. NaN reads back as 0.
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TEffect>()> make;
        std::function<float(const TEffect&)> read;
        float expected;
    };
    const auto shadow = [](std::function<void(TShadowEffect&)> set) {
        return [set] {
            auto s = std::make_unique<TShadowEffect>();
            set(*s);
            // This converts to the base-class pointer so that every case's make has the same type.
            return std::unique_ptr<TEffect>(std::move(s));
        };
    };
    const auto blur = [](float amount) {
        return [amount] {
            auto b = std::make_unique<TGaussianBlurEffect>();
            b->SetBlurAmount(amount);
            return std::unique_ptr<TEffect>(std::move(b));
        };
    };
    const auto blurAmount = [](const TEffect& e) {
        // Each case pairs a reader with the maker of the matching class, so the downcast names the
        // effect's real type.
        return static_cast<const TGaussianBlurEffect&>(e).BlurAmount();
    };
    const auto softness = [](const TEffect& e) { return static_cast<const TShadowEffect&>(e).Softness(); };
    const auto distance = [](const TEffect& e) { return static_cast<const TShadowEffect&>(e).Distance(); };
    const Case cases[] = {
        {"blur 3 as given", blur(3), blurAmount, 3},
        {"blur 10000", blur(10000), blurAmount, 50},
        {"blur 1e30", blur(1e30f), blurAmount, 50},
        {"blur inf", blur(inf), blurAmount, 50},
        {"blur nan", blur(nan), blurAmount, 0},
        {"blur -5", blur(-5), blurAmount, 0},
        {"softness 10000", shadow([](TShadowEffect& s) { s.SetSoftness(10000); }), softness, 12.5f},
        {"softness 1e30", shadow([](TShadowEffect& s) { s.SetSoftness(1e30f); }), softness, 12.5f},
        {"softness nan", shadow([](TShadowEffect& s) { s.SetSoftness(nan); }), softness, 0},
        {"distance -1e30", shadow([](TShadowEffect& s) { s.SetDistance(-1e30f); }), distance, -1000},
        {"distance inf", shadow([](TShadowEffect& s) { s.SetDistance(inf); }), distance, 1000},
        {"direction inf", shadow([](TShadowEffect& s) { s.SetDirection(inf); }), distance, 3},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TEffect> effect = c.make();
        EXPECT_EQ(c.read(*effect), c.expected) << c.what;
        const TRectF outset = effect->Outset();
        for (float side : {outset.Left, outset.Top, outset.Right, outset.Bottom}) {
            EXPECT_TRUE(std::isfinite(side)) << c.what;
            // No side may be infinite or above 1400 units, which keeps the grown source image
            // small.
            EXPECT_LE(side, 1400) << c.what;
        }
        const QImage result = effect->Apply(TileSource(*effect, 1), 1);
        EXPECT_FALSE(result.isNull()) << c.what;
    }
}

} // namespace
} // namespace vorlan
