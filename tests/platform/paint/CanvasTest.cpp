// The QPainter canvas on its own: lines, pictures, text opacity and the brushes' change handlers.
#include <gtest/gtest.h>

#include <QPainter>

#include <QFontMetricsF>

#include "platform/controls/Text.h"
#include "platform/paint/Canvas.h"
#include "platform/paint/RecordingCanvas.h"

namespace vorlan {
namespace {

// Opaque pixel values in QRgb's ARGB form, compared with pixels read from the image.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

class CanvasTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. The image must exist before the painter
    // opens on it, and the canvas must come after the painter it wraps.
    CanvasTest() : image(40, 20, QImage::Format_ARGB32_Premultiplied), painter(&image), canvas(painter) {
        image.fill(Qt::white);
    }
    // Ending the painter finishes its drawing before a pixel is read. Each test therefore reads
    // pixels only once all its drawing is done.
    QRgb At(int x, int y) {
        painter.end();
        return image.pixel(x, y);
    }

    QImage image;
    QPainter painter;
    TPainterCanvas canvas;
};

TEST_F(CanvasTest, DrawLineUsesTheStroke) {
    canvas.Stroke().SetColor(Red);
    canvas.Stroke().SetThickness(2);
    // A 2-pixel stroke along y = 10 covers the pixels around that row, so row 9 is red and row 13
    // is still white.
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
    // Rectangles are given as left, top, right and bottom. The source {1,0,2,1} picks the second,
    // blue pixel and stretches it over the left half.
    canvas.DrawBitmap(bitmap, {1, 0, 2, 1}, {0, 0, 20, 20}, 1, true);     // the blue half only
    canvas.DrawBitmap(bitmap, {0, 0, 1, 1}, {20, 0, 40, 20}, 0.5f, true); // red, half through
    EXPECT_EQ(At(10, 10), Blue);
    EXPECT_EQ(qRed(At(30, 10)), 255);
    // Red at half opacity over white keeps red at 255 and brings green from 255 to about 128.
    EXPECT_NEAR(qGreen(At(30, 10)), 128, 2);
}

// The first fill has no brush and the second has opacity 0, so the pixel must stay white after all
// three calls.
TEST_F(CanvasTest, NothingIsDrawnWithoutABrushOrAtOpacityZero) {
    canvas.Fill().SetKind(TBrushKind::None);
    canvas.FillRect({0, 0, 40, 20}, 0, 0, AllCorners, 1);
    canvas.Fill().SetKind(TBrushKind::Solid);
    canvas.Fill().SetColor(Red);
    canvas.FillRect({0, 0, 40, 20}, 0, 0, AllCorners, 0);
    canvas.FillText({0, 0, 40, 20}, "MMM", false, 0, TTextAlign::Center);
    EXPECT_EQ(At(20, 10), 0xFFFFFFFFu);
}

TEST_F(CanvasTest, TextIsMeasuredInTheCurrentFontAndMeasuresAreRemembered) {
    canvas.Font().SetSize(16);
    canvas.Font().SetStyle(fsBold);
    const QFontMetricsF metrics(canvas.Font().ToQFont());
    // The second pass must give the same numbers from the remembered measures as the first pass
    // measured.
    for (int round = 0; round < 2; ++round) { // the second round answers from what the first measured
        EXPECT_FLOAT_EQ(canvas.TextWidth("Vorlan"), metrics.horizontalAdvance("Vorlan"));
        EXPECT_FLOAT_EQ(canvas.TextHeight("gh"), metrics.height());
    }
    const float bold = canvas.TextWidth("Vorlan");
    // Dropping bold changes the font, so an earlier measure must not be reused for it.
    canvas.Font().SetStyle(0);
    EXPECT_LT(canvas.TextWidth("Vorlan"), bold) << "another font, another measure";
    EXPECT_FLOAT_EQ(canvas.TextHeight("a\nb"), MeasureText(canvas.Font(), "a\nb", false, 0).Height);
    // A size from a description past any screen (and past what an integer holds) is drawn at the
    // largest size kept; the font still says what it was given.
    for (const float size : {0.4f, 4e16f}) {
        canvas.Font().SetSize(size);
        // Pixel sizes are clamped between 1 and 4096, so 0.4 is drawn at 1 and 4e16 at 4096.
        EXPECT_EQ(canvas.Font().ToQFont().pixelSize(), size < 1 ? 1 : 4096) << size;
    }
    EXPECT_EQ(canvas.Font().Size(), 4e16f);
}

TEST_F(CanvasTest, RememberedMeasuresHoldAFewMegabytesHoweverLongTheTexts) {
    // Whole texts become keys (markup without word wrap is one chunk); a long text that changes
    // on every paint must not keep each version it ever had.
    std::string text(1 << 19, 'a');
    // Forty versions of a half-megabyte text come to 20 MB of keys; the cache must stay under 12
    // MB but must not be empty.
    for (int version = 0; version < 40; ++version) {
        text[0] = static_cast<char>('A' + version);
        canvas.TextWidth(text);
    }
    EXPECT_LT(TextMeasureCacheBytes(), 12u << 20) << "20 MB of texts measured";
    EXPECT_GT(TextMeasureCacheBytes(), 0u) << "texts of half a megabyte are still remembered";
    const float w = canvas.TextWidth(text);
    // Measuring the same text twice in a row must give the same width.
    EXPECT_FLOAT_EQ(canvas.TextWidth(text), w);
}

TEST(RecordingCanvas, FixedMetricsCountCharactersNotBytesAndNotNul) {
    // With fixed metrics at size 12, each character measures 6 wide and every text is 14 high,
    // even an empty one. A multi-byte sequence counts as one character and a NUL byte counts as
    // none.
    TRecordingCanvas fixed(true);
    fixed.Font().SetSize(12);
    const struct {
        std::string text;
        float width;
    } cases[] = {{"", 0}, {"abc", 18}, {"\xC2\xA7x", 12}, {std::string("a\0", 2), 6}, {"\xE2\x82\xAC", 6}};
    for (const auto& c : cases)
        EXPECT_EQ(fixed.TextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(fixed.TextHeight(""), 14);
    EXPECT_EQ(fixed.TextHeight("gh"), 14);
    fixed.Stroke().SetKind(TBrushKind::None);
    fixed.DrawLine({1, 2}, {3, 4}, 1);
    // A line with no stroke is still recorded, along with the stroke kind it had.
    ASSERT_EQ(fixed.Calls().size(), 1u) << "an invisible line is still recorded";
    EXPECT_EQ(fixed.Calls()[0].strokeKind, TBrushKind::None);
}

TEST(Text, HasAStrokeThatDrawsNothingUntilGivenAKind) {
    TText text;
    EXPECT_EQ(text.Stroke()->Kind(), TBrushKind::None);
    EXPECT_EQ(text.Stroke()->Color(), 0xFF000000u);
    EXPECT_EQ(text.Stroke()->Thickness(), 1.0f);
    // The dirty flag is cleared first, so that only the stroke change can set it again.
    text.ClearEffectDirty();
    EXPECT_TRUE(text.SetPropertyPath("Stroke.Kind", Value::Ident("bkSolid")));
    EXPECT_TRUE(text.EffectDirty()) << "a new stroke repaints";
}

TEST(Brush, ChangesAreReportedOnceAndOnlyForNewValues) {
    TBrush brush(TBrushKind::Solid, Red);
    int changes = 0;
    brush.OnChanged = [&] { ++changes; };
    // Setting a value the brush already has reports nothing. The three real changes below report
    // once each, the gradient's changes included.
    brush.SetColor(Red);
    brush.SetKind(TBrushKind::Solid);
    EXPECT_EQ(changes, 0);
    brush.SetColor(Blue);
    brush.Gradient()->StopPosition()->SetY(0);
    brush.Gradient()->SetPoints({{Red, 0}});
    EXPECT_EQ(changes, 3) << "the gradient's parts report through the brush";
    TBrush copy(TBrushKind::None, 0);
    // Assign copies the colour and the gradient's stop position and points.
    copy.Assign(brush);
    EXPECT_EQ(copy.Color(), Blue);
    EXPECT_EQ(copy.Gradient()->StopPosition()->Y(), 0);
    EXPECT_EQ(copy.Gradient()->Points().size(), 1u);
}

} // namespace
} // namespace vorlan
