/*
 * Registers the published properties of the bar button and its shape, and pushes the caption and
 * picture into the style's "text" and "image" elements. SetText and any change of the picture both
 * call Update, which the base also runs after each style application, so the elements follow the
 * values whichever changes.
 */
#include "widgets/KitBarButton.h"

#include "platform/controls/Text.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitVersion.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TKitBarButtonShape, [](ClassInfo& c) {
    c.Property("Radius", &TKitBarButtonShape::Radius, &TKitBarButtonShape::SetRadius);
})

VORLAN_DEFINE_CLASS(TKitBarButton, [](ClassInfo& c) {
    c.Property("Text", &TKitBarButton::Text, &TKitBarButton::SetText);
    c.Object("Bitmap", static_cast<TBitmap* (TKitBarButton::*)()>(&TKitBarButton::Bitmap));
    PublishVersion<TKitBarButton>(c);
})

void TKitBarButtonShape::SetRadius(float r) {
    if (r == radius_)
        return;
    radius_ = r;
    Repaint();
}

// The body fills the whole local rectangle and the outline is drawn on ShapeRect, both with the
// same radius at every corner and at the control's absolute opacity.
void TKitBarButtonShape::Paint(TCanvas& canvas) {
    PrepareCanvas(canvas);
    const float opacity = AbsoluteOpacity();
    canvas.FillRect(LocalRect(), radius_, radius_, AllCorners, opacity);
    canvas.DrawRect(ShapeRect(), radius_, radius_, AllCorners, opacity);
}

TKitBarButton::TKitBarButton(TBaseObject* owner) : TKitBaseControl(owner) {
    SetWidth(120);
    SetHeight(32);
    SetCanFocus(true);
    // A change of the picture, whether made in place through Bitmap() or by SetBitmap, reaches the
    // style only through this handler.
    bitmap_.OnChanged = [this] { Update(); };
}

void TKitBarButton::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    Update();
}

std::string TKitBarButton::Version() const {
    return VersionText(KitVersion::BarButton);
}

void TKitBarButton::Update() {
    TBaseObject* found = FindStyleResource("text");
    // A missing element, or one of another class, is skipped by itself; the other element is still
    // updated.
    if (auto* text = found ? found->As<TText>() : nullptr)
        text->SetText(text_);
    found = FindStyleResource("image");
    if (auto* image = found ? found->As<TKitBitmap>() : nullptr) {
        image->SetBitmap(bitmap_);
        image->SetVisible(!bitmap_.IsEmpty());
    }
}

} // namespace vorlan
