/*
 * A speed button whose style supplies "background", "image" and "text" elements. Its picture
 * settings live on the button and are copied to the image element on each change and again on each
 * style application, so values set before any style exists still arrive. Checking a button
 * unchecks its companions, the other buttons in the same tree with the same GroupName, and reports
 * through OnChange; GuardedButtons lets that loop and MouseUp survive handlers that free buttons.
 * When the looked-up style is a bare TLayout, the kit's default style is read from the program's
 * resources instead.
 */
#include "widgets/KitSpeedButton.h"

#include <algorithm>
#include <vector>

#include "platform/controls/Image.h"
#include "platform/objects/InvalidCast.h"
#include "platform/objects/ObjectReader.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/Text.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitHTMLText.h"
#include "widgets/KitResources.h"
#include "widgets/KitVersion.h"

namespace vorlan {

namespace {

// Walks depth first from the object itself, so the root counts too.
void CollectSpeedButtons(TBaseObject& object, std::vector<TKitSpeedButton*>& found) {
    if (auto* button = object.As<TKitSpeedButton>())
        found.push_back(button);
    for (TBaseObject* child : object.Children())
        CollectSpeedButtons(*child, found);
}

// Buttons that handlers may free while they run (a click, a companion's OnChange): each pointer
// turns null when its button goes.
class GuardedButtons : public TBaseObject {
public:
    explicit GuardedButtons(std::vector<TKitSpeedButton*> buttons) : buttons_(std::move(buttons)) {
        for (TKitSpeedButton* b : buttons_)
            FreeNotification(b);
    }
    const std::vector<TKitSpeedButton*>& Buttons() const { return buttons_; }

protected:
    // Nulling keeps positions, so an index loop over Buttons stays aligned while entries vanish.
    void Notification(TBaseObject* removed) override {
        std::replace_if(
            buttons_.begin(), buttons_.end(), [&](const TBaseObject* b) { return b == removed; }, nullptr);
    }

private:
    std::vector<TKitSpeedButton*> buttons_;
};

float OpacityForEnabled(bool enabled) {
    return enabled ? 1.0f : 0.5f;
}

} // namespace

VORLAN_DEFINE_CLASS(TKitSpeedButton, [](ClassInfo& c) {
    c.Reference("BitmapContainer", &TKitSpeedButton::BitmapContainer, &TKitSpeedButton::SetBitmapContainer);
    c.Object("Bitmap", static_cast<TBitmap* (TKitSpeedButton::*)()>(&TKitSpeedButton::Bitmap));
    c.Property("BitmapName", &TKitSpeedButton::BitmapName, &TKitSpeedButton::SetBitmapName);
    c.Property("ShowImage", &TKitSpeedButton::ShowImage, &TKitSpeedButton::SetShowImage);
    c.Property("ShowText", &TKitSpeedButton::ShowText, &TKitSpeedButton::SetShowText);
    c.Reference("LinkedImage", &TKitSpeedButton::LinkedImage, &TKitSpeedButton::SetLinkedImage);
    PublishVersion<TKitSpeedButton>(c);
    c.Property("IsChecked", &TKitSpeedButton::IsChecked, &TKitSpeedButton::SetIsChecked);
    c.Property("GroupName", &TKitSpeedButton::GroupName, &TKitSpeedButton::SetGroupName);
    c.Event("OnChange", &TKitSpeedButton::OnChange);
})

TKitSpeedButton::TKitSpeedButton(TBaseObject* owner) : TSpeedButton(owner) {
    SetWidth(140);
    SetHeight(30);
    // A changed bitmap goes straight to the image element when the style has one.
    bitmap_.OnChanged = [this] {
        if (TKitBitmap* image = GetImage())
            image->SetBitmap(bitmap_);
    };
}

void TKitSpeedButton::SetBitmapContainer(TKitBitmapContainer* container) {
    if (container == bitmapContainer_)
        return;
    bitmapContainer_ = container;
    FreeNotification(container); // an earlier one's notice is harmless: it matches nothing then
    if (TKitBitmap* image = GetImage())
        image->SetBitmapContainer(container);
}

// Without an image element the name is only stored; ApplyStyle hands it over later.
void TKitSpeedButton::SetBitmapName(const std::string& name) {
    if (name == bitmapName_)
        return;
    bitmapName_ = name;
    if (TKitBitmap* image = GetImage())
        image->SetBitmapName(name);
}

void TKitSpeedButton::SetLinkedImage(TImage* linked) {
    if (linked == linkedImage_)
        return;
    linkedImage_ = linked;
    FreeNotification(linked);
    if (TKitBitmap* image = GetImage())
        image->SetLinkedImage(linked);
}

void TKitSpeedButton::SetShowImage(bool v) {
    if (v != showImage_)
        WriteShowImage(v);
}

void TKitSpeedButton::SetShowText(bool v) {
    if (v != showText_)
        WriteShowText(v);
}

void TKitSpeedButton::WriteShowImage(bool v) {
    showImage_ = v;
    TKitBitmap* image = GetImage();
    if (!image)
        return;
    image->SetVisible(v);
    // Text beside the picture pins the picture left; the layout for hidden text is set by
    // WriteShowText, which ApplyStyle calls after this.
    if (showText_)
        image->SetAlign(TAlignLayout::Left);
}

void TKitSpeedButton::WriteShowText(bool v) {
    showText_ = v;
    TText* text = GetText();
    if (!text)
        return;
    text->SetVisible(v);
    TKitBitmap* image = GetImage();
    if (!showImage_ || !image)
        return;
    // Beside text, the picture is 20 wide on the left; alone, it fills the button.
    if (showText_) {
        image->SetAlign(TAlignLayout::Left);
        image->SetWidth(20);
    } else {
        image->SetAlign(TAlignLayout::Client);
    }
}

std::string TKitSpeedButton::Version() const {
    return VersionText(KitVersion::SpeedButton);
}

void TKitSpeedButton::SetIsChecked(bool v) {
    isChecked_ = v;
    SetPressed(v);
    if (TRectangle* background = GetBackGround())
        background->SetOpacity(IsPressed() ? 1.0f : 0.0f);

    // Companions are found from the root on each call: other visible, focusable, enabled buttons
    // with an equal GroupName, so buttons that all have an empty GroupName are companions of one
    // another.
    std::vector<TKitSpeedButton*> buttons;
    CollectSpeedButtons(*Root(), buttons);
    std::vector<TKitSpeedButton*> companions;
    for (TKitSpeedButton* b : buttons)
        if (b != this && b->IsVisibleInTree() && b->CanFocus() && b->AbsoluteEnabled() && b->groupName_ == groupName_)
            companions.push_back(b);
    // Counted before the loop below unchecks them.
    int checked = 0;
    for (const TKitSpeedButton* b : companions)
        checked += b->isChecked_ ? 1 : 0;
    if (v) {
        // Each companion's OnChange may free later companions, or this button.
        const GuardedButtons self({this});
        const GuardedButtons guarded(std::move(companions));
        // When this button qualifies as a companion of b, b's own call sees this button checked
        // and so reaches b's OnChange.
        for (size_t i = 0; i < guarded.Buttons().size(); ++i)
            if (TKitSpeedButton* b = guarded.Buttons()[i])
                b->SetIsChecked(false);
        if (!self.Buttons().front())
            return;
    }
    // Unchecking fires OnChange only while some companion is checked, so a lone button, or the
    // last checked one in its group, turns off silently. Checking always fires unless this button
    // was freed.
    if (!v && checked == 0)
        return;
    isChecked_ = v;
    OnChange(*this);
}

TRectangle* TKitSpeedButton::GetBackGround() const {
    return CheckedCast<TRectangle>(FindStyleResource("background"));
}

TKitBitmap* TKitSpeedButton::GetImage() const {
    return CheckedCast<TKitBitmap>(FindStyleResource("image"));
}

TText* TKitSpeedButton::GetText() const {
    return CheckedCast<TText>(FindStyleResource("text"));
}

std::unique_ptr<TBaseObject> TKitSpeedButton::ResolveStyleObject() {
    std::unique_ptr<TBaseObject> style = LookupStyleObject();
    if (IsDestroying() || !style)
        return style;
    // The class is compared by identity, so only a style of exactly TLayout's class is replaced,
    // and a "layoutoverride" element keeps even that one.
    if (&style->GetClass() == &TLayout::StaticClass() && !style->FindStyleResource("layoutoverride"))
        return LoadStyleFromResource();
    return style;
}

std::string TKitSpeedButton::GetStyleBaseName() const {
    return ClassName();
}

std::string TKitSpeedButton::GetStyleResourceName() const {
    // Drops the first character: a class name TKitSpeedButton gives "KitSpeedButtonstyle", which
    // is found as KITSPEEDBUTTONSTYLE because resource names ignore case.
    const std::string name = GetStyleBaseName() + "style";
    return name.substr(1);
}

std::unique_ptr<TBaseObject> TKitSpeedButton::LoadStyleFromResource() const {
    NoteResolvedStyle(GetStyleResourceName());
    // The style is read afresh on each call; the result is nullptr when the resource is missing or
    // unreadable.
    return ReadStyleResource(MainInstance(), GetStyleResourceName());
}

void TKitSpeedButton::MouseUp(QPointF local) {
    const GuardedButtons self({this});
    TSpeedButton::MouseUp(local); // clicks, and a click handler may free the button
    // A button that stays pressed takes its pressed state as its checked state, which runs the
    // group logic.
    if (self.Buttons().front() && StaysPressed())
        SetIsChecked(IsPressed());
}

void TKitSpeedButton::RecalcEnabled() {
    TSpeedButton::RecalcEnabled();
    // The picture is drawn at half opacity while the button is disabled.
    if (TKitBitmap* image = GetImage())
        image->SetOpacity(OpacityForEnabled(Enabled()));
}

void TKitSpeedButton::ApplyStyle() {
    TSpeedButton::ApplyStyle();
    if (TKitBitmap* image = GetImage()) {
        image->SetVisible(showImage_);
        image->SetBitmapName(bitmapName_);
        image->SetBitmap(bitmap_);
        image->SetBitmapContainer(bitmapContainer_);
        image->SetLinkedImage(linkedImage_);
        image->SetOpacity(OpacityForEnabled(Enabled()));
    }
    if (TText* text = GetText()) {
        text->SetVisible(showText_);
        if (auto* html = text->As<TKitHTMLText>())
            html->SetBitmapContainer(bitmapContainer_);
    }
    // Written unconditionally, unlike the setters. The show-text pass comes last so its layout of
    // the picture wins, and reapplying the checked state can fire OnChange.
    WriteShowImage(showImage_);
    WriteShowText(showText_);
    SetIsChecked(isChecked_);
}

void TKitSpeedButton::Notification(TBaseObject* removed) {
    TSpeedButton::Notification(removed);
    // Cleared so that ApplyStyle never hands a freed container to the image or text element.
    if (removed == bitmapContainer_)
        bitmapContainer_ = nullptr;
    // Also the linked image: the picture element would otherwise be handed a freed one at the
    // next style application.
    if (removed == linkedImage_)
        linkedImage_ = nullptr;
}

} // namespace vorlan
