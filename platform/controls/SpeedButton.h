#pragma once
// Painted buttons whose look is a style tree: a press, shown through IsPressed, becomes a click
// when the mouse is released over the button. With StaysPressed each press toggles IsPressed
// instead, and it stays until the next press. The style's hover and press animations follow the
// IsMouseOver and IsPressed triggers.
//
// The framework's default style for speed buttons, "speedbuttonstyle", is a layout with a
// "background" rectangle and a "text" element that shows the button's Text.
//
// A button takes its place in the window's focus order: Tab reaches it, a dotted frame shows the
// focus, and Space or Enter presses and clicks it as the mouse would.

#include <QPointer>
#include <string>

#include "platform/controls/StyledControl.h"

namespace vorlan {

class TCustomButton : public TStyledControl {
    VORLAN_CLASS(TCustomButton, TStyledControl)
public:
    explicit TCustomButton(TBaseObject* owner = nullptr);
    ~TCustomButton() override;

    // The caption, shown through the style's "text" element.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    std::string ShownText() const override { return text_; }
    bool IsPushButton() const override { return true; }
    bool StaysPressed() const { return staysPressed_; }
    void SetStaysPressed(bool v);
    // The published IsPressed: a write takes effect only while StaysPressed is on.
    void SetPressed(bool v);

    void MouseDown(QPointF local) override;
    void MouseUp(QPointF local) override;
    // A disabled button holds no press and takes no focus.
    void RecalcEnabled() override;
    // A press and a release, as a click with the mouse makes them, then the click.
    void KeyClick();

    QWidget* FocusWidget() const override;
    // The focus frame, over the style.
    void AfterPaint(TCanvas& canvas) override;

protected:
    // Puts Text into the "text" element, when the style has one that is a text.
    void ApplyStyle() override;

private:
    std::string text_;
    bool staysPressed_ = false;
    QPointer<QWidget> focusWidget_;
};

class TSpeedButton : public TCustomButton {
    VORLAN_CLASS(TSpeedButton, TCustomButton)
public:
    using TCustomButton::TCustomButton;
};

} // namespace vorlan
