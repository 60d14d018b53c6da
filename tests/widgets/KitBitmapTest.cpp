// The bitmap control: where its picture comes from, the size and place it is drawn at, AutoSize,
// the magic wand on small rendered pictures; and the bitmap container's items and lookup.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <random>

#include "KitTestSupport.h"
#include "platform/controls/Image.h"
#include "platform/objects/InvalidCast.h"
#include "platform/objects/ObjectReader.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitSpeedButton.h"

namespace vorlan::test {
namespace {

// A w by h picture of one colour, in the same premultiplied 32-bit format that the byte-level
// magic wand tests below build by hand.
QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Every picture reaches a TBitmap through SetImage, whether it belongs to a control, a container
// item or a linked image.
void SetPicture(TBitmap& bitmap, const QImage& image) {
    bitmap.SetImage(image);
}

class KitBitmapTest : public ::testing::Test {
protected:
    // Registering the classes before each test lets ReadObjectFromText build TKitBitmap,
    // TKitBitmapContainer, TImage and the others from their class names in the description tests.
    void SetUp() override { RegisterAllClasses(); }

    // A control showing `picture` at its own size, so the rendering is the picture.
    std::unique_ptr<TKitBitmap> Showing(const QImage& picture) {
        auto bitmap = std::make_unique<TKitBitmap>();
        // The control's size takes the picture's integer sides as floats, so the magic wand's x
        // and y below are picture columns and rows.
        bitmap->SetSize(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        SetPicture(*bitmap->Bitmap(), picture);
        return bitmap;
    }
};

TEST_F(KitBitmapTest, ConstructionValues) {
    TKitBitmap b;
    EXPECT_TRUE(b.AspectRatio());
    EXPECT_TRUE(b.Center());
    EXPECT_TRUE(b.ClipChildren());
    EXPECT_FALSE(b.Stretch() || b.Cropping() || b.AutoSize() || b.HighSpeed());
    EXPECT_TRUE(b.Bitmap()->IsEmpty());
    EXPECT_EQ(b.BitmapContainer(), nullptr);
    EXPECT_EQ(b.LinkedImage(), nullptr);
    EXPECT_EQ(b.GetBitmap(), nullptr);
    // The write is accepted without error, but the read still gives the fixed value; the container
    // reports the same value through Version().
    b.SetPropertyPath("Version", Value::Str("9.9.9.9"));
    EXPECT_EQ(b.GetPropertyPath("Version")->text, "1.1.1.2");
}

TEST_F(KitBitmapTest, AspectSizeTable) {
    struct Case {
        const char* what;
        bool aspect, stretch, cropping;
        float controlW, controlH;
        float ow, oh, nw, nh;
        float w, h;
    };
    // With aspect on, the expected sizes are the picture scaled by the smaller of the
    // room-to-picture ratios: 32 x 32 in 33 x 30 is scaled by 30/32, giving 30 x 30. Without
    // stretch the scale never exceeds 1, so 10 x 5 stays 10 x 5. Cropping uses the larger ratio
    // instead: 20 x 10 in 30 x 30 is scaled by 3, giving 60 x 30. A zero or negative side in the
    // picture or the room gives 0 x 0, except a cropped picture without height, which fills the
    // room.
    const Case cases[] = {
        {"fits: kept at its size", true, false, false, 33, 30, 32, 32, 33, 30, 30, 30},
        {"smaller both ways: not enlarged", true, false, false, 40, 40, 10, 5, 40, 40, 10, 5},
        {"smaller, stretched: enlarged to fit", true, true, false, 40, 40, 10, 5, 40, 40, 40, 20},
        {"wider room: full height", true, false, false, 0, 0, 20, 20, 40, 10, 10, 10},
        {"taller room: full width", true, false, false, 0, 0, 20, 20, 10, 40, 10, 10},
        {"no picture width", true, false, false, 0, 0, 0, 20, 40, 40, 0, 0},
        {"no room height", true, true, false, 0, 0, 20, 20, 40, 0, 0, 0},
        {"negative room", true, true, false, 0, 0, 20, 20, -4, 40, 0, 0},
        {"stretch without aspect", false, true, true, 0, 0, 20, 10, 7, 9, 7, 9},
        {"natural size", false, false, false, 50, 50, 20, 10, 7, 9, 20, 10},
        {"cropped 2:1 in a square: as high, twice as wide", false, false, true, 30, 30, 20, 10, 30, 30, 60, 30},
        {"cropped portrait: as wide", false, false, true, 30, 30, 10, 20, 30, 30, 30, 60},
        {"cropped into a wider control", false, false, true, 40, 20, 10, 10, 40, 20, 40, 40},
        {"cropped, picture without height", false, false, true, 30, 30, 10, 0, 30, 30, 30, 30},
        {"cropped, control without height", false, false, true, 30, 0, 20, 10, 30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TKitBitmap b;
        b.SetAspectRatio(c.aspect);
        b.SetStretch(c.stretch);
        b.SetCropping(c.cropping);
        b.SetSize(c.controlW, c.controlH);
        // GetAspectSize is expected to write only w and h. The -1 starting values make a case that
        // leaves them unwritten fail, and x and y must come back as 7 and 8.
        float x = 7, y = 8, w = -1, h = -1;
        b.GetAspectSize(x, y, w, h, c.ow, c.oh, c.nw, c.nh);
        EXPECT_FLOAT_EQ(w, c.w) << c.what;
        EXPECT_FLOAT_EQ(h, c.h) << c.what;
        EXPECT_EQ(x, 7) << c.what;
        EXPECT_EQ(y, 8) << c.what;
    }
}

TEST_F(KitBitmapTest, PaintPlacesThePicture) {
    struct Case {
        const char* what;
        float controlW, controlH;
        int pictureW, pictureH;
        bool aspect, center, cropping;
        // Left, top, right, bottom: in the first case 31.5 is the 1.5 offset plus the width 30,
        // and 1.5 is half of the spare 33 - 30.
        TRectF destination;
    };
    const Case cases[] = {
        {"32 x 32 in 33 x 30: 30 x 30, centred", 33, 30, 32, 32, true, true, false, {1.5f, 0, 31.5f, 30}},
        {"top-left without centring", 33, 30, 32, 32, true, false, false, {0, 0, 30, 30}},
        {"cropping centres even without Center", 30, 30, 20, 10, false, false, true, {-15, 0, 45, 30}},
        {"natural size, centred", 30, 30, 10, 20, false, true, false, {10, 5, 20, 25}},
    };
    for (const Case& c : cases) {
        TKitBitmap b;
        b.SetSize(c.controlW, c.controlH);
        b.SetAspectRatio(c.aspect);
        b.SetCenter(c.center);
        b.SetCropping(c.cropping);
        SetPicture(*b.Bitmap(), Filled(c.pictureW, c.pictureH, Qt::red));
        RecordingCanvas canvas;
        b.Paint(canvas);
        // Each paint of a control with a picture is expected to make exactly one canvas call.
        ASSERT_EQ(canvas.calls.size(), 1u) << c.what;
        EXPECT_EQ(canvas.calls[0].what, "DrawBitmap");
        EXPECT_EQ(canvas.calls[0].rect, c.destination) << c.what;
        // The source is the whole picture in every case. Cropping shows only in the destination
        // reaching past the control, as in -15 .. 45 for a 30-wide control.
        EXPECT_EQ(canvas.calls[0].source,
                  (TRectF{0, 0, static_cast<float>(c.pictureW), static_cast<float>(c.pictureH)}));
    }
}

TEST_F(KitBitmapTest, PaintUsesTheOwnOpacityAndTheFastFlag) {
    TLayout parent;
    parent.SetOpacity(0.5f);
    auto* b = new TKitBitmap;
    b->SetParent(&parent);
    b->SetSize(10, 10);
    b->SetOpacity(0.4f);
    b->SetHighSpeed(true);
    SetPicture(*b->Bitmap(), Filled(10, 10, Qt::red));
    RecordingCanvas canvas;
    b->Paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    // The draw call gets 0.4, not 0.2 (0.4 times the parent's 0.5): the parent's opacity is not
    // multiplied in here.
    EXPECT_FLOAT_EQ(canvas.calls[0].opacity, 0.4f);
    EXPECT_TRUE(canvas.calls[0].highSpeed);

    TKitBitmap empty;
    empty.SetSize(10, 10);
    RecordingCanvas none;
    empty.Paint(none);
    // An empty own picture with no container or linked image means GetBitmap gives null, and Paint
    // makes no call at all.
    EXPECT_TRUE(none.calls.empty()) << "no picture, nothing drawn";
}

TEST_F(KitBitmapTest, PictureSourcesInOrder) {
    TKitBitmapContainer container;
    // The added item takes the automatic name "Item1", which the lower-case "item1" below finds,
    // because FindBitmap folds ASCII case.
    TKitBitmapItem* item = container.Items()->Add();
    SetPicture(*item->Bitmap(), Filled(3, 3, Qt::blue));
    TImage linked;
    TKitBitmap b;

    EXPECT_EQ(b.GetBitmap(), nullptr);
    b.SetBitmapContainer(&container);
    EXPECT_EQ(b.GetBitmap(), nullptr) << "a container without a name gives nothing";
    b.SetBitmapName("item1");
    EXPECT_EQ(b.GetBitmap(), item->Bitmap()) << "the container's own picture object";
    SetPicture(*b.Bitmap(), Filled(4, 4, Qt::green));
    EXPECT_EQ(b.GetBitmap(), b.Bitmap()) << "the own picture before the container";
    b.SetLinkedImage(&linked);
    EXPECT_EQ(b.GetBitmap(), b.Bitmap()) << "an empty linked image is passed over";
    SetPicture(*linked.Bitmap(), Filled(5, 5, Qt::red));
    EXPECT_EQ(b.GetBitmap(), linked.Bitmap()) << "a linked image first";

    // Every source is now emptied or removed. The container's item still matches by name, so
    // GetBitmap returns its picture even though that picture is empty.
    item->Bitmap()->Clear();
    b.SetLinkedImage(nullptr);
    b.Bitmap()->Clear();
    EXPECT_EQ(b.GetBitmap(), item->Bitmap()) << "the container's picture is not tested for emptiness";
}

TEST_F(KitBitmapTest, ReferencesAreForgottenWhenTheirObjectsGo) {
    TKitBitmap b;
    auto container = std::make_unique<TKitBitmapContainer>();
    auto image = std::make_unique<TImage>();
    b.SetBitmapContainer(container.get());
    b.SetBitmapName("x");
    b.SetLinkedImage(image.get());
    // Destroying the container clears the control's reference to it, while the linked image, still
    // alive, stays referenced.
    container.reset();
    EXPECT_EQ(b.BitmapContainer(), nullptr);
    EXPECT_EQ(b.LinkedImage(), image.get());
    image.reset();
    EXPECT_EQ(b.LinkedImage(), nullptr) << "a freed linked image is not drawn from";
    // With the container and the linked image gone and the own picture empty, no source is left.
    EXPECT_EQ(b.GetBitmap(), nullptr);
}

TEST_F(KitBitmapTest, AutoSizeActsOnlyWhenSwitchedOn) {
    TKitBitmap b;
    b.SetSize(50, 40);
    b.SetAutoSize(true);
    // Switching AutoSize on with no picture leaves the 50 x 40 size alone.
    EXPECT_EQ(b.Width(), 50) << "no picture, no change";
    b.SetAutoSize(false);
    SetPicture(*b.Bitmap(), Filled(12, 7, Qt::red));
    EXPECT_EQ(b.Width(), 50);
    b.SetAutoSize(true);
    // The resize happens when AutoSize is switched on with a picture present: the control takes
    // the picture's 12 x 7.
    EXPECT_EQ(b.Width(), 12);
    EXPECT_EQ(b.Height(), 7);
    SetPicture(*b.Bitmap(), Filled(30, 30, Qt::red));
    // Only switching AutoSize on resizes; assigning a new picture while it is on does not.
    EXPECT_EQ(b.Width(), 12) << "a later picture does not resize";
}

TEST_F(KitBitmapTest, PaintBitmapHasTheRoundedSizeAndThePicture) {
    auto b = Showing(Filled(10, 10, Qt::red));
    b->SetSize(10.4f, 10.6f);
    // GetPaintBitmap renders the control at its size rounded to whole pixels: 10.4 gives 10 and
    // 10.6 gives 11.
    const std::unique_ptr<TBitmap> rendering = b->GetPaintBitmap();
    EXPECT_EQ(rendering->Width(), 10);
    EXPECT_EQ(rendering->Height(), 11);
    EXPECT_EQ(rendering->Image().pixelColor(5, 5), QColor(Qt::red));
    // Halves go to the even neighbour, as the magic wand rounds its seed.
    b->SetSize(10.5f, 11.5f);
    EXPECT_EQ(b->GetPaintBitmap()->Width(), 10);
    EXPECT_EQ(b->GetPaintBitmap()->Height(), 12);
    // Too large to picture (gigabytes, or past what an integer holds): an empty rendering.
    for (const float side : {100000.0f, 3e16f}) {
        b->SetSize(side, side);
        // A width of 0 stands for the empty rendering. At 100000 a side the picture alone would
        // take 40 gigabytes at 4 bytes a pixel.
        EXPECT_EQ(b->GetPaintBitmap()->Width(), 0) << side;
    }
}

// The magic wand on pictures drawn at their own size.
TEST_F(KitBitmapTest, MagicWandOnOneColourGivesTheFourCornersInOrder) {
    for (QSize size : {QSize(20, 10), QSize(400, 300)}) { // the larger one pends more than 80000 positions
        auto b = Showing(Filled(size.width(), size.height(), Qt::red));
        // The corners are the last column and row indices (19 and 9 for 20 x 10), not the
        // picture's width and height. The seed is the picture's centre.
        const float w = static_cast<float>(size.width() - 1), h = static_cast<float>(size.height() - 1);
        EXPECT_EQ(b->MagicWand(size.width() / 2.0f, size.height() / 2.0f, 0.1f, 50, 100),
                  (TPolygon{{0, 0}, {w, 0}, {w, h}, {0, h}}))
            << size.width();
    }
}

TEST_F(KitBitmapTest, MagicWandAtAnIsolatedPixelIsEmpty) {
    QImage picture = Filled(11, 11, Qt::white);
    picture.setPixelColor(5, 5, Qt::black);
    auto b = Showing(picture);
    // A region of one pixel gives no outline at all, not a single point.
    EXPECT_TRUE(b->MagicWand(5, 5, 0.1f, 50, 100).empty());
}

TEST_F(KitBitmapTest, MagicWandFollowsTheRegionNotItsHole) {
    // A black square ring 4 .. 15 around a white hole 8 .. 11, on white.
    QImage picture = Filled(20, 20, Qt::white);
    {
        QPainter p(&picture);
        p.fillRect(4, 4, 12, 12, Qt::black);
        p.fillRect(8, 8, 4, 4, Qt::white);
    }
    // The hole and the outside are both white but unconnected, so a seed in one never reaches the
    // other.
    auto b = Showing(picture);
    struct Case {
        const char* what;
        float x, y;
        TPolygon outline;
    };
    const Case cases[] = {
        // Widening by the four direct neighbours leaves the corners out, so the outline cuts them.
        {"in the ring: its outer edge, widened by one", 5, 5, {{4, 3}, {16, 4}, {15, 16}, {3, 15}, {3, 4}}},
        {"in the hole: the hole, widened by one", 9, 9, {{8, 7}, {12, 8}, {11, 12}, {7, 11}, {7, 8}}},
        {"outside: the whole picture", 0, 0, {{0, 0}, {19, 0}, {19, 19}, {0, 19}}},
    };
    // The seed at 0, 0 lies in the white outside. Only that region's outer boundary is traced, so
    // the ring inside it does not show in the outline.
    for (const Case& c : cases)
        EXPECT_EQ(b->MagicWand(c.x, c.y, 0.1f, 50, 100), c.outline) << c.what;
}

TEST_F(KitBitmapTest, MagicWandKeepsMorePointsAsDensityValueGrows) {
    QImage picture = Filled(40, 40, Qt::white);
    {
        QPainter p(&picture);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(20, 20), 14, 14);
    }
    auto b = Showing(picture);
    // With a maximum of 100, a value of 0 gives threshold 3.15, 35 gives 2.1 (the turn-flag test)
    // and 100 gives 0.15, a fall of 0.03 per unit. A higher threshold drops more points.
    const TPolygon coarse = b->MagicWand(20, 20, 0.5f, 0, 100);  // threshold 3.15
    const TPolygon fine = b->MagicWand(20, 20, 0.5f, 100, 100);  // threshold 0.15
    EXPECT_GE(coarse.size(), 4u);
    EXPECT_LT(coarse.size(), fine.size());
    // Every kept point of the fine outline lies within 2 of the disc's radius 14, so simplifying
    // follows the edge rather than cutting across it.
    for (const TPointF& p : fine) {
        const float r = std::hypot(p.X - 20, p.Y - 20);
        EXPECT_GT(r, 12) << p.X << "," << p.Y;
        EXPECT_LT(r, 18) << p.X << "," << p.Y;
    }
}

TEST_F(KitBitmapTest, MagicWandJoinsUpTo150TimesTheToleranceInEachColourAndIgnoresAlpha) {
    // The seed's half of an 8 x 4 picture is (100, 100, 100); the other half joins the region when
    // each of its bytes lies within 75 (tolerance 0.5) of the seed's, whatever its alpha.
    const TPolygon whole{{0, 0}, {7, 0}, {7, 3}, {0, 3}};
    // Rows are not widened: the picture has only rows 0 to 3, so the widening stops at its edge.
    const TPolygon seedsHalf{{0, 0}, {4, 0}, {4, 3}, {0, 3}}; // columns 0 to 3, widened by one
    const struct {
        const char* what;
        QRgb other; // premultiplied bytes
        TPolygon outline;
    } cases[] = {
        {"75 off in every colour", qRgba(175, 25, 175, 255), whole},
        {"76 off in red", qRgba(176, 100, 100, 255), seedsHalf},
        {"76 off in blue alone", qRgba(100, 100, 24, 255), seedsHalf},
        {"the same colour bytes at another alpha", qRgba(100, 100, 100, 100), whole},
    };
    for (const auto& c : cases) {
        // For this format setPixel stores the QRgb as premultiplied bytes unchanged, so the wand
        // compares exactly the values in the table.
        QImage picture(8, 4, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                picture.setPixel(x, y, x < 4 ? qRgba(100, 100, 100, 255) : c.other);
        // MagicWandOutline works on a QImage directly, with no control around it. The seed at 1, 1
        // lies in the grey half.
        EXPECT_EQ(MagicWandOutline(picture, 1, 1, 0.5f, 50, 100), c.outline) << c.what;
    }
}

TEST_F(KitBitmapTest, MagicWandRoundsItsSeedHalvesToEven) {
    // White on one side of a line, black on the other; the seed lies half way across the last
    // white pixel, so rounding halves up would start on black.
    const struct {
        const char* what;
        QSize size;
        QRect black;
        float x, y;
        TPolygon outline;
    } cases[] = {
        {"x 2.5 is column 2", {7, 3}, {3, 0, 4, 3}, 2.5f, 1, {{0, 0}, {3, 0}, {3, 2}, {0, 2}}},
        {"y 2.5 is row 2", {3, 7}, {0, 3, 3, 4}, 1, 2.5f, {{0, 0}, {2, 0}, {2, 3}, {0, 3}}},
    };
    for (const auto& c : cases) {
        QImage picture = Filled(c.size.width(), c.size.height(), Qt::white);
        // The temporary QPainter is destroyed at the end of the statement, which finishes its
        // painting before the picture is read.
        QPainter(&picture).fillRect(c.black, Qt::black);
        EXPECT_EQ(MagicWandOutline(picture, c.x, c.y, 0.1f, 50, 100), c.outline) << c.what;
    }
}

TEST_F(KitBitmapTest, MagicWandKeepsTheTurnFlagsWhereTheTraceRecordedThem) {
    // A black 2 x 2 block in the bottom-left of 3 x 3 white. Widened, the region leaves out only the
    // top-right pixel; the trace records (0,0) (1,0) (2,1) (2,2) (0,2) with turn flags set at (1,0)
    // and (2,1). With threshold 2.1 the first pass drops (1,0); the second looks at the trace's
    // second flag again and drops (2,1); the third drops (2,2), 2 from the line x = 0. Flags that
    // moved with the points would have left (2,2).
    QImage picture = Filled(3, 3, Qt::white);
    QPainter(&picture).fillRect(0, 1, 2, 2, Qt::black);
    // The seed at 0, 1 is black. A density value of 35 over 100 gives the 2.1 threshold the
    // comment above relies on.
    EXPECT_EQ(MagicWandOutline(picture, 0, 1, 0.1f, 35, 100), (TPolygon{{0, 0}, {0, 2}}));
}

TEST_F(KitBitmapTest, MagicWandSeedsOnTheLastColumnAndRowReadNothingOutside) {
    // Run under the address sanitizer: a read beyond the picture fails there.
    auto opaque = Showing(Filled(8, 6, Qt::red));
    // Seeds at 8 and 6 equal the width and height, one past the last column and row. Unlike 8.5 or
    // 6.5, they are not rejected.
    EXPECT_TRUE(opaque->MagicWand(8, 6, 0.1f, 50, 100).empty()) << "the seed reads as 0, unlike red";
    EXPECT_TRUE(opaque->MagicWand(8, 3, 0.1f, 50, 100).empty());
    EXPECT_TRUE(opaque->MagicWand(4, 6, 0.1f, 50, 100).empty());
    auto clear = Showing(Filled(8, 6, Qt::transparent));
    const TPolygon corners{{0, 0}, {7, 0}, {7, 5}, {0, 5}};
    EXPECT_EQ(clear->MagicWand(8, 3, 0.1f, 50, 100), corners) << "0 matches the transparent picture";
    EXPECT_EQ(clear->MagicWand(4, 6, 0.1f, 50, 100), corners);
    EXPECT_TRUE(clear->MagicWand(8, 6, 0.1f, 50, 100).empty()) << "every neighbour of the corner lies outside";
}

TEST_F(KitBitmapTest, MagicWandRejectsPointsOutsideAndAZeroDensityMax) {
    auto b = Showing(Filled(8, 6, Qt::red));
    // All four points lie outside 0 .. 8 by 0 .. 6. That includes -0.5, though halves round to
    // even, which would take it to column 0.
    for (TPointF p : {TPointF{-0.5f, 3}, TPointF{8.5f, 3}, TPointF{4, -1}, TPointF{4, 6.5f}})
        EXPECT_TRUE(b->MagicWand(p.X, p.Y, 0.1f, 50, 100).empty()) << p.X << "," << p.Y;
    // A zero maximum is not treated as empty input: the wand throws EZeroDivide, which fits its
    // threshold coming from value over maximum.
    EXPECT_THROW(b->MagicWand(4, 3, 0.1f, 50, 0), EZeroDivide);
}

TEST_F(KitBitmapTest, MagicWandStaysInsideRandomPicturesFromAnySeed) {
    // Run under the address sanitizer: every seed, including those on column W and row H, on
    // pictures of every small size.
    std::mt19937 random(12345);
    // Tolerance 0.1 joins colours within 15 of the seed, so white and the 250 grey join each other
    // but never black, and regions of mixed colour form.
    const QColor palette[] = {Qt::white, Qt::black, QColor(250, 250, 250)};
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(random() % 12), h = 1 + static_cast<int>(random() % 12);
        QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.setPixelColor(x, y, palette[random() % 3]);
        const float x = static_cast<float>(random() % (2 * w + 3)) / 2 - 0.5f; // -0.5 .. w + 0.5 in halves
        const float y = static_cast<float>(random() % (2 * h + 3)) / 2 - 0.5f;
        // The density value is drawn from 0 .. 99 over a maximum of 100, covering thresholds from
        // 3.15 down to 0.18.
        const TPolygon outline = MagicWandOutline(picture, x, y, 0.1f, static_cast<float>(random() % 100), 100);
        for (const TPointF& p : outline) {
            EXPECT_GE(p.X, 0);
            EXPECT_LT(p.X, w);
            EXPECT_GE(p.Y, 0);
            EXPECT_LT(p.Y, h);
        }
    }
}

TEST_F(KitBitmapTest, DescriptionsNameTheContainerAndTheLinkedImage) {
    // Pictures and Linked are named before they are declared, so references in a description are
    // resolved after the whole text is read. 'LOGO' finds the item named 'logo'.
    const std::string text = "object Root: TLayout\n"
                             "  object Picture: TKitBitmap\n"
                             "    BitmapContainer = Pictures\n"
                             "    BitmapName = 'LOGO'\n"
                             "    LinkedImage = Linked\n"
                             "  end\n"
                             "  object Button: TKitSpeedButton\n"
                             "    BitmapContainer = Pictures\n"
                             "    LinkedImage = Linked\n"
                             "  end\n"
                             "  object Linked: TImage\n"
                             "  end\n"
                             "  object Pictures: TKitBitmapContainer\n"
                             "    Items = <\n"
                             "      item\n"
                             "        Name = 'logo'\n"
                             "      end>\n"
                             "  end\n"
                             "end";
    std::unique_ptr<TBaseObject> root = ReadObjectFromText(text);
    ASSERT_NE(root, nullptr);
    TKitBitmap* bitmap = nullptr;
    TKitSpeedButton* button = nullptr;
    TImage* linked = nullptr;
    TKitBitmapContainer* container = nullptr;
    for (TBaseObject* child : root->Children()) {
        // Each pointer keeps the first child that As converts to its class; As gives null for
        // children of other classes.
        bitmap = bitmap ? bitmap : child->As<TKitBitmap>();
        button = button ? button : child->As<TKitSpeedButton>();
        linked = linked ? linked : child->As<TImage>();
        container = container ? container : child->As<TKitBitmapContainer>();
    }
    ASSERT_TRUE(bitmap && button && linked && container);
    EXPECT_EQ(bitmap->BitmapContainer(), container);
    EXPECT_EQ(bitmap->LinkedImage(), linked);
    // The linked image has no picture, so GetBitmap falls through to the container's item under
    // BitmapName.
    EXPECT_EQ(bitmap->GetBitmap(), container->FindBitmap("logo")) << "the linked image is empty";
    EXPECT_EQ(button->BitmapContainer(), container);
    EXPECT_EQ(button->LinkedImage(), linked);
    // A reference to an object the description does not declare makes the whole read give null.
    EXPECT_EQ(ReadObjectFromText("object P: TKitBitmap\n  BitmapContainer = Nobody\nend"), nullptr);
}

TEST_F(KitBitmapTest, ContainerItemsAreNamedByCount) {
    TKitBitmapContainer container;
    TKitBitmapCollection* items = container.Items();
    EXPECT_EQ(items->Owner(), &container);
    EXPECT_EQ(items->Add()->Name(), "Item1");
    EXPECT_EQ(items->Add()->Name(), "Item2");
    TKitBitmapItem* inserted = items->Insert(0);
    // Names follow the item count, not the position: the third item is "Item3" even though
    // Insert(0) puts it first.
    EXPECT_EQ(inserted->Name(), "Item3");
    EXPECT_EQ(items->Items(0), inserted);
    EXPECT_EQ(container.Version(), "1.1.1.2");
}

TEST_F(KitBitmapTest, ContainerItemsOutOfRangeFailWithTheListIndexError) {
    TKitBitmapContainer container;
    TKitBitmapCollection* items = container.Items();
    items->Add();
    items->Add();
    TKitBitmapItem source;
    source.SetName("written");
    for (const int index : {-1, 2, 100}) {
        try {
            items->Items(index);
            ADD_FAILURE() << "read " << index;
        } catch (const EListError& e) {
            // The message carries the bad index itself, for -1 as for 100.
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
        // Writing uses the same bounds as reading: index 2 is already past the two items.
        EXPECT_THROW(items->SetItems(index, source), EListError) << "write " << index;
    }
    // SetItems copies into the existing item at that index. Item 0 keeps its own name.
    items->SetItems(1, source);
    EXPECT_EQ(items->Items(1)->Name(), "written");
    EXPECT_EQ(items->Items(0)->Name(), "Item1");
}

TEST_F(KitBitmapTest, FindBitmapFoldsAsciiCaseAndTakesTheFirstMatch) {
    TKitBitmapContainer container;
    TKitBitmapItem* first = container.Items()->Add();
    TKitBitmapItem* second = container.Items()->Add();
    second->SetName("Item1");
    container.Items()->Add()->SetName("Straße");
    struct Case {
        const char* name;
        TBitmap* found;
    };
    // Two items are named "Item1", and the first one added wins. Only ASCII letters fold, so
    // "STRAßE" matches "Straße" through its ß left as it is. A space makes "Item 1" a different
    // name, and the empty name matches nothing.
    const Case cases[] = {
        {"Item1", first->Bitmap()}, {"ITEM1", first->Bitmap()}, {"iTeM1", first->Bitmap()},
        {"Item2", nullptr},         {"", nullptr},               {"STRAßE", container.Items()->Items(2)->Bitmap()},
        {"Item 1", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(container.FindBitmap(c.name), c.found) << c.name;
}

TEST_F(KitBitmapTest, ItemAssignCopiesAndRefusesOtherClasses) {
    TKitBitmapContainer container;
    TKitBitmapItem* a = container.Items()->Add();
    TKitBitmapItem* b = container.Items()->Add();
    a->SetName("logo");
    a->SetTag(-7);
    SetPicture(*a->Bitmap(), Filled(2, 3, Qt::red));
    container.Items()->SetItems(1, *a);
    EXPECT_EQ(b->Name(), "logo");
    EXPECT_EQ(b->Tag(), -7);
    EXPECT_EQ(b->Bitmap()->Width(), 2);
    // The name, tag and picture are copied, but b keeps its own TBitmap object, now holding a
    // 2-pixel-wide picture.
    EXPECT_NE(b->Bitmap(), a->Bitmap()) << "a copy";
    EXPECT_THROW(b->Assign(nullptr), EInvalidCast);
    TBitmap other;
    EXPECT_THROW(b->Assign(&other), EInvalidCast);
    try {
        b->Assign(&other);
    } catch (const EInvalidCast& e) {
        // Both a null source and a TBitmap, which is not an item, give the same EInvalidCast with
        // this message.
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
}

TEST_F(KitBitmapTest, ContainerReadFromADescriptionAndCopied) {
    // The PNG bytes are written as upper-case hex, high nibble then low, for the {…} binary value
    // of Bitmap.PNG in the description.
    const std::string png = [] {
        TBitmap b;
        b.SetImage(Filled(2, 2, Qt::red));
        std::string hex;
        for (uint8_t byte : b.PNG()) {
            static const char* digits = "0123456789ABCDEF";
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        return hex;
    }();
    const std::string text = "object Pictures: TKitBitmapContainer\n"
                             "  Version = '0.0.0.0'\n"
                             "  Items = <\n"
                             "    item\n"
                             "      Bitmap.PNG = {" + png + "}\n"
                             "      Name = 'Logo'\n"
                             "      Tag = 3\n"
                             "    end\n"
                             "    item\n"
                             "    end>\n"
                             "end";
    std::unique_ptr<TBaseObject> object = ReadObjectFromText(text);
    ASSERT_NE(object, nullptr);
    auto* container = object->As<TKitBitmapContainer>();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->Items()->Count(), 2);
    EXPECT_EQ(container->Items()->Items(0)->Tag(), 3);
    // The second item sets no properties, so it gets the automatic name from its position in the
    // count.
    EXPECT_EQ(container->Items()->Items(1)->Name(), "Item2");
    const TBitmap* logo = container->FindBitmap("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Image().pixelColor(1, 1), QColor(Qt::red));

    TKitBitmapContainer copy;
    copy.Items()->Add();
    // SetItems replaces the copy's one existing item rather than adding to it, which leaves 2. The
    // items are re-owned by the copy, and their pictures are separate objects from the originals.
    copy.SetItems(*container->Items());
    ASSERT_EQ(copy.Items()->Count(), 2);
    EXPECT_EQ(copy.Items()->Owner(), &copy);
    ASSERT_NE(copy.FindBitmap("LOGO"), nullptr);
    EXPECT_NE(copy.FindBitmap("LOGO"), logo);
    EXPECT_EQ(copy.FindBitmap("LOGO")->Width(), 2);

    // An unknown property inside an item fails the whole read, just as an unknown reference does.
    EXPECT_EQ(ReadObjectFromText("object C: TKitBitmapContainer\n  Items = <\n    item\n      Colour = 1\n    end>\nend"),
              nullptr)
        << "an item line naming no property is bad text";
}

} // namespace
} // namespace vorlan::test
