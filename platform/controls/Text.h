#pragma once
// A painted text: its Fill colours the letters.

#include "platform/controls/Control.h"
#include "platform/paint/Canvas.h"

namespace vorlan {

class TText : public TControl {
    VORLAN_CLASS(TText, TControl)
public:
    explicit TText(TBaseObject* owner = nullptr);

    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    std::string ShownText() const override { return text_; }
    TFont* Font() { return &font_; }
    const TFont& Font() const { return font_; }
    // Solid black until a description says otherwise.
    TBrush* Fill() { return &fill_; }
    const TBrush& Fill() const { return fill_; }
    // Not drawn by the plain text; kinds other than none serve the lines that subclasses draw.
    TStrokeBrush* Stroke() { return &stroke_; }
    const TStrokeBrush& Stroke() const { return stroke_; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    TTextAlign HorzTextAlign() const { return horzAlign_; }
    void SetHorzTextAlign(TTextAlign a);
    TTextAlign VertTextAlign() const { return vertAlign_; }
    void SetVertTextAlign(TTextAlign a);
    // Sizes the control to its text: both ways, or with WordWrap only the height for the width it has.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);

    void Paint(TCanvas& canvas) override;

protected:
    void Resized() override;

private:
    void TextChanged();
    void FitToText();

    std::string text_;
    TFont font_;
    TBrush fill_;
    TStrokeBrush stroke_;
    bool wordWrap_ = true;
    bool autoSize_ = false;
    TTextAlign horzAlign_ = TTextAlign::Center;
    TTextAlign vertAlign_ = TTextAlign::Center;
};

} // namespace vorlan
