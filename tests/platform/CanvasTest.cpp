// The QPainter canvas on its own: lines, pictures, text opacity and the brushes' change handlers.
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/Canvas.h"

namespace vorlan {
namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

class CanvasTest : public ::testing::Test {
protected:
    // The painter works on the image for the fixture's whole life, and the white fill makes every
    // untouched pixel read 0xFFFFFFFF.
    CanvasTest() : image(40, 20, QImage::Format_ARGB32_Premultiplied), painter(&image), canvas(painter) {
        image.fill(Qt::white);
    }
    // Ends the painter so everything drawn so far is in the image before a pixel is read. A test
    // draws nothing after its first read.
    QRgb At(int x, int y) {
        painter.end();
        return image.pixel(x, y);
    }

    // The members are built in declaration order, and the order matters: the painter needs the
    // image and the canvas needs the painter.
    QImage image;
    QPainter painter;
    TPainterCanvas canvas;
};

TEST_F(CanvasTest, DrawLineUsesTheStroke) {
    canvas.Stroke().SetColor(Red);
    canvas.Stroke().SetThickness(2);
    // With thickness 2 the horizontal line at y 10 covers row 9, and row 13 stays white.
    canvas.DrawLine({0, 10}, {40, 10}, 1);
    EXPECT_EQ(At(20, 9), Red);
    EXPECT_EQ(At(20, 13), 0xFFFFFFFFu);
}

TEST_F(CanvasTest, DrawBitmapTakesTheSourceRectangleAndOpacity) {
    TBitmap bitmap;
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, Red);
    picture.setPixel(1, 0, Blue);
    bitmap.SetImage(picture);
    // Source rectangles are in the picture's pixels: {1, 0, 2, 1} is its second pixel only,
    // stretched over the left half.
    canvas.DrawBitmap(bitmap, {1, 0, 2, 1}, {0, 0, 20, 20}, 1, true);     // the blue half only
    canvas.DrawBitmap(bitmap, {0, 0, 1, 1}, {20, 0, 40, 20}, 0.5f, true); // red, half through
    EXPECT_EQ(At(10, 10), Blue);
    // Red drawn at half opacity over white keeps red at 255 and leaves green near 128.
    EXPECT_EQ(qRed(At(30, 10)), 255);
    EXPECT_NEAR(qGreen(At(30, 10)), 128, 2);
}

TEST_F(CanvasTest, NothingIsDrawnWithoutABrushOrAtOpacityZero) {
    // Each of the three draws is skipped: no brush kind, opacity 0 for the rectangle, and opacity
    // 0 for the text. The centre pixel therefore stays white.
    canvas.Fill().SetKind(TBrushKind::None);
    canvas.FillRect({0, 0, 40, 20}, 0, 0, AllCorners, 1);
    canvas.Fill().SetKind(TBrushKind::Solid);
    canvas.Fill().SetColor(Red);
    canvas.FillRect({0, 0, 40, 20}, 0, 0, AllCorners, 0);
    canvas.FillText({0, 0, 40, 20}, "MMM", false, 0, TTextAlign::Center);
    EXPECT_EQ(At(20, 10), 0xFFFFFFFFu);
}

// Setting a value the brush already holds reports nothing. The colour, the gradient's stop
// position and its points each report one change through the brush, for 3 in all. Assign copies
// the colour and both gradient parts.
TEST(Brush, ChangesAreReportedOnceAndOnlyForNewValues) {
    TBrush brush(TBrushKind::Solid, Red);
    int changes = 0;
    brush.OnChanged = [&] { ++changes; };
    brush.SetColor(Red);
    brush.SetKind(TBrushKind::Solid);
    EXPECT_EQ(changes, 0);
    brush.SetColor(Blue);
    brush.Gradient()->StopPosition()->SetY(0);
    brush.Gradient()->SetPoints({{Red, 0}});
    EXPECT_EQ(changes, 3) << "the gradient's parts report through the brush";
    TBrush copy(TBrushKind::None, 0);
    copy.Assign(brush);
    EXPECT_EQ(copy.Color(), Blue);
    EXPECT_EQ(copy.Gradient()->StopPosition()->Y(), 0);
    EXPECT_EQ(copy.Gradient()->Points().size(), 1u);
}

} // namespace
} // namespace vorlan
