/*
 * Each fill, text, line and bitmap call appends a TRecordedCall. When a forward target exists, the
 * call is also passed on to it after the target's brushes and font are made this canvas's.
 * Outlines go only to the target. Text is measured by the fixed rule when fixedMetrics_ is set and
 * by the base canvas otherwise.
 */
#include "platform/paint/RecordingCanvas.h"

namespace vorlan {

TRecordedCall& TRecordingCanvas::Record(TRecordedCall::Kind kind, float opacity) {
    // The returned reference lives in calls_ and may move on the next emplace_back, so each caller
    // fills its fields before recording again.
    TRecordedCall& c = calls_.emplace_back();
    c.kind = kind;
    c.opacity = opacity;
    // The fill colour is the default; DrawLine overwrites it with the stroke's.
    c.color = Fill().Color();
    return c;
}

TCanvas* TRecordingCanvas::Forward() {
    // State is copied on every call, so a brush or font change made between calls reaches the
    // target too.
    if (forward_) {
        forward_->Fill().Assign(Fill());
        forward_->Stroke().Assign(Stroke());
        AssignFont(forward_->Font(), Font());
    }
    return forward_;
}

void TRecordingCanvas::FillRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                                TCornerType type) {
    Record(TRecordedCall::Kind::Rect, opacity).rect = r;
    if (TCanvas* f = Forward())
        f->FillRect(r, xRadius, yRadius, corners, opacity, type);
}

// Outlines are not recorded (nothing checked through this canvas draws them), only passed on.
void TRecordingCanvas::DrawRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                                TCornerType type, unsigned sides) {
    if (TCanvas* f = Forward())
        f->DrawRect(r, xRadius, yRadius, corners, opacity, type, sides);
}

void TRecordingCanvas::DrawEllipse(const TRectF& r, float opacity) {
    if (TCanvas* f = Forward())
        f->DrawEllipse(r, opacity);
}

void TRecordingCanvas::FillEllipse(const TRectF& r, float opacity) {
    Record(TRecordedCall::Kind::Ellipse, opacity).rect = r;
    if (TCanvas* f = Forward())
        f->FillEllipse(r, opacity);
}

void TRecordingCanvas::DrawLine(TPointF from, TPointF to, float opacity) {
    if (TCanvas* f = Forward())
        f->DrawLine(from, to, opacity);
    TRecordedCall& c = Record(TRecordedCall::Kind::Line, opacity);
    c.from = from;
    c.to = to;
    c.color = Stroke().Color();
    c.strokeKind = Stroke().Kind();
    c.thickness = Stroke().Thickness();
}

void TRecordingCanvas::FillText(const TRectF& r, const std::string& text, bool wordWrap, float opacity,
                                TTextAlign horz, TTextAlign vert) {
    if (TCanvas* f = Forward())
        f->FillText(r, text, wordWrap, opacity, horz, vert);
    TRecordedCall& c = Record(TRecordedCall::Kind::Text, opacity);
    c.rect = r;
    c.family = Font().Family();
    c.size = Font().Size();
    c.style = Font().Style();
    c.text = text;
}

void TRecordingCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF& src, const TRectF& dst, float opacity,
                                  bool highSpeed) {
    if (TCanvas* f = Forward())
        f->DrawBitmap(bitmap, src, dst, opacity, highSpeed);
    TRecordedCall& c = Record(TRecordedCall::Kind::Bitmap, opacity);
    c.rect = dst;
    // Only the bitmap's address is kept, so the bitmap must outlive any inspection of the
    // recording.
    c.bitmap = &bitmap;
}

void TRecordingCanvas::TileBitmap(const TBitmap& bitmap, const TRectF& dst, float opacity) {
    if (TCanvas* f = Forward())
        f->TileBitmap(bitmap, dst, opacity);
    TRecordedCall& c = Record(TRecordedCall::Kind::Tiles, opacity);
    c.rect = dst;
    c.bitmap = &bitmap;
}

float TRecordingCanvas::TextWidth(const std::string& text) {
    if (!fixedMetrics_)
        return TCanvas::TextWidth(text);
    // Characters, not bytes: UTF-8 continuation bytes do not start one.
    size_t characters = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // Zero bytes and continuation bytes (10xxxxxx) are skipped. "é" is 0xC3 0xA9 and only 0xC3
        // counts, so "héllo" is 5 characters from 6 bytes.
        if (b != 0 && (b & 0xC0) != 0x80)
            ++characters;
    }
    // At size 11, five characters give 5 × 5.5 = 27.5.
    return Font().Size() / 2 * static_cast<float>(characters);
}

float TRecordingCanvas::TextHeight(const std::string& text) {
    // At size 11 any string is 13 high.
    return fixedMetrics_ ? Font().Size() + 2 : TCanvas::TextHeight(text);
}

} // namespace vorlan
