/*
 * Draws a text shape either as plain text through TText or, when IsHTML finds markup, through the
 * markup engine, which every markup path reaches through Render with the same settings. HTMLDraw
 * makes two engine passes: one measures the block, and the other draws or hit tests it after
 * alignment. Mouse presses and moves hit test the point on a throwaway recording canvas to report
 * anchor clicks and switch the cursor. The bitmap container is a plain pointer kept current by
 * free notification.
 */
#include "widgets/KitHTMLText.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/RecordingCanvas.h"
#include "widgets/KitBitmapFinder.h"
#include "widgets/KitVersion.h"
#include "widgets/markup/KitHTMLEngine.h"

namespace vorlan {

// Publishes the properties and the event under the names that window descriptions and style texts
// use.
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

// The old container's notice is dropped only when a different one replaces it; the repaint runs
// even when the container is unchanged.
void TKitHTMLText::SetBitmapContainer(TBaseObject* container) {
    if (bitmapContainer_ && bitmapContainer_ != container)
        RemoveFreeNotification(bitmapContainer_);
    bitmapContainer_ = container;
    if (container)
        FreeNotification(container);
    // A text shape has no style of its own to look up again; updating its look is drawing it anew.
    Repaint();
}

// Equal values return early, here and in the other setters, so setting the same value costs no
// repaint.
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

// Works on a copy. The closing and self-closing tests need no case folding; then ASCII letters are
// upper-cased, so "line<br>next" becomes "LINE<BR>NEXT" and matches.
bool TKitHTMLText::IsHTML() const {
    std::string t = Text();
    if (t.find("</") != std::string::npos || t.find("/>") != std::string::npos)
        return true;
    for (char& ch : t)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return t.find("<BR>") != std::string::npos;
}

namespace {

// The nearest integer, halves to the even one, held within int.
int RoundToInt(float v) {
    // NaN and infinities give 0; other values are clamped before the cast, so 3e9 gives 2147483647
    // and 2.5 gives 2.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(static_cast<double>(v)), -2147483648.0, 2147483647.0));
}

} // namespace

void TKitHTMLText::Render(TCanvas& canvas, const TRectF& r, int x, int y, bool hitTestOnly, bool measureOnly,
                          std::string& anchor, std::string& plain, float& width, float& height) const {
    // A container that is not a TKitBitmapFinder reaches the engine as nullptr.
    RenderMarkup(canvas, Text(), r, x, y, shadowOffset_, hitTestOnly, measureOnly, WordWrap(), urlColor_,
                 shadowColor_, dynamic_cast<const TKitBitmapFinder*>(bitmapContainer_), AbsoluteOpacity(),
                 anchor, plain, width, height);
}

std::string TKitHTMLText::HTMLDraw(TCanvas& canvas, bool testAnchor, float x, float y) const {
    AssignFont(canvas.Font(), Font());
    canvas.Fill().Assign(Fill());
    canvas.Stroke().Assign(Stroke());
    TRectF r = BoundsRect();
    std::string anchor, plain;
    float cw = 0, ch = 0;
    // The first pass only measures, filling cw and ch with the block's size within the bounds.
    Render(canvas, r, 0, 0, false, true, anchor, plain, cw, ch);
    auto move = [](TTextAlign align, float room) {
        return align == TTextAlign::Center ? room / 2 : align == TTextAlign::Trailing ? room : 0;
    };
    // Center moves the corner by half the spare room and Trailing by all of it, so bounds 100 high
    // with a 40-high block and Center give Top + 30. A block larger than the bounds moves the
    // corner up or left.
    r.Top += move(VertTextAlign(), r.Height() - ch);
    r.Left += move(HorzTextAlign(), r.Width() - cw);
    // The second pass draws, or with testAnchor only hit tests, at the point rounded to whole
    // pixels; anchor then holds the target found there.
    Render(canvas, r, RoundToInt(x), RoundToInt(y), testAnchor, false, anchor, plain, cw, ch);
    return anchor;
}

void TKitHTMLText::Paint(TCanvas& canvas) {
    if (IsHTML())
        HTMLDraw(canvas, false, -1, -1);
    else
        TText::Paint(canvas);
}

TKitHTMLText::Measured TKitHTMLText::MeasureMarkup() const {
    // Measured in the control's font, as it is drawn: where lines break decides what a line starts
    // with, and so which spaces the plain text keeps.
    TRecordingCanvas measure(false);
    // Only the font is set, because width and line breaks depend on it and not on fill or stroke;
    // the height is discarded.
    AssignFont(measure.Font(), Font());
    std::string anchor;
    Measured m;
    float height = 0;
    Render(measure, BoundsRect(), 0, 0, false, true, anchor, m.plain, m.width, height);
    return m;
}

float TKitHTMLText::GetTextWidth() const {
    if (!IsHTML())
        return MeasureText(Font(), Text(), false, 0).Width;
    return MeasureMarkup().width;
}

std::string TKitHTMLText::GetStrippedHTMLText() const {
    if (!IsHTML())
        return Text();
    return MeasureMarkup().plain;
}

void TKitHTMLText::MouseButtonDown(TMouseButton button, QPointF local) {
    TText::MouseButtonDown(button, local);
    DoMouseDown(local);
}

void TKitHTMLText::MouseMove(QPointF local) {
    TText::MouseMove(local);
    DoMouseMove(local);
}

std::string TKitHTMLText::AnchorAt(QPointF local) const {
    // A hit test draws nothing; any canvas that measures in the control's font serves.
    TRecordingCanvas measure(false);
    // HTMLDraw sets this canvas's font, fill and stroke from the control before hit testing.
    return HTMLDraw(measure, true, static_cast<float>(local.x()), static_cast<float>(local.y()));
}

void TKitHTMLText::DoMouseDown(QPointF local) {
    if (!IsHTML())
        return;
    if (const std::string anchor = AnchorAt(local); !anchor.empty())
        AnchorClicked(anchor);
}

void TKitHTMLText::DoMouseMove(QPointF local) {
    if (IsHTML())
        SetCursor(AnchorAt(local).empty() ? TCursor::Default : TCursor::HandPoint);
}

void TKitHTMLText::AnchorClicked(const std::string& anchor) {
    OnAnchorClick(*this, anchor);
}

// Clearing the pointer keeps later renders from passing a freed container to the engine.
void TKitHTMLText::Notification(TBaseObject* removed) {
    TText::Notification(removed);
    if (removed == bitmapContainer_)
        bitmapContainer_ = nullptr;
}

} // namespace vorlan
