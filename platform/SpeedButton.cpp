/*
 * Buttons whose text is shown through the style's "text" element, with an optional toggle mode.
 * When StaysPressed is set, a mouse press flips the pressed state and the release raises no click.
 * Otherwise presses and releases go to the styled control's own handling.
 */
#include "platform/SpeedButton.h"

#include "platform/Text.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TCustomButton, [](ClassInfo& c) {
    c.Property("Text", &TCustomButton::Text, &TCustomButton::SetText);
    c.Property("StaysPressed", &TCustomButton::StaysPressed, &TCustomButton::SetStaysPressed);
    // The cast picks TControl's const bool getter. Setting this property takes effect only in
    // toggle mode.
    c.Property("IsPressed", static_cast<bool (TCustomButton::*)() const>(&TControl::IsPressed),
               &TCustomButton::SetPressed);
})

VORLAN_DEFINE_CLASS(TSpeedButton, [](ClassInfo&) {})

TCustomButton::TCustomButton(TBaseObject* owner) : TStyledControl(owner) {
    SetCanFocus(true);
}

void TCustomButton::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    // Before a style is applied there may be no such element; ApplyStyle copies the text in then.
    if (TBaseObject* element = FindStyleResource("text"))
        if (TText* t = element->As<TText>())
            t->SetText(text_);
}

void TCustomButton::SetStaysPressed(bool v) {
    if (v == staysPressed_)
        return;
    staysPressed_ = v;
    // Leaving toggle mode releases a button that was left pressed.
    if (!v)
        SetIsPressed(false);
}

void TCustomButton::SetPressed(bool v) {
    if (staysPressed_)
        SetIsPressed(v);
}

void TCustomButton::MouseDown(QPointF local) {
    if (staysPressed_)
        SetIsPressed(!IsPressed());
    else
        TStyledControl::MouseDown(local);
}

void TCustomButton::MouseUp(QPointF local) {
    if (!staysPressed_)
        TStyledControl::MouseUp(local);
}

void TCustomButton::RecalcEnabled() {
    TStyledControl::RecalcEnabled();
    // A disabled button in normal mode loses its pressed look, while a toggled one keeps its
    // state.
    if (!AbsoluteEnabled() && !staysPressed_)
        SetIsPressed(false);
}

void TCustomButton::ApplyStyle() {
    TStyledControl::ApplyStyle();
    if (TBaseObject* element = FindStyleResource("text"))
        if (TText* t = element->As<TText>())
            t->SetText(text_);
}

} // namespace vorlan
