#pragma once
// A picture owned by a control. Descriptions carry it as PNG data: "Bitmap.PNG = {89504E47...}".

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/BaseObject.h"

namespace vorlan {

class TBitmap : public TPersistent {
    VORLAN_CLASS(TBitmap, TPersistent)
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // The encoded picture (PNG, or any format Qt reads). Answers false, leaving the bitmap empty,
    // for bytes that are not a picture; empty bytes clear it.
    bool LoadFromData(const std::vector<uint8_t>& bytes);
    // The bytes last loaded, or the picture encoded as PNG when it was set as an image.
    std::vector<uint8_t> PNG() const;

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    void Assign(const TBitmap& other);
    void Clear() { SetImage({}); }

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool IsEmpty() const { return image_.isNull(); }

    // The picture smoothly resampled to a pixel size; the last one is kept, as a control draws
    // its picture at the same size frame after frame.
    const QImage& ScaledTo(QSize size) const;

    std::function<void()> OnChanged;

private:
    void Changed();

    QImage image_;
    std::vector<uint8_t> data_;
    mutable QImage scaled_;
};

} // namespace vorlan
