#pragma once
// Push buttons. Enter or Space clicks a focused button; with RepeatClick a held button keeps clicking.
// Painted children (an icon) are drawn in an overlay the mouse passes through.

#include <QPointer>
#include <string>

#include "platform/paint/Canvas.h"
#include "platform/windows/NativeControl.h"

class QPushButton;
class QTimer;

namespace vorlan {

class TButton : public TNativeHost {
    VORLAN_CLASS(TButton, TNativeHost)
public:
    // While held: the first repeat after FirstDelay at the button's first repeating press and after
    // LaterDelay at later ones, then every RepeatInterval; release over the button clicks once more.
    static constexpr int FirstDelay = 600;
    static constexpr int LaterDelay = 200;
    static constexpr int RepeatInterval = 100;

    explicit TButton(TBaseObject* owner = nullptr);
    ~TButton() override;

    std::string Text() const;
    void SetText(const std::string& text);
    TTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(TTextAlign align);
    TFont* Font() { return &font_; }
    // Read when the button is pressed: a change while it is held governs the next press.
    bool RepeatClick() const { return repeatClick_; }
    void SetRepeatClick(bool repeat) { repeatClick_ = repeat; }

    QPushButton* PushButton() const;
    // The wait before the next repeated click, or -1 while the button is not repeating.
    int RepeatWait() const;
    // One repeated click, as the repeat timer gives it. A dialog opened by the click takes the focus,
    // which releases the button and so ends the repeats.
    void RepeatTick();

private:
    void Pressed();
    void Released();

    TTextAlign textAlign_ = TTextAlign::Center;
    TFont font_;
    bool repeatClick_ = false;
    bool repeatedBefore_ = false;
    QPointer<QTimer> repeatTimer_;
};

// A button whose frame has rounded corners and chosen sides.
class TCornerButton : public TButton {
    VORLAN_CLASS(TCornerButton, TButton)
public:
    explicit TCornerButton(TBaseObject* owner = nullptr);

    float XRadius() const { return xRadius_; }
    void SetXRadius(float r);
    float YRadius() const { return yRadius_; }
    void SetYRadius(float r);
    unsigned Corners() const { return corners_; }
    void SetCorners(unsigned corners);
    unsigned Sides() const { return sides_; }
    void SetSides(unsigned sides);

private:
    template <class T> void SetFrameValue(T& field, T value);

    float xRadius_ = 3;
    float yRadius_ = 3;
    unsigned corners_ = AllCorners;
    unsigned sides_ = AllSides;
};

} // namespace vorlan
