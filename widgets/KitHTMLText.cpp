#include "widgets/KitHTMLText.h"

#include "widgets/KitVersion.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TKitHTMLText, [](ClassInfo& c) {
    c.Reference("BitmapContainer", &TKitHTMLText::BitmapContainer, &TKitHTMLText::SetBitmapContainer);
    c.Color("ShadowColor", &TKitHTMLText::ShadowColor, &TKitHTMLText::SetShadowColor);
    c.Property("ShadowOffset", &TKitHTMLText::ShadowOffset, &TKitHTMLText::SetShadowOffset);
    c.Color("URLColor", &TKitHTMLText::URLColor, &TKitHTMLText::SetURLColor);
    PublishVersion<TKitHTMLText>(c);
    c.TextEvent("OnAnchorClick", &TKitHTMLText::OnAnchorClick);
})

TKitHTMLText::TKitHTMLText(TBaseObject* owner) : TText(owner) {
    SetText("TKitHTMLText");
}

void TKitHTMLText::SetBitmapContainer(TBaseObject* container) {
    if (bitmapContainer_ && bitmapContainer_ != container)
        RemoveFreeNotification(bitmapContainer_);
    bitmapContainer_ = container;
    if (container)
        FreeNotification(container);
    // A text shape has no style of its own to look up again; updating its look is drawing it anew.
    Repaint();
}

void TKitHTMLText::SetShadowColor(TAlphaColor c) {
    if (c == shadowColor_)
        return;
    shadowColor_ = c;
    Repaint();
}

void TKitHTMLText::SetShadowOffset(int offset) {
    if (offset == shadowOffset_)
        return;
    shadowOffset_ = offset;
    Repaint();
}

void TKitHTMLText::SetURLColor(TAlphaColor c) {
    if (c == urlColor_)
        return;
    urlColor_ = c;
    Repaint();
}

std::string TKitHTMLText::Version() const {
    return VersionText(KitVersion::HTMLText);
}

bool TKitHTMLText::IsHTML() const {
    std::string t = Text();
    if (t.find("</") != std::string::npos || t.find("/>") != std::string::npos)
        return true;
    for (char& ch : t)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return t.find("<BR>") != std::string::npos;
}

void TKitHTMLText::Paint(TCanvas& canvas) {
    if (IsHTML())
        return; // TODO: markup is drawn by the markup engine, which has not been written yet
    TText::Paint(canvas);
}

float TKitHTMLText::GetTextWidth() const {
    if (IsHTML())
        return 0; // TODO: measured by the markup engine
    return MeasureText(Font(), Text(), false, 0).Width;
}

std::string TKitHTMLText::GetStrippedHTMLText() const {
    if (IsHTML())
        return {}; // TODO: the markup engine's plain text
    return Text();
}

void TKitHTMLText::Notification(TBaseObject* removed) {
    TText::Notification(removed);
    if (removed == bitmapContainer_)
        bitmapContainer_ = nullptr;
}

} // namespace vorlan
