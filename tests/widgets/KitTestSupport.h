#pragma once
// What the kit's tests share: every class registered, and a window with a style book.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paint/Canvas.h"
#include "platform/controls/Control.h"
#include "platform/controls/StyleBook.h"

namespace vorlan::test {

// The painted, animation, effect and kit classes, as the program registers them at start-up.
void RegisterAllClasses();

// A window that owns a style book, as far as style lookups are concerned.
class TStyleWindow : public TControl, public IStyleBookOwner {
public:
    TStyleWindow();
    TStyleBook* StyleBook() const override { return book_; }
    // Replaces the style book's styles; fails the test when the text cannot be read.
    void LoadStyles(std::string_view text);

private:
    TStyleBook* book_;
};

// Records what a paint asks of the canvas.
class RecordingCanvas : public TCanvas {
public:
    struct Call {
        std::string what;
        TRectF rect{}; // the destination of a picture
        float opacity = 0;
        TBrushKind fill = TBrushKind::None;
        TBrushKind stroke = TBrushKind::None;
        TRectF source{};
        const TBitmap* bitmap = nullptr;
        bool highSpeed = false;
    };
    std::vector<Call> calls;

    void FillRect(const TRectF& r, float, float, unsigned, float opacity, TCornerType) override {
        calls.push_back({"FillRect", r, opacity, Fill().Kind(), Stroke().Kind()});
    }
    void DrawRect(const TRectF& r, float, float, unsigned, float opacity, TCornerType, unsigned) override {
        calls.push_back({"DrawRect", r, opacity, Fill().Kind(), Stroke().Kind()});
    }
    void FillEllipse(const TRectF&, float) override { calls.push_back({"FillEllipse"}); }
    void DrawEllipse(const TRectF&, float) override { calls.push_back({"DrawEllipse"}); }
    void DrawLine(TPointF, TPointF, float) override { calls.push_back({"DrawLine"}); }
    void FillText(const TRectF&, const std::string&, bool, float, TTextAlign, TTextAlign) override {
        calls.push_back({"FillText"});
    }
    void DrawBitmap(const TBitmap& bitmap, const TRectF& src, const TRectF& dst, float opacity,
                    bool highSpeed) override {
        calls.push_back({"DrawBitmap", dst, opacity, Fill().Kind(), Stroke().Kind(), src, &bitmap, highSpeed});
    }
    void TileBitmap(const TBitmap& bitmap, const TRectF& dst, float opacity) override {
        calls.push_back({"TileBitmap", dst, opacity, Fill().Kind(), Stroke().Kind(), {}, &bitmap});
    }
};

} // namespace vorlan::test
