// The magic wand's outline may reach a million points; growing it by a fixed step would copy it
// whole again and again. This program counts the bytes asked of operator new, so it stands apart
// from the other kit tests.
#include <gtest/gtest.h>

#include "tests/support/CountingNew.h"
#include "tests/support/SawtoothPicture.h"
#include "widgets/KitMagicWand.h"

namespace vorlan {
namespace {

TEST(KitMagicWandAllocation, ALongOutlineCostsBytesInProportionToIt) {
    constexpr int width = 40000;
    const QImage picture = testing::SawtoothPicture(width);
    const long long before = testing::AllocatedBytes();
    const TPolygon outline = MagicWandOutline(picture, 1, 15, 0.1f, 100, 100);
    const long long bytes = testing::AllocatedBytes() - before;
    EXPECT_GT(outline.size(), static_cast<size_t>(width) * 9 / 10) << "about a point (8 bytes) a column";
    // The pixel masks take about a byte a pixel each, the outline a few times its 8 bytes a point:
    // well within four times the picture's own 64 bytes a column. Growing by 20 points at a time
    // asks for some 300 MB.
    EXPECT_LT(bytes, static_cast<long long>(picture.sizeInBytes()) * 4);
}

} // namespace
} // namespace vorlan
