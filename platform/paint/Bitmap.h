#pragma once
// A picture owned by a control. Descriptions carry it as PNG data: "Bitmap.PNG = {89504E47...}".
// Loaded bytes are decoded on first use: a window's pictures cost nothing until it is drawn (the
// About window's backdrop alone is 2.5 MB of pixels, and most sessions never open it).

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/objects/BaseObject.h"

namespace vorlan {

class TBitmap : public TPersistent {
    VORLAN_CLASS(TBitmap, TPersistent)
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // The encoded picture (PNG, or any format Qt reads). Answers false, leaving the bitmap empty,
    // for bytes that are not a picture; empty bytes clear it. Only the header is read here; a
    // picture whose body turns out broken decodes to an empty image.
    bool LoadFromData(const std::vector<uint8_t>& bytes);
    // The bytes last loaded, or the picture encoded as PNG when it was set as an image.
    std::vector<uint8_t> PNG() const;

    const QImage& Image() const;
    void SetImage(const QImage& image);
    void Assign(const TBitmap& other);
    void Clear() { SetImage({}); }

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    bool IsEmpty() const { return size_.isEmpty(); }

    // The picture smoothly resampled to a pixel size; the last one is kept, as a control draws
    // its picture at the same size frame after frame. A picture read from bytes and first drawn
    // this way lets its full-size pixels go again (a 256-pixel icon on a 26-unit button is 256 kB
    // held for nothing); decoded a second time, it keeps them.
    const QImage& ScaledTo(QSize size) const;
    // Whether the full-size pixels are held (false until first needed, or when let go).
    bool IsDecoded() const { return !pending_; }

    std::function<void()> OnChanged;

private:
    void Changed();

    void Decode() const;

    mutable QImage image_;
    mutable QSize size_{0, 0};
    // data_ holds bytes not yet turned into image_.
    mutable bool pending_ = false;
    // The full-size pixels were let go once after scaling.
    mutable bool released_ = false;
    std::vector<uint8_t> data_;
    mutable QImage scaled_;
};

// Whether a picture of width x height pixels passes Qt's image allocation limit (none when it is
// set to 0), past which Qt refuses to decode one.
bool PastImageAllocationLimit(double width, double height);

} // namespace vorlan
