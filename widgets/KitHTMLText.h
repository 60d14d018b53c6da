#pragma once
// A text shape that shows its Text as plain text, drawn exactly like the framework's TText, or,
// when the text holds markup (see IsHTML), through the markup engine.
//
// The markup engine is not part of the program yet: until it is, markup text is neither drawn nor
// measured (Paint draws nothing for it, GetTextWidth gives 0, GetStrippedHTMLText gives "").

#include <string>

#include "platform/Text.h"

namespace vorlan {

class TKitHTMLText : public TText {
    VORLAN_CLASS(TKitHTMLText, TText)
public:
    explicit TKitHTMLText(TBaseObject* owner = nullptr);

    // The container that named pictures in the markup come from (a TKitBitmapContainer); referenced,
    // not owned, and cleared when it goes away.
    TBaseObject* BitmapContainer() const { return bitmapContainer_; }
    void SetBitmapContainer(TBaseObject* container);
    TAlphaColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TAlphaColor c);
    int ShadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(int offset);
    TAlphaColor URLColor() const { return urlColor_; }
    void SetURLColor(TAlphaColor c);
    std::string Version() const;
    void SetVersion(const std::string&) {}

    // Called with the control and the target of the anchor that was clicked.
    TTextEvent OnAnchorClick;

    // Markup: the text contains "</" or "/>", or "<BR>" in any case. "<B>bold" alone is plain text.
    bool IsHTML() const;
    // Plain text: the framework's text drawing, in Font and Fill, aligned as set.
    void Paint(TCanvas& canvas) override;
    // Plain text: its width in Font, on one line.
    float GetTextWidth() const;
    // Plain text: Text unchanged.
    std::string GetStrippedHTMLText() const;

protected:
    void Notification(TBaseObject* removed) override;

private:
    TBaseObject* bitmapContainer_ = nullptr;
    TAlphaColor urlColor_ = 0xFF0000FF;
    int shadowOffset_ = 1;
    TAlphaColor shadowColor_ = 0xFF808080;
};

} // namespace vorlan
