#pragma once
// A light shape control that draws one picture, from the first source that has one: a linked image
// control, its own picture, or a named picture of a bitmap container. The picture is fitted keeping
// its aspect (the default), stretched, cropped to cover the control, or drawn at its natural size,
// centred or at the top-left corner.
//
// In the kit it is the "image" element of the speed button's style; HitTest off there lets clicks
// through to the button.

#include <memory>
#include <string>

#include "platform/controls/Shapes.h"
#include "platform/paint/Bitmap.h"
#include "widgets/KitMagicWand.h"

namespace vorlan {

class TImage;
class TKitBitmapContainer;

class TKitCustomBitmap : public TShape {
    VORLAN_CLASS(TKitCustomBitmap, TShape)
public:
    explicit TKitCustomBitmap(TBaseObject* owner = nullptr);

    // The picture to draw, or nullptr: the linked image's when it is not empty, else the own one
    // when it is not empty, else the container's picture named BitmapName (not tested for emptiness).
    TBitmap* GetBitmap() const;
    // The control and its children painted on a new picture of the control's size, rounded to the
    // nearest whole pixels (halves to the even one).
    std::unique_ptr<TBitmap> GetPaintBitmap();
    // The drawn size w, h of a picture ow x oh in the available nw x nh; x and y are left alone.
    void GetAspectSize(float& x, float& y, float& w, float& h, float ow, float oh, float nw, float nh) const;
    // The outline of the region of similar colour around (x, y) of the rendered control, in the
    // control's own coordinates (see MagicWandOutline).
    TPolygon MagicWand(float x, float y, float tolerance, float densityValue, float densityMax);

    // Centred when Center or Cropping is on, else at the top-left corner; not clipped, so a
    // cropped picture reaches past the control's edges. Drawn at the control's own Opacity.
    void Paint(TCanvas& canvas) override;

    bool AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(bool v) { SetFlag(aspectRatio_, v); }
    // A framework image control whose picture is shown; referenced, forgotten when it goes away.
    TImage* LinkedImage() const { return linkedImage_; }
    void SetLinkedImage(TImage* image);
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    // Copies the picture into the own one.
    void SetBitmap(const TBitmap& bitmap) { bitmap_.Assign(bitmap); }
    const std::string& BitmapName() const { return bitmapName_; }
    void SetBitmapName(const std::string& name);
    // Referenced, forgotten when it goes away.
    TKitBitmapContainer* BitmapContainer() const { return bitmapContainer_; }
    void SetBitmapContainer(TKitBitmapContainer* container);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v) { SetFlag(stretch_, v); }
    bool Cropping() const { return cropping_; }
    void SetCropping(bool v) { SetFlag(cropping_, v); }
    bool Center() const { return center_; }
    void SetCenter(bool v) { SetFlag(center_, v); }
    // Takes the picture's size at the moment it is switched on; a later picture does not resize.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    // The canvas's fast-drawing flag.
    bool HighSpeed() const { return highSpeed_; }
    void SetHighSpeed(bool v) { SetFlag(highSpeed_, v); }

protected:
    void Notification(TBaseObject* removed) override;

private:
    void SetFlag(bool& field, bool v);

    TKitBitmapContainer* bitmapContainer_ = nullptr;
    std::string bitmapName_;
    bool stretch_ = false;
    TBitmap bitmap_;
    TImage* linkedImage_ = nullptr;
    bool cropping_ = false;
    bool center_ = true;
    bool autoSize_ = false;
    bool aspectRatio_ = true;
    bool highSpeed_ = false;
};

// The published bitmap control.
class TKitBitmap : public TKitCustomBitmap {
    VORLAN_CLASS(TKitBitmap, TKitCustomBitmap)
public:
    using TKitCustomBitmap::TKitCustomBitmap;
    std::string Version() const;
    void SetVersion(const std::string&) {}
};

} // namespace vorlan
