/*
 * Keeps a painted button in the window's tab order and drives it from mouse and keyboard. A hidden
 * widget that the mouse passes through takes the focus for the button: its focus events set the
 * button's focus flag, and Space, Return or Enter run KeyClick through Dispatch, which replays a
 * press and a release at the button's centre. With StaysPressed, a press toggles IsPressed and the
 * release clicks at once; otherwise both go to the styled control. Text reaches the style's "text"
 * element both when it is set and after each new style is applied.
 */
#include "platform/controls/SpeedButton.h"

#include "platform/controls/ControlAccessible.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/paint/Canvas.h"
#include "platform/objects/Dispatch.h"
#include "platform/controls/Text.h"

namespace vorlan {

namespace {

// Takes the keyboard focus for a painted button; it draws nothing and lets the mouse through.
class ButtonFocusWidget : public QWidget {
public:
    // The widget starts hidden and takes focus only by Tab, never by a click.
    explicit ButtonFocusWidget(TCustomButton& button) : button_(button) {
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        MarkAsStandIn(*this, button);
        hide();
    }

protected:
    void focusInEvent(QFocusEvent*) override { button_.SetIsFocused(true); }
    void focusOutEvent(QFocusEvent*) override { button_.SetIsFocused(false); }
    void keyPressEvent(QKeyEvent* e) override {
        const int key = e->key();
        // Auto-repeats are skipped, so holding the key down gives a single click.
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !e->isAutoRepeat()) {
            Dispatch([this] { button_.KeyClick(); });
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    TCustomButton& button_;
};

} // namespace

VORLAN_DEFINE_CLASS(TCustomButton, [](ClassInfo& c) {
    c.Property("Text", &TCustomButton::Text, &TCustomButton::SetText);
    c.Property("StaysPressed", &TCustomButton::StaysPressed, &TCustomButton::SetStaysPressed);
    c.Property("IsPressed", static_cast<bool (TCustomButton::*)() const>(&TControl::IsPressed),
               &TCustomButton::SetPressed);
})

VORLAN_DEFINE_CLASS(TSpeedButton, [](ClassInfo&) {})

TCustomButton::TCustomButton(TBaseObject* owner) : TStyledControl(owner), focusWidget_(new ButtonFocusWidget(*this)) {
    SetCanFocus(true);
}

TCustomButton::~TCustomButton() {
    // A null pointer here is deleted as nothing, so the double free cannot happen.
    delete focusWidget_.data(); // gone already when its window went first
}

QWidget* TCustomButton::FocusWidget() const {
    return focusWidget_.data();
}

void TCustomButton::SetText(const std::string& text) {
    // Equal text returns early, raising no accessibility change.
    if (text == text_)
        return;
    text_ = text;
    AccessibleChanged();
    if (TBaseObject* element = FindStyleResource("text"))
        if (TText* t = element->As<TText>())
            t->SetText(text_);
}

void TCustomButton::SetStaysPressed(bool v) {
    if (v == staysPressed_)
        return;
    staysPressed_ = v;
    // Turning StaysPressed off drops a held press, which nothing would release otherwise.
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
    else
        ClickOnRelease(); // the press stays; the click does not wait for it
}

void TCustomButton::RecalcEnabled() {
    TStyledControl::RecalcEnabled();
    // A disabled widget takes no focus, which removes the button from the Tab order.
    if (focusWidget_)
        focusWidget_->setEnabled(AbsoluteEnabled());
    // A stays-pressed button keeps its toggled state while disabled.
    if (!AbsoluteEnabled() && !staysPressed_)
        SetIsPressed(false);
}

void TCustomButton::KeyClick() {
    // On an 80 by 22 button both events land at (40, 11), and the release counts as over the
    // button, so it clicks.
    MouseDown({Width() / 2, Height() / 2});
    MouseRelease({Width() / 2, Height() / 2}, true);
}

void TCustomButton::AfterPaint(TCanvas& canvas) {
    TStyledControl::AfterPaint(canvas);
    if (!IsFocused())
        return;
    canvas.Stroke().SetKind(TBrushKind::Solid);
    canvas.Stroke().SetColor(0xFF404040);
    canvas.Stroke().SetThickness(1);
    canvas.Stroke().SetDash(TStrokeDash::Dot);
    const TRectF r = LocalRect();
    // The 1.5 inset centres the one-pixel dotted line on pixels inside the bounds: 80 by 22 gives
    // 1.5 to 78.5 and 1.5 to 20.5.
    canvas.DrawRect({r.Left + 1.5f, r.Top + 1.5f, r.Right - 1.5f, r.Bottom - 1.5f}, 0, 0, AllCorners,
                    AbsoluteOpacity());
}

void TCustomButton::ApplyStyle() {
    TStyledControl::ApplyStyle();
    // A newly applied tree is a fresh clone, so the caption has to be put into it again.
    if (TBaseObject* element = FindStyleResource("text"))
        if (TText* t = element->As<TText>())
            t->SetText(text_);
}

} // namespace vorlan
