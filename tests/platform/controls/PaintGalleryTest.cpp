// A gallery of every painted class, read from a description and saved as a picture to look at.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/fx/FxClasses.h"
#include "platform/objects/ObjectReader.h"
#include "tests/platform/controls/PaintTestWindow.h"

namespace vorlan {
namespace {

TEST(PaintGallery, EveryPaintedClassReadsAndDraws) {
    RegisterFxClasses();
    testing::TTestWindow w(420, 200, 0xFFF1F1F1);
    QFile file(VORLAN_PAINT_GALLERY_SOURCE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string error;
    ASSERT_TRUE(ReadObjectInto(w, file.readAll().toStdString(), &error)) << error;
    const QImage img = w.Grab();
    EXPECT_TRUE(img.save(VORLAN_PAINT_GALLERY_OUTPUT));
    EXPECT_EQ(img.pixel(50, 35), 0xFF87CEEBu) << "the plain rectangle's sky blue";
    EXPECT_EQ(img.pixel(140, 55), 0xFFFF0000u) << "the gradient's red lower half";
}

} // namespace
} // namespace vorlan
