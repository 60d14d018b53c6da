// Pixel checks of the painted classes, drawn through the surface as a window shows them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintClasses.h"
#include "platform/controls/Text.h"
#include "platform/objects/ObjectReader.h"
#include "tests/platform/controls/PaintTestWindow.h"

namespace vorlan {
namespace {

using testing::TTestWindow;

// Untouched pixels are compared against White, the background every TTestWindow here is created
// with.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// Channels within a small tolerance, for antialiased and blended pixels.
bool Near(QRgb a, QRgb b, int tolerance = 3) {
    // Each of the four channels is compared on its own. For example, 0xFFFE0002 is near Red: red
    // differs by 1, blue by 2, and both are within 3.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

std::string Hex(QRgb c) {
    char buffer[12];
    // %08X writes eight upper-case hex digits plus the terminator, which fits in 12 bytes.
    std::snprintf(buffer, sizeof buffer, "%08X", c);
    return buffer;
}

// The stroke is turned off so that only the fill colours pixels; callers change the fill colour or
// turn the stroke back on as their test needs.
TRectangle* RedRect(TTestWindow& w, float x, float y, float width, float height,
                    TBaseObject* parent = nullptr) {
    auto* r = w.Add<TRectangle>(x, y, width, height, parent);
    r->Fill()->SetColor(Red);
    r->Stroke()->SetKind(TBrushKind::None);
    return r;
}

TEST(Paint, ThePathsTheWindowsAndStylesWriteArePublished) {
    RegisterPaintClasses();
    // Each description fails to load if one of its paths is not a published property of its class.
    struct Case {
        const char* cls;
        const char* lines;
    };
    const Case cases[] = {
        {"TRectangle", "Fill.Color = claRed\n Fill.Kind = bkGradient\n"
                       " Fill.Gradient.Points = <item Color = claRed Offset = 0 end>\n"
                       " Fill.Gradient.StartPosition.Point = '(0.5,1)'\n"
                       " Fill.Gradient.StopPosition.Point = '(0.5,0)'\n"
                       " Stroke.Color = xFFADADAD\n Stroke.Kind = bkNone\n Stroke.Thickness = 2\n"
                       " XRadius = 3\n YRadius = 3\n Corners = [crTopLeft]\n Sides = [sdTop, sdLeft]"},
        {"TRoundRect", "Corners = [crBottomRight]\n Padding.Rect = '(3,3,3,3)'\n Margins.Rect = '(1,1,1,1)'"},
        {"TText", "Text = 'A'\n Font.Size = 20\n Font.Style = [fsBold]\n Font.Family = 'Courier New'\n"
                  " Fill.Color = claBlue\n WordWrap = True\n HorzTextAlign = taCenter\n"
                  " VertTextAlign = taLeading\n AutoSize = True"},
        {"TLayout", "Position.Point = '(3,3)'\n Position.X = 1\n Position.Y = 2\n Width = 10\n Height = 10\n"
                    " Align = alClient\n Opacity = 0.5\n RotationAngle = 90\n Scale.X = 2\n Scale.Y = 2\n"
                    " Visible = False\n HitTest = False\n Locked = True\n ClipChildren = True\n"
                    " StyleName = 'text'\n BindingName = 'MyRect'"},
        {"TLabel", "Text = 'A'\n TextAlign = taTrailing\n AutoSize = True\n WordWrap = False\n"
                   " StyleLookup = 'RedStyle'\n Font.Size = 12"},
        {"TImageControl", "Align = alContents"},
    };
    for (const Case& c : cases) {
        // Builds "object X: <class>\n <lines>\nend". The leading space after each break indents
        // the first property, and the cases supply their own for the rest.
        const std::string text = std::string("object X: ") + c.cls + "\n " + c.lines + "\nend";
        EXPECT_TRUE(ReadObjectFromText(text)) << c.cls;
    }
}

TEST(Paint, FillAndOutlineStayInsideTheBounds) {
    TTestWindow w(60, 60);
    // The rectangle spans 10..50 on each axis, so with a 4-unit stroke drawn inside it, columns
    // 10..13 and 46..49 are blue and column 50 is already outside.
    TRectangle* r = RedRect(w, 10, 10, 40, 40);
    r->Stroke()->SetKind(TBrushKind::Solid);
    r->Stroke()->SetColor(Blue);
    r->Stroke()->SetThickness(4);
    const QImage img = w.Grab();
    EXPECT_EQ(img.pixel(30, 30), Red);
    EXPECT_EQ(img.pixel(11, 30), Blue) << "the outline lies inside the left edge";
    EXPECT_EQ(img.pixel(48, 30), Blue);
    EXPECT_EQ(img.pixel(9, 30), White) << "nothing outside the bounds";
    EXPECT_EQ(img.pixel(50, 30), White);
}

TEST(Paint, LaterSiblingsLieOnTopAndHiddenOnesAreNotDrawn) {
    TTestWindow w(40, 20);
    RedRect(w, 5, 0, 25, 20);
    // Red covers 5..30 and blue 10..40. Where both cover x 12, blue wins because it was added
    // later.
    TRectangle* blue = RedRect(w, 10, 0, 30, 20);
    blue->Fill()->SetColor(Blue);
    const QImage img = w.Grab();
    EXPECT_EQ(img.pixel(7, 10), Red);
    EXPECT_EQ(img.pixel(12, 10), Blue) << "each sibling at its own position";
    blue->SetVisible(false);
    EXPECT_EQ(w.Grab().pixel(20, 10), Red);
}

TEST(Paint, GradientsRunFromStartToStop) {
    struct Case {
        const char* name;
        TPointF start, stop;
        QPoint firstColourAt, lastColourAt;
    };
    const Case cases[] = {
        {"default: top to bottom", {0, 0}, {0, 1}, {50, 1}, {50, 98}},
        {"bottom to top", {0.5f, 1}, {0.5f, 0}, {50, 98}, {50, 1}},
        {"left to right", {0, 0.5f}, {1, 0.5f}, {1, 50}, {98, 50}},
    };
    for (const Case& c : cases) {
        TTestWindow w(100, 100);
        TRectangle* r = RedRect(w, 0, 0, 100, 100);
        r->Fill()->SetKind(TBrushKind::Gradient);
        r->Fill()->Gradient()->SetPoints({{Red, 0}, {Blue, 1}});
        r->Fill()->Gradient()->StartPosition()->SetPoint(c.start);
        // Start and stop are fractions of the box, so (0, 0) to (0, 1) runs down the full height.
        // The sample points lie 1 unit in from each end, which is why they are compared with a
        // tolerance of 8.
        r->Fill()->Gradient()->StopPosition()->SetPoint(c.stop);
        const QImage img = w.Grab();
        EXPECT_TRUE(Near(img.pixel(c.firstColourAt), Red, 8))
            << c.name << ": " << Hex(img.pixel(c.firstColourAt));
        EXPECT_TRUE(Near(img.pixel(c.lastColourAt), Blue, 8))
            << c.name << ": " << Hex(img.pixel(c.lastColourAt));
    }
}

TEST(Paint, GradientPointsFromADescriptionKeepTheirOrderAndOffsets) {
    TTestWindow w(10, 100);
    auto* r = RedRect(w, 0, 0, 10, 100);
    // The fill is switched to a gradient through the same property paths a description uses, so
    // the path handling is tested as well.
    ASSERT_TRUE(r->SetPropertyPath("Fill.Kind", Value::Ident("bkGradient")));
    Value points;
    points.kind = Value::Kind::Collection;
    // A hard edge at the middle, as the badge style has one.
    points.items = {{{"Color", Value::Color(Red)}, {"Offset", Value::Float(0)}},
                    {{"Color", Value::Color(Red)}, {"Offset", Value::Float(0.49)}},
                    {{"Color", Value::Color(Blue)}, {"Offset", Value::Float(0.51)}},
                    {{"Color", Value::Color(Blue)}, {"Offset", Value::Int(1)}}};
    ASSERT_TRUE(r->SetPropertyPath("Fill.Gradient.Points", points));
    const QImage img = w.Grab();
    EXPECT_EQ(img.pixel(5, 40), Red);
    EXPECT_EQ(img.pixel(5, 60), Blue);
    // Reading the points back gives the same four items that were set.
    EXPECT_EQ(r->GetPropertyPath("Fill.Gradient.Points")->items.size(), 4u)
        << "readable, so styles can be cloned";
}

TEST(Paint, RoundedCornersLeaveTheCornersClear) {
    struct Case {
        const char* name;
        unsigned corners;
        bool topLeftClear, topRightClear;
    };
    const Case cases[] = {{"all corners", AllCorners, true, true},
                          {"top left only", crTopLeft, true, false},
                          {"bottom corners only", crBottomLeft | crBottomRight, false, false}};
    for (const Case& c : cases) {
        TTestWindow w(40, 40);
        TRectangle* r = RedRect(w, 0, 0, 40, 40);
        r->SetXRadius(10);
        r->SetYRadius(10);
        r->SetCorners(c.corners);
        const QImage img = w.Grab();
        // With radius 10, pixel (1, 1) lies outside the corner's arc, so it stays white only where
        // that corner is rounded. Corners is a bit set, as the OR of crBottomLeft and
        // crBottomRight shows.
        EXPECT_EQ(img.pixel(1, 1) == White, c.topLeftClear) << c.name;
        EXPECT_EQ(img.pixel(38, 1) == White, c.topRightClear) << c.name;
        EXPECT_EQ(img.pixel(20, 20), Red) << c.name;
    }
}

TEST(Paint, RoundRectAndEllipseRoundByTheShorterSide) {
    TTestWindow w(60, 20);
    auto* round = w.Add<TRoundRect>(0, 0, 40, 20);
    round->Fill()->SetColor(Red);
    round->Stroke()->SetKind(TBrushKind::None);
    auto* ellipse = w.Add<TEllipse>(40, 0, 20, 20);
    ellipse->Fill()->SetColor(Blue);
    ellipse->Stroke()->SetKind(TBrushKind::None);
    const QImage img = w.Grab();
    // The round rect is 40 x 20, so its shorter side gives radius 10, making each end a half
    // circle. The 20 x 20 ellipse is a circle centred at (50, 10).
    EXPECT_EQ(img.pixel(1, 1), White) << "radius 10 clears the corner";
    EXPECT_EQ(img.pixel(20, 1), Red) << "the straight top edge between the ends";
    EXPECT_EQ(img.pixel(41, 1), White);
    EXPECT_EQ(img.pixel(50, 10), Blue);
}

TEST(Paint, RotationActsAboutTheCentreAndScaleTowardsTheTopLeft) {
    // A 40 x 10 bar centred at (50, 50); at half size it covers (30, 45) to (50, 50).
    struct Case {
        float angle, scale;
        QPoint inside, outside;
    };
    const Case cases[] = {{0, 1, {35, 50}, {50, 35}},
                          {90, 1, {50, 35}, {35, 50}},
                          {45, 1, {40, 40}, {40, 60}},
                          {0, 0.5f, {40, 47}, {55, 47}}};
    for (const Case& c : cases) {
        TTestWindow w(100, 100);
        TRectangle* bar = RedRect(w, 30, 45, 40, 10);
        // Rotation is set before scale, yet the cases show the result does not depend on that
        // order: at 90 degrees the bar stands as 45..55 by 30..70. At 45 degrees it runs from
        // upper left to lower right through (40, 40). At scale 0.5 it shrinks towards (30, 45).
        bar->SetRotationAngle(c.angle);
        bar->Scale()->SetPoint({c.scale, c.scale});
        const QImage img = w.Grab();
        EXPECT_EQ(img.pixel(c.inside), Red) << c.angle << " degrees, scale " << c.scale;
        EXPECT_EQ(img.pixel(c.outside), White) << c.angle << " degrees, scale " << c.scale;
    }
}

TEST(Paint, ChildrenFollowTheirParentsTransform) {
    TTestWindow w(100, 100);
    auto* layout = w.Add<TLayout>(0, 0, 100, 100);
    // Turning the 100 x 100 layout half round about its centre (50, 50) maps the child's 0..20
    // square to 80..100.
    layout->SetRotationAngle(180);
    RedRect(w, 0, 0, 20, 20, layout); // ends up in the lower right corner
    const QImage img = w.Grab();
    EXPECT_EQ(img.pixel(90, 90), Red);
    EXPECT_EQ(img.pixel(10, 10), White);
}

TEST(Paint, OpacityMultipliesDownTheTree) {
    struct Case {
        float parent, child;
        int green; // red over white: the green and blue channels show the opacity
    };
    // Red over white at opacity a leaves green at 255 x (1 - a). So 1 x 0.5 gives 127.5, rounded
    // to 128, and 0.5 x 0.5 = 0.25 gives 191.25, rounded to 191.
    const Case cases[] = {{1, 1, 0}, {1, 0.5f, 128}, {0.5f, 0.5f, 191}, {0, 1, 255}};
    for (const Case& c : cases) {
        TTestWindow w(20, 20);
        auto* layout = w.Add<TLayout>(0, 0, 20, 20);
        layout->SetOpacity(c.parent);
        RedRect(w, 0, 0, 20, 20, layout)->SetOpacity(c.child);
        const QRgb p = w.Grab().pixel(10, 10);
        EXPECT_EQ(qRed(p), 255);
        EXPECT_NEAR(qGreen(p), c.green, 2) << c.parent << " x " << c.child;
    }
}

TEST(Paint, ChildrenAreClippedOnlyWhenTheParentAsks) {
    for (bool clip : {false, true}) {
        TTestWindow w(60, 20);
        auto* layout = w.Add<TLayout>(0, 0, 20, 20);
        layout->SetClipChildren(clip);
        // The child is 40 wide inside a 20-wide layout, so x 30 is drawn only while clipping is
        // off.
        RedRect(w, 0, 0, 40, 20, layout);
        EXPECT_EQ(w.Grab().pixel(30, 10) == Red, !clip);
    }
}

TEST(Paint, TextTakesItsColourFromItsFill) {
    TTestWindow w(80, 30);
    auto* text = w.Add<TText>(0, 0, 80, 30);
    text->SetText("MMMM");
    text->Font()->SetSize(20);
    text->Fill()->SetColor(Blue);
    const QImage img = w.Grab();
    int blue = 0, other = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            blue += p == Blue;
            // Blending blue into white keeps the blue channel at 255, so antialiased edges pass.
            // Any pixel that counts here is some other colour.
            other += p != White && qBlue(p) != 255;
        }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0) << "every text pixel is blue, or blue blended with white";
}

TEST(Paint, TextAlignsWithinItsBox) {
    // Where the ink starts and ends, for each horizontal alignment.
    struct Case {
        TTextAlign align;
        int minLeft, maxLeft, minRight, maxRight;
    };
    const Case cases[] = {{TTextAlign::Leading, 0, 3, 10, 60},
                          {TTextAlign::Center, 60, 95, 105, 140},
                          {TTextAlign::Trailing, 140, 190, 196, 200}};
    for (const Case& c : cases) {
        TTestWindow w(200, 20);
        auto* text = w.Add<TText>(0, 0, 200, 20);
        text->SetText("Hello");
        text->SetHorzTextAlign(c.align);
        const QImage img = w.Grab();
        // Starting left at 200 and right at -1 means that if no ink is drawn at all, the left
        // bound fails maxLeft. The ranges are wide enough to allow for differing font metrics.
        int left = 200, right = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                if (img.pixel(x, y) != White) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(left, c.minLeft);
        EXPECT_LE(left, c.maxLeft);
        EXPECT_GE(right, c.minRight);
        EXPECT_LE(right, c.maxRight);
    }
}

TEST(Paint, AutoSizedTextFitsItsTextAndWrapsWithinItsWidth) {
    // No window is involved: AutoSize resizes the text whenever its text or wrapping changes.
    TText text;
    text.SetWordWrap(false);
    text.SetAutoSize(true);
    text.SetText("Speed");
    const float oneLine = text.Height();
    EXPECT_GT(text.Width(), 20);
    EXPECT_GT(oneLine, 8);
    text.SetText("Speed Speed");
    EXPECT_GT(text.Width(), 50);
    text.SetWidth(40);
    text.SetWordWrap(true);
    EXPECT_EQ(text.Width(), 40) << "wrapping keeps the width";
    // "Speed Speed" needs more than 50 units, so at 40 it breaks onto a second line. The 1 allows
    // for rounding of the line height.
    EXPECT_GE(text.Height(), 2 * oneLine - 1) << "and takes two lines";
}

std::vector<uint8_t> Png(const QImage& image) {
    // Encodes into memory. Comparisons such as PNG() == Png(RedBlue()) depend on encoding the same
    // image giving the same bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// A 2 x 1 picture, red then blue.
QImage RedBlue() {
    // ARGB32 stores the colours as given, not premultiplied.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, Red);
    image.setPixel(1, 0, Blue);
    return image;
}

TEST(Paint, PicturesFitTheirControlKeepingTheirAspect) {
    TTestWindow w(100, 50);
    auto* image = w.Add<TImage>(0, 0, 40, 40);
    ASSERT_TRUE(image->SetPropertyPath("Bitmap.PNG", Value::Binary(Png(RedBlue()))));
    auto* control = w.Add<TImageControl>(50, 0, 46, 46); // 40 x 40 inside the inset
    control->Bitmap()->Assign(*image->Bitmap());
    const QImage img = w.Grab();
    // The 2 x 1 picture in a 40 x 40 box scales by 20 to 40 x 20 and is centred vertically at rows
    // 10..30. Red fills columns 0..19 and blue 20..39.
    EXPECT_EQ(img.pixel(5, 20), Red) << "40 x 20, centred";
    EXPECT_EQ(img.pixel(35, 20), Blue);
    EXPECT_EQ(img.pixel(20, 5), White) << "above the fitted picture";
    // The control spans 50..96 x 0..46; its picture 53..93 x 13..33, 3 units in on every side.
    struct Case {
        int x, y;
        QRgb color;
    };
    // The width fits exactly, so the edges at 53 and 93 are sharp. The height of 20 sits centred
    // in 40, 10 below the inset top of 3, giving rows 13..33.
    for (const Case& c : {Case{52, 23, White}, Case{53, 23, Red}, Case{92, 23, Blue}, Case{93, 23, White},
                          Case{60, 12, White}, Case{60, 13, Red}, Case{60, 32, Red}, Case{60, 33, White}})
        EXPECT_EQ(img.pixel(c.x, c.y), c.color) << c.x << ", " << c.y;
}

TEST(Paint, ABitmapRejectsBytesThatAreNoPicture) {
    TImage image;
    // {1, 2, 3} has no picture header, so the load fails and the bitmap stays empty.
    EXPECT_FALSE(image.SetPropertyPath("Bitmap.PNG", Value::Binary({1, 2, 3})));
    EXPECT_TRUE(image.Bitmap()->IsEmpty());
    EXPECT_TRUE(image.SetPropertyPath("Bitmap.PNG", Value::Binary(Png(RedBlue()))));
    EXPECT_EQ(image.Bitmap()->Width(), 2);
    EXPECT_EQ(image.Bitmap()->PNG(), Png(RedBlue())) << "the bytes as given, for copies";
}

// Pictures are decoded when first drawn; until then the header answers for their size.
TEST(Paint, ABitmapDecodesItsPictureOnFirstUse) {
    const std::vector<uint8_t> good = Png(RedBlue());
    std::vector<uint8_t> broken = good;
    // Removing the last 20 bytes of this small PNG leaves the signature and header chunk intact,
    // so the size can still be read.
    broken.resize(broken.size() - 20); // the pixel data and the end cut off, the header whole
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
        bool decodes;
    };
    for (const Case& c : {Case{"whole", good, true}, Case{"body cut short", broken, false}}) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        // Loading reads only the header, so both cases succeed here and report 2 x 1.
        ASSERT_TRUE(bitmap.LoadFromData(c.bytes));
        EXPECT_EQ(bitmap.Width(), 2);
        EXPECT_EQ(bitmap.Height(), 1);
        EXPECT_EQ(bitmap.PNG(), c.bytes) << "written back as read, decoded or not";
        TBitmap copy;
        // The copy is taken before either picture is drawn, so it has to carry the undecoded bytes
        // and decode them on its own.
        copy.Assign(bitmap);
        for (const TBitmap* b : {&bitmap, &copy}) {
            // The first call to Image() decodes. In the broken case, that failed decode is what
            // empties the bitmap, since Width() was still 2 a few lines earlier.
            const QImage& image = b->Image();
            if (c.decodes) {
                EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(image.pixel(0, 0), Red);
                EXPECT_EQ(image.pixel(1, 0), Blue);
                EXPECT_EQ(b->ScaledTo(QSize(4, 2)).size(), QSize(4, 2));
            } else {
                EXPECT_TRUE(image.isNull());
                EXPECT_TRUE(b->IsEmpty()) << "a body that does not decode leaves nothing to draw";
                EXPECT_EQ(b->Width(), 0);
            }
        }
    }
}

// A header that claims more pixels than Qt will ever decode is refused at once, as before decoding
// was put off until drawing.
TEST(Paint, ABitmapRefusesAHeaderPastQtsAllocationLimit) {
    QImage wide(1, 1, QImage::Format_ARGB32);
    wide.fill(Red);
    std::vector<uint8_t> bytes = Png(wide);
    // The header's width and height (big-endian, after the signature and the chunk's length and
    // name), and the chunk's checksum recomputed so that the header reads.
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    // 60000 x 60000 is 3.6 billion pixels, or about 14.4 GB at 4 bytes each. Offsets 16 and 20
    // follow PNG's 8-byte signature, the 4-byte length and the 4-byte name IHDR.
    put32(16, 60000);
    put32(20, 60000);
    uint32_t crc = 0xFFFFFFFFu; // PNG's CRC-32 over the chunk's name and data
    // The CRC covers bytes 12..28, that is, the 4-byte name and 13 bytes of header data. PNG
    // stores it at 29 as the final complement.
    for (size_t i = 12; i < 29; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    TBitmap bitmap;
    // Refused on the header alone, without any decode being attempted.
    EXPECT_FALSE(bitmap.LoadFromData(bytes));
    EXPECT_TRUE(bitmap.IsEmpty());
}

// A big picture drawn small keeps only its small copy, unless it is wanted at full size again.
TEST(Paint, ABitmapDrawnSmallLetsItsFullPictureGoOnce) {
    QImage big(64, 64, QImage::Format_ARGB32);
    big.fill(Red);
    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromData(Png(big)));
    EXPECT_FALSE(bitmap.IsDecoded());
    // The first small drawing decodes, scales and then drops the full picture, keeping only the 8
    // x 8 copy.
    EXPECT_EQ(bitmap.ScaledTo(QSize(8, 8)).pixel(4, 4), Red);
    EXPECT_FALSE(bitmap.IsDecoded()) << "only the small copy is held";
    EXPECT_EQ(bitmap.Width(), 64) << "the size stays known";
    // Image() decodes again from the bytes it kept.
    EXPECT_EQ(bitmap.Image().pixel(63, 63), Red) << "the full picture comes back from the bytes";
    bitmap.ScaledTo(QSize(9, 9));
    // After Image() has brought the full picture back, a second scaling keeps it instead of
    // dropping it.
    EXPECT_TRUE(bitmap.IsDecoded()) << "wanted twice, it is kept";
    TBitmap set;
    set.SetImage(big);
    set.ScaledTo(QSize(8, 8));
    EXPECT_TRUE(set.IsDecoded()) << "a picture given as pixels has no bytes to come back from";
}

// A control backed by a widget of its own: its subtree is painted by its own overlay, not here.
class TNativeProbe : public TLayout {
public:
    using TLayout::TLayout;
    // The member is mutable because this const accessor hands out a non-const pointer.
    QWidget* NativeWidget() const override { return &widget; }
    mutable QWidget widget;
};

TEST(Paint, TheSurfaceSkipsWhatANativeControlHosts) {
    TTestWindow w(40, 20);
    auto* native = w.Add<TNativeProbe>(0, 0, 40, 20);
    RedRect(w, 0, 0, 40, 20, native);
    // The surface leaves the native control's whole subtree undrawn, including the red child.
    EXPECT_EQ(w.Grab().pixel(10, 10), White);
    // The native control's overlay paints it.
    PaintSurface* overlay = PaintSurface::CreateOverlay(*native, &native->widget);
    native->widget.resize(40, 20);
    EXPECT_EQ(overlay->size(), QSize(40, 20)) << "the overlay follows its widget's size";
    EXPECT_EQ(overlay->grab().toImage().pixel(10, 10), Red);
}

} // namespace
} // namespace vorlan
