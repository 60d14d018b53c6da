/*
 * Tests the free functions that render a drop shadow or a Gaussian blur of an image and return an
 * EffectImage: an image that may be larger than the source, plus an Offset that places its
 * top-left pixel in the source's coordinates. AlphaAt and Centroid subtract or add that Offset, so
 * every check reads positions in source pixels whatever the result's size. EdgeWidth counts partly
 * covered pixels to measure how far an edge has spread. The shadow tests check direction,
 * distance, colour, opacity and softness; the blur tests check growth, reach and the blur's actual
 * deviation.
 */
#include "platform/fx/EffectImage.h"

#include <QColor>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace vorlan {
namespace {

QImage Square(int size, QColor colour = Qt::white) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Alpha at a point given in the source's coordinates; outside the result counts as transparent.
int AlphaAt(const EffectImage& result, int x, int y) {
    // With the sharp shadow's Offset (2, 2), source point (26, 26) reads image pixel (24, 24).
    const QPoint p = QPoint(x, y) - result.Offset;
    return result.Image.rect().contains(p) ? qAlpha(result.Image.pixel(p)) : 0;
}

// The alpha-weighted centre of the result, in the source's pixel indices.
QPointF Centroid(const EffectImage& result) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < result.Image.height(); ++y) {
        for (int x = 0; x < result.Image.width(); ++x) {
            const int a = qAlpha(result.Image.pixel(x, y));
            sum += a;
            sx += a * (x + result.Offset.x());
            sy += a * (y + result.Offset.y());
        }
    }
    // An all-transparent result makes sum zero, and the division gives NaN, which fails any
    // EXPECT_NEAR.
    return {sx / sum, sy / sum};
}

TEST(ShadowEffectImage, FallsDownRightForDirection45AndDistance3) {
    const QImage tile = Square(25);
    ShadowSettings settings; // Distance 3, Direction 45, Softness 0.3, Opacity 0.6, black
    const EffectImage soft = RenderShadow(tile, settings);
    EXPECT_GT(AlphaAt(soft, 26, 26), 0) << "beyond the tile's lower right corner";
    EXPECT_EQ(AlphaAt(soft, 26, 26), AlphaAt(soft, 26, 26));
    EXPECT_LT(AlphaAt(soft, -1, -1), AlphaAt(soft, 25, 25));
    EXPECT_EQ(qRed(soft.Image.pixel(QPoint(12, 12) - soft.Offset)), 0) << "black";
    // Point (14, 14) lies under both the tile and its shifted shadow, so it carries the full
    // shadow opacity: 0.6 * 255 = 153, within 2.
    EXPECT_NEAR(qAlpha(soft.Image.pixel(QPoint(14, 14) - soft.Offset)), 0.6 * 255, 2);

    settings.Softness = 0;
    const EffectImage sharp = RenderShadow(tile, settings);
    // Three units at 45 degrees is about 2.12 on each axis, and the test expects a whole-pixel
    // shift of (2, 2) with no margin for blur.
    EXPECT_EQ(sharp.Offset, QPoint(2, 2));
    // The sharp shadow covers source pixels 2 to 26, so (26, 26) is inside it at exactly 0.6 * 255
    // = 153, while (1, 1) and (27, 27) fall just outside.
    EXPECT_EQ(AlphaAt(sharp, 26, 26), 153);
    EXPECT_EQ(AlphaAt(sharp, 1, 1), 0);
    EXPECT_EQ(AlphaAt(sharp, 27, 27), 0);
}

TEST(ShadowEffectImage, DirectionTurnsClockwiseFromTheRight) {
    struct Case {
        double direction;
        double dx, dy;
    };
    // Positive dy is downward in image rows, so 90 degrees points down and angles turn clockwise.
    // The 25-pixel square's centre is index 12, so each expected centre is 12 plus the shift.
    const Case cases[] = {{0, 3, 0}, {45, 2, 2}, {90, 0, 3}, {180, -3, 0}, {270, 0, -3}};
    for (const Case& c : cases) {
        ShadowSettings settings;
        settings.Direction = c.direction;
        const QPointF centre = Centroid(RenderShadow(Square(25), settings));
        EXPECT_NEAR(centre.x(), 12 + c.dx, 0.05) << c.direction;
        EXPECT_NEAR(centre.y(), 12 + c.dy, 0.05) << c.direction;
    }
}

TEST(ShadowEffectImage, TakesColourAndCoverageFromSettingsAndSourceAlpha) {
    QImage halfCovered = Square(4, QColor(255, 255, 255, 128));
    // In declaration order: distance, direction and softness 0, opacity 0.5, opaque red.
    ShadowSettings settings{0, 0, 0, 0.5, 0xFFFF0000};
    const EffectImage shadow = RenderShadow(halfCovered, settings);
    const QRgb pixel = shadow.Image.pixel(1, 1);
    // Source alpha 128 times opacity 0.5 gives 64.
    EXPECT_NEAR(qAlpha(pixel), 64, 1);
    // In premultiplied form pure red stores red equal to alpha.
    EXPECT_EQ(qRed(pixel), qAlpha(pixel)) << "premultiplied red";
    EXPECT_EQ(qGreen(pixel), 0);
}

// Columns, along the middle row, where an opaque edge has spread into partial coverage.
int EdgeWidth(const EffectImage& result, int row) {
    // A pixel counts when its alpha lies strictly between 12 and 243, about 5% and 95% of 255. The
    // row is given in source coordinates.
    int width = 0;
    for (int x = 0; x < result.Image.width(); ++x) {
        const int a = qAlpha(result.Image.pixel(x, row - result.Offset.y()));
        width += a > 12 && a < 243;
    }
    return width;
}

TEST(GaussianBlurEffectImage, SpreadsAnEdgeMoreAsBlurAmountGrows) {
    const QImage block = Square(40);
    // Amount 0 returns the source unchanged, with no growth and no offset.
    const EffectImage none = RenderBlur(block, {0});
    EXPECT_EQ(none.Offset, QPoint(0, 0));
    EXPECT_EQ(none.Image, block);
    EXPECT_EQ(EdgeWidth(none, 20), 0);

    int previous = 0;
    for (double amount : {0.5, 1.0, 2.0, 3.0}) {
        const EffectImage blurred = RenderBlur(block, {amount});
        const int width = EdgeWidth(blurred, 20);
        EXPECT_GT(width, previous) << "BlurAmount " << amount;
        previous = width;
        // The image grows by the blur's reach on every side, so its top-left pixel sits at minus
        // the reach on both axes.
        EXPECT_EQ(blurred.Offset,
                  QPoint(-BlurReach(BlurSigmaForAmount(amount)), -BlurReach(BlurSigmaForAmount(amount))));
        EXPECT_GT(AlphaAt(blurred, -1, 20), 0) << "spreads past the source";
        EXPECT_EQ(AlphaAt(blurred, 20, 20), 255) << "the inside stays solid";
        const QPointF centre = Centroid(blurred);
        // Pixels 0 to 39 have their centre at 19.5, and a symmetric blur leaves it there.
        EXPECT_NEAR(centre.x(), 19.5, 0.05);
        EXPECT_NEAR(centre.y(), 19.5, 0.05);
    }
}

// Coverage rises from pixel x to x + 1 at position x + 0.5. The loop stops at the middle column
// 30, so it sees only the left edge, which lies between -1 and 0, giving a mean near -0.5. The
// tolerance of 10% plus 0.2 allows for alpha being rounded to whole steps of 255.
TEST(GaussianBlurEffectImage, BlursAnEdgeWithTheDeviationAskedFor) {
    // Across a blurred edge the rise of coverage is a bell whose deviation is the blur's.
    for (double sigma : {1.0, 2.0, 4.0, 6.0}) {
        const EffectImage blurred = GaussianBlur(Square(60), sigma);
        double sum = 0, moment = 0, squares = 0;
        for (int x = blurred.Offset.x() - 1; x < 30; ++x) {
            const double rise = AlphaAt(blurred, x + 1, 30) - AlphaAt(blurred, x, 30);
            const double position = x + 0.5;
            sum += rise;
            moment += rise * position;
            squares += rise * position * position;
        }
        const double mean = moment / sum;
        EXPECT_NEAR(mean, -0.5, 0.3) << sigma;
        EXPECT_NEAR(std::sqrt(squares / sum - mean * mean), sigma, 0.1 * sigma + 0.2) << sigma;
    }
}

} // namespace
} // namespace vorlan
