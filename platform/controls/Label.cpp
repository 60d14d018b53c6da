/*
 * Holds a text control's text, font, alignment and word wrap, and copies them into the style's
 * "text" element on each change and after each style is applied, then repaints. Text, font and
 * wrap changes also reach TextChanged, through which a label with AutoSize resizes to its text.
 */
#include "platform/controls/Label.h"

#include "platform/controls/Text.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TTextControl, [](ClassInfo& c) {
    c.Property("Text", &TTextControl::Text, &TTextControl::SetText);
    c.Object("Font", static_cast<TFont* (TTextControl::*)()>(&TTextControl::Font));
    c.Enum("TextAlign", &TTextControl::TextAlign, &TTextControl::SetTextAlign, TextAlignNames());
    c.Enum("VertTextAlign", &TTextControl::VertTextAlign, &TTextControl::SetVertTextAlign, TextAlignNames());
    c.Property("WordWrap", &TTextControl::WordWrap, &TTextControl::SetWordWrap);
})

VORLAN_DEFINE_CLASS(TLabel,
                    [](ClassInfo& c) { c.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize); })

TTextControl::TTextControl(TBaseObject* owner)
    : TStyledControl(owner), font_([this] {
          // Font edits take the same path as text edits.
          PushText();
          TextChanged();
      }) {}

TText* TTextControl::TextObject() const {
    TBaseObject* element = FindStyleResource("text");
    return element ? element->As<TText>() : nullptr;
}

void TTextControl::SetText(const std::string& t) {
    if (t == text_)
        return;
    text_ = t;
    PushText();
    TextChanged();
    // Only the text itself is reported to assistive technology.
    AccessibleChanged();
}

void TTextControl::SetTextAlign(TTextAlign a) {
    if (a == horzAlign_)
        return;
    horzAlign_ = a;
    PushText();
}

void TTextControl::SetVertTextAlign(TTextAlign a) {
    if (a == vertAlign_)
        return;
    vertAlign_ = a;
    PushText();
}

void TTextControl::SetWordWrap(bool w) {
    if (w == wordWrap_)
        return;
    wordWrap_ = w;
    PushText();
    TextChanged();
}

void TTextControl::PushText() {
    // With no such element the values stay in the control until a later ApplyStyle pushes them.
    if (TText* t = TextObject()) {
        t->SetText(text_);
        AssignFont(*t->Font(), font_);
        t->SetHorzTextAlign(horzAlign_);
        t->SetVertTextAlign(vertAlign_);
        t->SetWordWrap(wordWrap_);
    }
    Repaint();
}

void TTextControl::ApplyStyle() {
    TStyledControl::ApplyStyle();
    // After the base call, so the newly applied style's element receives the values.
    PushText();
}

TLabel::TLabel(TBaseObject* owner) : TTextControl(owner) {
    SetHitTest(false);
    SetWordWrap(true);
    SetSize(120, 17);
}

void TLabel::SetAutoSize(bool a) {
    if (a == autoSize_)
        return;
    autoSize_ = a;
    FitToText();
}

void TLabel::FitToText() {
    if (!autoSize_)
        return;
    // Handing in the current width lets a wrapping label keep it and take the height its text
    // needs.
    const TSizeF size = AutoSizeForText(*Font(), Text(), WordWrap(), Width());
    SetSize(size.Width, size.Height);
}

void TLabel::Resized() {
    // A new width changes where wrapped text breaks, so the height is fitted again.
    if (WordWrap())
        FitToText();
    TTextControl::Resized();
}

} // namespace vorlan
