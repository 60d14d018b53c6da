#pragma once
// Painted pictures. The picture comes from the description as PNG data:
//
//     object Image1: TImage
//       Bitmap.PNG = {89504E470D0A1A0A...}
//     end

#include "platform/controls/Control.h"
#include "platform/paint/Bitmap.h"

namespace vorlan {

// Fits the picture into the control, keeping its aspect, centred.
class TImage : public TControl {
    VORLAN_CLASS(TImage, TControl)
public:
    explicit TImage(TBaseObject* owner = nullptr);
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }

    void Paint(TCanvas& canvas) override;

protected:
    // The area the picture is fitted into.
    virtual TRectF PictureArea() const { return LocalRect(); }

private:
    TBitmap bitmap_;
};

// As TImage, inside a 3-unit inset on each side.
class TImageControl : public TImage {
    VORLAN_CLASS(TImageControl, TImage)
public:
    using TImage::TImage;

protected:
    TRectF PictureArea() const override;
};

// The largest rectangle of the picture's aspect that fits in area, centred in it.
TRectF FitRect(float pictureWidth, float pictureHeight, const TRectF& area);

} // namespace vorlan
