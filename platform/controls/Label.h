#pragma once
// Styled controls that show a text through their style's element named "text": the control's
// text, font, alignment and word wrap go into that element; the element's Fill colours the text.

#include "platform/controls/StyledControl.h"
#include "platform/paint/Canvas.h"

namespace vorlan {

class TText;

class TTextControl : public TStyledControl {
    VORLAN_CLASS(TTextControl, TStyledControl)
public:
    explicit TTextControl(TBaseObject* owner = nullptr);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    std::string ShownText() const override { return text_; }
    TFont* Font() { return &font_; }
    const TFont& Font() const { return font_; }
    TTextAlign TextAlign() const { return horzAlign_; }
    void SetTextAlign(TTextAlign a);
    TTextAlign VertTextAlign() const { return vertAlign_; }
    void SetVertTextAlign(TTextAlign a);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);

    // The style's "text" element when it is a text object, else nullptr.
    TText* TextObject() const;

protected:
    void ApplyStyle() override;
    // Text, font or word wrap changed (after the style element got the change).
    virtual void TextChanged() {}

private:
    void PushText();

    std::string text_;
    TFont font_;
    TTextAlign horzAlign_ = TTextAlign::Leading;
    TTextAlign vertAlign_ = TTextAlign::Center;
    bool wordWrap_ = false;
};

// A label takes no mouse input unless told to, wraps words, and can size itself to its text.
class TLabel : public TTextControl {
    VORLAN_CLASS(TLabel, TTextControl)
public:
    explicit TLabel(TBaseObject* owner = nullptr);
    // Both ways, or with WordWrap only the height for the width it has.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);

protected:
    void TextChanged() override { FitToText(); }
    void Resized() override;

private:
    void FitToText();

    bool autoSize_ = false;
};

} // namespace vorlan
