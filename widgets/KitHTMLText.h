#pragma once
// A text shape that shows its Text as plain text, drawn exactly like the framework's TText, or,
// when the text holds markup (see IsHTML), through the markup engine, with anchors that change the
// cursor and report clicks, pictures from a bitmap container and drop shadows.

#include <string>

#include "platform/controls/Text.h"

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
    // Plain text: the framework's text drawing, in Font and Fill, aligned as set. Markup: HTMLDraw.
    void Paint(TCanvas& canvas) override;
    // Lays the markup out in the control's bounds, the block aligned by moving only the top-left
    // corner, and draws it on canvas or, with testAnchor, gives the target of the anchor under
    // (x, y) (empty when none).
    std::string HTMLDraw(TCanvas& canvas, bool testAnchor, float x, float y) const;
    // Plain text: its width in Font, on one line. Markup: the engine's measured width.
    float GetTextWidth() const;
    // Plain text: Text unchanged. Markup: the text without its tags, each chunk once, its lines
    // broken as Font breaks them (a line drops the spaces it starts with).
    std::string GetStrippedHTMLText() const;

    // Any button pressed over an anchor reports its target through OnAnchorClick.
    void MouseButtonDown(TMouseButton button, QPointF local) override;
    // Over an anchor the cursor is the pointing hand, elsewhere the default; plain text leaves it.
    void MouseMove(QPointF local) override;

protected:
    void Notification(TBaseObject* removed) override;
    void DoMouseDown(QPointF local);
    void DoMouseMove(QPointF local);
    void AnchorClicked(const std::string& anchor);

private:
    // The target of the anchor under a point, or empty.
    std::string AnchorAt(QPointF local) const;
    // A measuring engine call in the control's Font: the width and the plain text.
    struct Measured {
        float width = 0;
        std::string plain;
    };
    Measured MeasureMarkup() const;
    // One engine call with this control's settings.
    void Render(TCanvas& canvas, const TRectF& r, int x, int y, bool hitTestOnly, bool measureOnly,
                std::string& anchor, std::string& plain, float& width, float& height) const;

    TBaseObject* bitmapContainer_ = nullptr;
    TAlphaColor urlColor_ = 0xFF0000FF;
    int shadowOffset_ = 1;
    TAlphaColor shadowColor_ = 0xFF808080;
};

} // namespace vorlan
