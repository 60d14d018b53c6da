#pragma once
// A bar button: a button for tool and command bars, with a caption and an optional picture on its
// left. Its default style (resource KITBARBUTTONSTYLE) draws a grey bar-button shape that glows
// yellow under the mouse and darkens while pressed. A press becomes a click when the mouse is
// released over the button.
//
// TKitBarButtonShape is the shape the style draws it with: a body and outline with rounded corners.

#include <string>

#include "platform/controls/Shapes.h"
#include "platform/paint/Bitmap.h"
#include "widgets/KitBaseControl.h"

namespace vorlan {

class TKitBarButtonShape : public TShape {
    VORLAN_CLASS(TKitBarButtonShape, TShape)
public:
    explicit TKitBarButtonShape(TBaseObject* owner = nullptr) : TShape(owner) {}

    // The corner radius, 3 unless set.
    float Radius() const { return radius_; }
    void SetRadius(float r);

    // The body over the whole control, then the outline inside it.
    void Paint(TCanvas& canvas) override;

private:
    float radius_ = 3;
};

class TKitBarButton : public TKitBaseControl {
    VORLAN_CLASS(TKitBarButton, TKitBaseControl)
public:
    // 120 by 32, no caption, no picture.
    explicit TKitBarButton(TBaseObject* owner = nullptr);

    // Shown through the style's "text" element.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // Shown through the "image" element, which is visible only while the picture is not empty.
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    void SetBitmap(const TBitmap& bitmap) { bitmap_.Assign(bitmap); }
    std::string Version() const;
    void SetVersion(const std::string&) {}

    void Update() override;

private:
    std::string text_;
    TBitmap bitmap_;
};

} // namespace vorlan
