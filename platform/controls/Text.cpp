/*
 * Registers TText's properties and keeps its size and painting in step with its text. Changes to
 * the text, wrapping or font go through TextChanged, which refits an auto-sized control and then
 * repaints. Alignment, fill and stroke changes only repaint.
 */
#include "platform/controls/Text.h"

namespace vorlan {

// The casts pick the non-const overload of each getter, the one that returns a pointer to the
// member itself.
VORLAN_DEFINE_CLASS(TText, [](ClassInfo& c) {
    c.Property("Text", &TText::Text, &TText::SetText);
    c.Object("Font", static_cast<TFont* (TText::*)()>(&TText::Font));
    c.Object("Fill", static_cast<TBrush* (TText::*)()>(&TText::Fill));
    c.Object("Stroke", static_cast<TStrokeBrush* (TText::*)()>(&TText::Stroke));
    c.Property("WordWrap", &TText::WordWrap, &TText::SetWordWrap);
    c.Enum("HorzTextAlign", &TText::HorzTextAlign, &TText::SetHorzTextAlign, TextAlignNames());
    c.Enum("VertTextAlign", &TText::VertTextAlign, &TText::SetVertTextAlign, TextAlignNames());
    c.Property("AutoSize", &TText::AutoSize, &TText::SetAutoSize);
})

TText::TText(TBaseObject* owner)
    : TControl(owner), font_([this] { TextChanged(); }), fill_(TBrushKind::Solid, 0xFF000000),
      stroke_(TBrushKind::None, 0xFF000000) {
    // A fill or stroke change leaves the size alone, so it only repaints. A font change goes
    // through TextChanged instead, because it can alter the fitted size.
    fill_.OnChanged = [this] { Repaint(); };
    stroke_.OnChanged = [this] { Repaint(); };
}

void TText::SetText(const std::string& t) {
    if (t == text_)
        return;
    text_ = t;
    TextChanged();
    // Only a text change is reported to accessibility, since ShownText returns text_.
    AccessibleChanged();
}

void TText::SetWordWrap(bool w) {
    if (w == wordWrap_)
        return;
    wordWrap_ = w;
    TextChanged();
}

void TText::SetHorzTextAlign(TTextAlign a) {
    if (a == horzAlign_)
        return;
    horzAlign_ = a;
    Repaint();
}

void TText::SetVertTextAlign(TTextAlign a) {
    if (a == vertAlign_)
        return;
    vertAlign_ = a;
    Repaint();
}

void TText::SetAutoSize(bool a) {
    if (a == autoSize_)
        return;
    autoSize_ = a;
    // Turning AutoSize off keeps the current size, because FitToText then returns at once.
    FitToText();
}

void TText::TextChanged() {
    FitToText();
    Repaint();
}

void TText::FitToText() {
    if (!autoSize_)
        return;
    const TSizeF size = AutoSizeForText(font_, text_, wordWrap_, Width());
    SetSize(size.Width, size.Height);
}

void TText::Resized() {
    if (wordWrap_)
        FitToText(); // a new width may take more or fewer lines
    TControl::Resized();
}

void TText::Paint(TCanvas& canvas) {
    canvas.Fill().Assign(fill_);
    AssignFont(canvas.Font(), font_);
    canvas.FillText(LocalRect(), text_, wordWrap_, AbsoluteOpacity(), horzAlign_, vertAlign_);
}

} // namespace vorlan
