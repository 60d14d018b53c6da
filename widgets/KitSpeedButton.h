#pragma once
// A flat button that shows a picture, a caption or both, can stay pressed as a toggle, and can
// belong to a named group in which checking one button unchecks the others.
//
// Its default style (resource KITSPEEDBUTTONSTYLE) is a transparent rectangle that lights up in
// yellow under the mouse and darkens while pressed. The caption element ("text") is an HTML text
// control and the picture element ("image") a bitmap control, fed with the button's Bitmap,
// BitmapName, BitmapContainer and LinkedImage. The framework's own default style for speed buttons
// is a bare layout; the kit's styles carry a marker element "layoutoverride", and a bare layout
// without it is replaced by the resource style.

#include <memory>
#include <string>

#include "platform/controls/SpeedButton.h"
#include "platform/paint/Bitmap.h"

namespace vorlan {

class TImage;
class TKitBitmap;
class TKitBitmapContainer;
class TRectangle;
class TText;

class TKitSpeedButton : public TSpeedButton {
    VORLAN_CLASS(TKitSpeedButton, TSpeedButton)
public:
    // 140 by 30, showing its caption and no picture, unchecked.
    explicit TKitSpeedButton(TBaseObject* owner = nullptr);

    // Referenced; forgotten when it goes away.
    TKitBitmapContainer* BitmapContainer() const { return bitmapContainer_; }
    void SetBitmapContainer(TKitBitmapContainer* container);
    // The button's own picture; any change reaches the picture element.
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    void SetBitmap(const TBitmap& bitmap) { bitmap_.Assign(bitmap); }
    const std::string& BitmapName() const { return bitmapName_; }
    void SetBitmapName(const std::string& name);
    bool ShowImage() const { return showImage_; }
    void SetShowImage(bool v);
    bool ShowText() const { return showText_; }
    void SetShowText(bool v);
    // Referenced; forgotten when it goes away.
    TImage* LinkedImage() const { return linkedImage_; }
    void SetLinkedImage(TImage* image);
    std::string Version() const;
    void SetVersion(const std::string&) {}
    bool IsChecked() const { return isChecked_; }
    // Checking unchecks the visible, focusable, enabled buttons of the same GroupName in the
    // window (each firing its OnChange), then fires this button's OnChange; unchecking fires it
    // only while another button of the group is checked.
    void SetIsChecked(bool v);
    const std::string& GroupName() const { return groupName_; }
    void SetGroupName(const std::string& name) { groupName_ = name; }

    TNotifyEvent OnChange;

    // Elements of the applied style: nullptr when missing; an element of another class fails with
    // EInvalidCast.
    TRectangle* GetBackGround() const; // "background"
    TKitBitmap* GetImage() const;      // "image"
    TText* GetText() const;            // "text"

    // The framework's lookup; a bare TLayout without a "layoutoverride" element is replaced by the
    // resource style. Nothing found stays nothing.
    std::unique_ptr<TBaseObject> ResolveStyleObject() override;
    // The instance's class name.
    virtual std::string GetStyleBaseName() const;
    // The base name less its first character, plus "style": "KitSpeedButtonstyle".
    virtual std::string GetStyleResourceName() const;
    std::unique_ptr<TBaseObject> LoadStyleFromResource() const;

    // With StaysPressed, IsChecked follows IsPressed once the mouse is released.
    void MouseUp(QPointF local) override;
    // The picture shows at half opacity while the button is disabled.
    void RecalcEnabled() override;

protected:
    void ApplyStyle() override;
    void Notification(TBaseObject* removed) override;

private:
    void WriteShowImage(bool v);
    void WriteShowText(bool v);

    bool showImage_ = false;
    TKitBitmapContainer* bitmapContainer_ = nullptr;
    TBitmap bitmap_;
    std::string bitmapName_;
    TImage* linkedImage_ = nullptr;
    bool showText_ = true;
    bool isChecked_ = false;
    std::string groupName_;
};

} // namespace vorlan
