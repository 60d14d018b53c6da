/*
 * A canvas that records fills, lines, text and bitmaps as TRecordedCall entries instead of drawing
 * them. Each entry keeps the call's kind, opacity and rectangle, plus the brush, pen or font state
 * at that moment; outlines are dropped. With fixed metrics, text is measured by a simple rule, so
 * the sizes do not depend on a real font's measurements.
 */
#include "platform/RecordingCanvas.h"

namespace vorlan {

// Appends a call and returns it so the caller fills in its own fields. The colour defaults to the
// fill's, which DrawLine then overwrites with the stroke's.
TRecordedCall& TRecordingCanvas::Record(TRecordedCall::Kind kind, float opacity) {
    TRecordedCall& c = calls_.emplace_back();
    c.kind = kind;
    c.opacity = opacity;
    c.color = Fill().Color();
    return c;
}

void TRecordingCanvas::FillRect(const TRectF& r, float, float, unsigned, float opacity, TCornerType) {
    Record(TRecordedCall::Kind::Rect, opacity).rect = r;
}

// Outlines are not recorded: nothing that is checked through this canvas draws them.
void TRecordingCanvas::DrawRect(const TRectF&, float, float, unsigned, float, TCornerType, unsigned) {}
void TRecordingCanvas::DrawEllipse(const TRectF&, float) {}

void TRecordingCanvas::FillEllipse(const TRectF& r, float opacity) {
    Record(TRecordedCall::Kind::Ellipse, opacity).rect = r;
}

void TRecordingCanvas::DrawLine(TPointF from, TPointF to, float opacity) {
    TRecordedCall& c = Record(TRecordedCall::Kind::Line, opacity);
    c.from = from;
    c.to = to;
    c.color = Stroke().Color();
    c.strokeKind = Stroke().Kind();
    c.thickness = Stroke().Thickness();
}

void TRecordingCanvas::FillText(const TRectF& r, const std::string& text, bool, float opacity, TTextAlign,
                                TTextAlign) {
    TRecordedCall& c = Record(TRecordedCall::Kind::Text, opacity);
    c.rect = r;
    c.family = Font().Family();
    c.size = Font().Size();
    c.style = Font().Style();
    c.text = text;
}

void TRecordingCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF&, const TRectF& dst, float opacity,
                                  bool) {
    TRecordedCall& c = Record(TRecordedCall::Kind::Bitmap, opacity);
    c.rect = dst;
    // Only the address is kept, so the bitmap must outlive the recording for the entry to be
    // inspected.
    c.bitmap = &bitmap;
}

float TRecordingCanvas::TextWidth(const std::string& text) {
    if (!fixedMetrics_)
        return TCanvas::TextWidth(text);
    // Characters, not bytes: UTF-8 continuation bytes do not start one.
    size_t characters = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b != 0 && (b & 0xC0) != 0x80)
            ++characters;
    }
    // Half the font size per character: at size 12, "héllo" is 5 characters (é is two bytes, one
    // of them a continuation) and measures 30.
    return Font().Size() / 2 * static_cast<float>(characters);
}

float TRecordingCanvas::TextHeight(const std::string& text) {
    // Font size plus 2, whatever the text: 14 at size 12.
    return fixedMetrics_ ? Font().Size() + 2 : TCanvas::TextHeight(text);
}

} // namespace vorlan
