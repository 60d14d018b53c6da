// The committed icons: their sizes, a transparent background, and line art that survives
// the window's 26 x 26.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

const QString IconDir = QStringLiteral(VORLAN_ICON_DIR);

struct IconCase {
    const char* file;
    int size;
    bool ringed; // black line art inside a ring, rather than a filled disc
};

const IconCase Icons[] = {
    {"run.png", 256, true},  {"step.png", 48, true}, {"pause.png", 48, false},
    {"reset.png", 48, true}, {"exit.png", 48, true}, {"help.png", 32, false},
};

QImage Load(const IconCase& icon) {
    return QImage(IconDir + "/" + icon.file).convertToFormat(QImage::Format_ARGB32);
}

// The pixel at a fraction of the icon's size, measured from its centre (y up).
QColor At(const QImage& image, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180, half = image.width() / 2.0;
    const int x = static_cast<int>(half + radius * half * std::cos(a));
    const int y = static_cast<int>(half - radius * half * std::sin(a));
    return image.pixelColor(x, y);
}

TEST(Icons, SizesAndTransparentCorners) {
    for (const IconCase& icon : Icons) {
        const QImage image = Load(icon);
        ASSERT_FALSE(image.isNull()) << icon.file;
        EXPECT_EQ(image.size(), QSize(icon.size, icon.size)) << icon.file;
        EXPECT_TRUE(image.hasAlphaChannel()) << icon.file;
        const int last = icon.size - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << icon.file;
    }
}

// The program's icon in each size the package installs into the desktop's icon theme: square,
// rounded (its corners clear) and painted (most of it opaque).
TEST(Icons, TheProgramIconInEachInstalledSize) {
    const std::pair<const char*, int> sizes[] = {
        {"vorlan-48.png", 48}, {"vorlan-64.png", 64}, {"vorlan-128.png", 128}, {"vorlan.png", 256}};
    for (const auto& [file, size] : sizes) {
        const QImage image = QImage(IconDir + "/" + file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size)) << file;
        const int last = size - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << file;
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                opaque += image.pixelColor(x, y).alpha() == 255;
        EXPECT_GT(opaque, size * size / 2) << file;
    }
}

TEST(Icons, BlackRingAroundATransparentGap) {
    for (const IconCase& icon : Icons) {
        if (!icon.ringed)
            continue;
        const QImage image = Load(icon);
        for (double degrees = 0; degrees < 360; degrees += 15) {
            const QColor ring = At(image, 21.5 / 24, degrees);
            EXPECT_EQ(ring.alpha(), 255) << icon.file << " at " << degrees;
            EXPECT_LT(ring.lightness(), 40) << icon.file << " at " << degrees;
            EXPECT_LT(At(image, 18.5 / 24, degrees).alpha(), 16)
                << icon.file << " inside the ring at " << degrees;
        }
    }
}

TEST(Icons, PauseIsWhiteBarsOnABlackDisc) {
    const QImage pause = Load(Icons[2]);
    EXPECT_EQ(At(pause, 0, 0), QColor(Qt::black)) << "between the bars";
    for (double x : {18.5, 29.5})
        EXPECT_EQ(pause.pixelColor(static_cast<int>(x), 24), QColor(Qt::white));
}

TEST(Icons, HelpIsAWhiteQuestionMarkOnABlueDisc) {
    const QImage help = Load(Icons[5]);
    const QColor disc = At(help, 0.8, 0);
    EXPECT_EQ(disc.alpha(), 255);
    EXPECT_GT(disc.blue(), disc.red() + 100);
    EXPECT_EQ(help.pixelColor(16, 24), QColor(Qt::white)) << "the dot";
}

// The About window's picture: an opaque black field with twelve yellow stars on a ring whose outer
// extent spans about the middle 59 %.
TEST(Icons, TheStarRing) {
    const QImage stars = QImage(IconDir + "/stars.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(stars.size(), QSize(800, 800));
    int left = 800, right = 0, yellow = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 800; ++x) {
            const QColor c = stars.pixelColor(x, y);
            ASSERT_EQ(c.alpha(), 255) << x << ", " << y;
            if (c.red() > 200 && c.green() > 200 && c.blue() < 60) {
                ++yellow;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_NEAR((right - left + 1) / 800.0, 0.59, 0.02);
    EXPECT_EQ(At(stars, 0, 0), QColor(Qt::black)) << "the middle";
    // Each star's centre lies on the ring, 30 degrees apart, and the gaps between them are black.
    const double ring = (right - left + 1) / 800.0 * (1 - 0.17);
    for (int i = 0; i < 12; ++i) {
        EXPECT_GT(At(stars, ring, 90 - 30 * i).red(), 200) << "star " << i;
        EXPECT_EQ(At(stars, ring, 75 - 30 * i), QColor(Qt::black)) << "after star " << i;
    }
    EXPECT_GT(yellow, 12 * 1000) << "twelve solid stars";
}

TEST(Icons, StayDarkAndSharpAt26) {
    // Scaled as the buttons show them, each ringed icon keeps near-black pixels: lines of
    // about two pixels, not a grey smear.
    for (const IconCase& icon : Icons) {
        if (!icon.ringed)
            continue;
        QImage shown(26, 26, QImage::Format_ARGB32);
        shown.fill(QColor::fromRgba(0xFFF1F1F1));
        {
            QPainter p(&shown);
            p.drawImage(0, 0, Load(icon).scaled(26, 26, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        int dark = 0;
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 26; ++x)
                dark += shown.pixelColor(x, y).lightness() < 60;
        EXPECT_GT(dark, 60) << icon.file;
    }
}

} // namespace
