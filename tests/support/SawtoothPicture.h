#pragma once
// A picture for the magic wand with a long outline: a strip 16 rows high, black below an edge that
// rises a row every two columns for 24 columns and falls again, on white. Nearly every step of the
// trace along that edge turns, so the outline has about one point per column.

#include <QImage>

namespace vorlan::testing {

inline QImage SawtoothPicture(int width) {
    QImage image(width, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (int x = 0; x < width; ++x) {
        const int phase = x % 24, rise = phase < 12 ? phase / 2 : (24 - phase) / 2;
        for (int y = 14 - rise; y < 16; ++y)
            image.setPixel(x, y, 0xFF000000);
    }
    return image;
}

} // namespace vorlan::testing
