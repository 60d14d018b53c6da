#pragma once
// A canvas that records its drawing calls instead of drawing them, for tests and tools that check
// what a painter asked for. With fixed metrics it also measures text by a rule instead of by a font,
// so layouts come out the same on every machine: a string is (font size / 2) units wide per
// character (U+0000 counts nothing) and font size + 2 units high.

#include <string>
#include <vector>

#include "platform/paint/Canvas.h"

namespace vorlan {

struct TRecordedCall {
    enum class Kind { Text, Rect, Ellipse, Line, Bitmap, Tiles };
    Kind kind = Kind::Text;
    TRectF rect;               // text, rectangles, ellipses, bitmap destinations and tiled areas
    TPointF from, to;          // lines
    TAlphaColor color = 0;     // the fill's colour, or for lines the stroke's
    std::string family;        // text: the font
    float size = 0;
    unsigned style = 0;
    std::string text;
    TBrushKind strokeKind = TBrushKind::None; // lines
    float thickness = 0;
    const TBitmap* bitmap = nullptr;
    float opacity = 1;
};

class TRecordingCanvas : public TCanvas {
public:
    // forwardTo, when given, also draws every call, with this canvas's brushes and font.
    explicit TRecordingCanvas(bool fixedMetrics, TCanvas* forwardTo = nullptr)
        : fixedMetrics_(fixedMetrics), forward_(forwardTo) {}

    const std::vector<TRecordedCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void FillRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                  TCornerType type = TCornerType::Round) override;
    void DrawRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                  TCornerType type = TCornerType::Round, unsigned sides = AllSides) override;
    void FillEllipse(const TRectF& r, float opacity) override;
    void DrawEllipse(const TRectF& r, float opacity) override;
    void DrawLine(TPointF from, TPointF to, float opacity) override;
    void FillText(const TRectF& r, const std::string& text, bool wordWrap, float opacity, TTextAlign horz,
                  TTextAlign vert = TTextAlign::Center) override;
    void DrawBitmap(const TBitmap& bitmap, const TRectF& src, const TRectF& dst, float opacity,
                    bool highSpeed = false) override;
    void TileBitmap(const TBitmap& bitmap, const TRectF& dst, float opacity) override;

    float TextWidth(const std::string& text) override;
    float TextHeight(const std::string& text) override;

private:
    TRecordedCall& Record(TRecordedCall::Kind kind, float opacity);
    // The canvas to forward to, its brushes and font made this canvas's; nullptr when none.
    TCanvas* Forward();

    bool fixedMetrics_;
    TCanvas* forward_;
    std::vector<TRecordedCall> calls_;
};

} // namespace vorlan
