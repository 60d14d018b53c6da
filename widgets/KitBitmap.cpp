/*
 * Implements the picture control: choosing the picture, fitting it to the control, painting it,
 * and tracing a magic-wand outline on its rendering. Paint takes the picture from GetBitmap and
 * its drawn size from GetAspectSize, then places it centred or at the corner. The linked image and
 * the container are references watched through FreeNotification, so Notification clears them when
 * they are freed. Each drawing-option setter repaints only when the value changes.
 */
#include "widgets/KitBitmap.h"

#include <QPainter>
#include <cmath>

#include "platform/controls/Image.h"
#include "platform/controls/StyledControl.h"
#include "platform/controls/Surface.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitVersion.h"

namespace vorlan {

namespace {
// Multiplied in 64 bits so a large width times height cannot overflow; a picture with either side
// zero counts as empty.
bool HasPicture(const TBitmap& b) {
    return static_cast<int64_t>(b.Width()) * b.Height() != 0;
}
} // namespace

VORLAN_DEFINE_CLASS(TKitCustomBitmap, [](ClassInfo&) {})

VORLAN_DEFINE_CLASS(TKitBitmap, [](ClassInfo& c) {
    c.Property("AspectRatio", &TKitBitmap::AspectRatio, &TKitBitmap::SetAspectRatio);
    PublishVersion<TKitBitmap>(c);
    c.Reference("LinkedImage", &TKitBitmap::LinkedImage, &TKitBitmap::SetLinkedImage);
    c.Object("Bitmap", static_cast<TBitmap* (TKitBitmap::*)()>(&TKitBitmap::Bitmap));
    c.Property("BitmapName", &TKitBitmap::BitmapName, &TKitBitmap::SetBitmapName);
    c.Reference("BitmapContainer", &TKitBitmap::BitmapContainer, &TKitBitmap::SetBitmapContainer);
    c.Property("Stretch", &TKitBitmap::Stretch, &TKitBitmap::SetStretch);
    c.Property("Cropping", &TKitBitmap::Cropping, &TKitBitmap::SetCropping);
    c.Property("Center", &TKitBitmap::Center, &TKitBitmap::SetCenter);
    c.Property("AutoSize", &TKitBitmap::AutoSize, &TKitBitmap::SetAutoSize);
    c.Property("HighSpeed", &TKitBitmap::HighSpeed, &TKitBitmap::SetHighSpeed);
})

TKitCustomBitmap::TKitCustomBitmap(TBaseObject* owner) : TShape(owner) {
    SetClipChildren(true);
    // Edits made to the own picture in place repaint the control.
    bitmap_.OnChanged = [this] { Repaint(); };
}

void TKitCustomBitmap::SetFlag(bool& field, bool v) {
    if (v == field)
        return;
    field = v;
    Repaint();
}

void TKitCustomBitmap::SetLinkedImage(TImage* image) {
    if (image == linkedImage_)
        return;
    linkedImage_ = image;
    FreeNotification(image); // an earlier one's notice is harmless: it matches nothing then
    Repaint();
}

void TKitCustomBitmap::SetBitmapContainer(TKitBitmapContainer* container) {
    if (container == bitmapContainer_)
        return;
    bitmapContainer_ = container;
    FreeNotification(container);
    Repaint();
}

void TKitCustomBitmap::SetBitmapName(const std::string& name) {
    if (name == bitmapName_)
        return;
    bitmapName_ = name;
    Repaint();
}

void TKitCustomBitmap::SetAutoSize(bool v) {
    if (v == autoSize_)
        return;
    autoSize_ = v;
    const TBitmap* picture = GetBitmap();
    // HasPicture is tested here because a container's picture comes back from GetBitmap unchecked
    // for emptiness.
    if (!v || !picture || !HasPicture(*picture))
        return;
    SetWidth(static_cast<float>(picture->Width()));
    SetHeight(static_cast<float>(picture->Height()));
}

void TKitCustomBitmap::Notification(TBaseObject* removed) {
    TShape::Notification(removed);
    // A plain reference would dangle: the picture's owner may go first.
    if (removed == bitmapContainer_)
        bitmapContainer_ = nullptr;
    if (removed == linkedImage_)
        linkedImage_ = nullptr;
}

TBitmap* TKitCustomBitmap::GetBitmap() const {
    if (linkedImage_ && HasPicture(*linkedImage_->Bitmap()))
        return linkedImage_->Bitmap();
    if (HasPicture(bitmap_))
        return const_cast<TBitmap*>(&bitmap_);
    // Reached only when both pictures are empty; an unknown name gives nullptr, and Paint then
    // draws nothing.
    if (bitmapContainer_ && !bitmapName_.empty())
        return bitmapContainer_->FindBitmap(bitmapName_);
    return nullptr;
}

std::unique_ptr<TBitmap> TKitCustomBitmap::GetPaintBitmap() {
    // Styles still waiting to be applied are applied first, so the rendering includes them.
    ApplyPendingStyles(*this);
    // Rounded as the magic wand rounds its seed, halves to the even neighbour.
    QImage image(PictureSize(std::nearbyint(Width()), std::nearbyint(Height())),
                 QImage::Format_ARGB32_Premultiplied);
    auto result = std::make_unique<TBitmap>();
    // A size the image cannot be made with, such as zero, gives a null image, and then an empty
    // picture is returned rather than nullptr.
    if (image.isNull())
        return result;
    // Cleared to transparent because a new QImage's pixels are undefined.
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that it finishes before the image is copied into the result.
        QPainter p(&image);
        ControlPainter(false).PaintControl(p, *this, 1);
    }
    result->SetImage(image);
    return result;
}

void TKitCustomBitmap::GetAspectSize(float& x, float& y, float& w, float& h, float ow, float oh, float nw,
                                     float nh) const {
    (void)x;
    (void)y;
    if (aspectRatio_) {
        // Written with ! and > so that NaN sizes also land here and yield 0 by 0.
        if (!(ow > 0) || !(oh > 0) || !(nw > 0) || !(nh > 0)) {
            w = 0;
            h = 0;
        } else if (ow < nw && oh < nh && !stretch_) {
            w = ow; // a picture that fits is not enlarged
            h = oh;
        } else if (nw / nh > ow / oh) {
            h = nh;
            w = nh * ow / oh;
        } else {
            w = nw;
            h = nw * oh / ow;
        }
        return;
    }
    if (stretch_) {
        w = nw;
        h = nh;
        return;
    }
    w = ow;
    h = oh;
    if (!cropping_)
        return;
    // A zero height counts as ratio 1 to avoid dividing by zero; the control's ratio below does
    // the same.
    const float r = oh == 0 ? 1 : ow / oh;
    const float c = Height() == 0 ? 1 : Width() / Height();
    // Example: a 100 x 50 picture (r = 2) in a 40 x 40 control (c = 1) takes the else branch: w =
    // 80, h = 40, so the height fits and the width overflows. A tall picture (r < 1) always spans
    // the control's width.
    if (r < 1 || c > r) {
        w = Width();
        h = Width() / r;
    } else {
        w = Height() * r;
        h = Height();
    }
}

void TKitCustomBitmap::Paint(TCanvas& canvas) {
    const TBitmap* picture = GetBitmap();
    if (!picture)
        return;
    const float pw = static_cast<float>(picture->Width()), ph = static_cast<float>(picture->Height());
    float x = 0, y = 0, w = 0, h = 0;
    GetAspectSize(x, y, w, h, pw, ph, Width(), Height());
    // Cropping forces centring, so the overflow is split evenly between both sides.
    if (center_ || cropping_) {
        x = (Width() - w) / 2;
        y = (Height() - h) / 2;
    } else {
        x = 0;
        y = 0;
    }
    // The whole picture is the source rectangle; only the destination is fitted.
    canvas.DrawBitmap(*picture, {0, 0, pw, ph}, {x, y, x + w, y + h}, Opacity(), highSpeed_);
}

TPolygon TKitCustomBitmap::MagicWand(float x, float y, float tolerance, float densityValue, float densityMax) {
    // Renders afresh on each call; nothing is cached.
    const std::unique_ptr<TBitmap> rendering = GetPaintBitmap();
    return MagicWandOutline(rendering->Image(), x, y, tolerance, densityValue, densityMax);
}

std::string TKitBitmap::Version() const {
    return VersionText(KitVersion::Bitmap);
}

} // namespace vorlan
