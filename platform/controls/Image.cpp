/*
 * Paints a bitmap fitted into the control's picture area at its absolute opacity; bitmap edits
 * repaint, and TImageControl insets the area 3 units per side.
 */
#include "platform/controls/Image.h"

#include <algorithm>

#include "platform/paint/Canvas.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TImage, [](ClassInfo& c) {
    c.Object("Bitmap", static_cast<TBitmap* (TImage::*)()>(&TImage::Bitmap));
})

VORLAN_DEFINE_CLASS(TImageControl, [](ClassInfo&) {})

TImage::TImage(TBaseObject* owner) : TControl(owner) {
    bitmap_.OnChanged = [this] { Repaint(); };
}

TRectF FitRect(float pictureWidth, float pictureHeight, const TRectF& area) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || area.Width() <= 0 || area.Height() <= 0)
        return {area.Left, area.Top, area.Left, area.Top};
    // A 200x100 picture in a 100x100 area scales by 0.5 to 100x50, centred 25 units down.
    const float scale = std::min(area.Width() / pictureWidth, area.Height() / pictureHeight);
    const float w = pictureWidth * scale, h = pictureHeight * scale;
    const float x = area.Left + (area.Width() - w) / 2, y = area.Top + (area.Height() - h) / 2;
    return {x, y, x + w, y + h};
}

void TImage::Paint(TCanvas& canvas) {
    if (bitmap_.IsEmpty())
        return;
    const float w = static_cast<float>(bitmap_.Width()), h = static_cast<float>(bitmap_.Height());
    canvas.DrawBitmap(bitmap_, {0, 0, w, h}, FitRect(w, h, PictureArea()), AbsoluteOpacity());
}

TRectF TImageControl::PictureArea() const {
    const TRectF r = LocalRect();
    // std::max stops the area inverting when the control is under 6 units wide or high.
    return {r.Left + 3, r.Top + 3, std::max(r.Left + 3, r.Right - 3), std::max(r.Top + 3, r.Bottom - 3)};
}

} // namespace vorlan
