#pragma once
// The drawing interface every painted class uses, with the brushes and font it draws with.
//
// Painted classes draw in their own coordinates and pass their AbsoluteOpacity to each call; the
// painter has set the transform. TPainterCanvas draws with a QPainter; a test may record the calls
// through its own TCanvas instead.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/paint/Bitmap.h"
#include "platform/paint/Position.h"
#include "platform/paint/TextSettings.h"

class QPainter;

namespace vorlan {

enum class TBrushKind { None, Solid, Gradient };
enum class TGradientStyle { Linear, Radial };
enum class TStrokeCap { Flat, Round };
enum class TStrokeJoin { Miter, Round, Bevel };
enum class TStrokeDash { Solid, Dash, Dot, DashDot, DashDotDot, Custom };
enum class TCornerType { Round, Bevel, InnerRound, InnerLine };

// Corners and Sides are sets held as bit masks.
enum TCorner : unsigned {
    crTopLeft = 1,
    crTopRight = 2,
    crBottomLeft = 4,
    crBottomRight = 8,
    AllCorners = 15
};
enum TSide : unsigned { sdTop = 1, sdLeft = 2, sdBottom = 4, sdRight = 8, AllSides = 15 };

// The notation's names, for the properties that use them.
const std::vector<std::pair<std::string, unsigned>>& CornerNames();
const std::vector<std::pair<std::string, unsigned>>& SideNames();

struct TGradientPoint {
    TAlphaColor Color = 0;
    float Offset = 0;
    friend bool operator==(const TGradientPoint&, const TGradientPoint&) = default;
};

// Colour stops between StartPosition and StopPosition, both in fractions of the filled rectangle.
// The default runs from top to bottom.
class TGradient : public TPersistent {
    VORLAN_CLASS(TGradient, TPersistent)
public:
    explicit TGradient(std::function<void()> changed);
    const std::vector<TGradientPoint>& Points() const { return points_; }
    void SetPoints(std::vector<TGradientPoint> points);
    TPosition* StartPosition() { return &start_; }
    TPosition* StopPosition() { return &stop_; }
    const TPosition& StartPosition() const { return start_; }
    const TPosition& StopPosition() const { return stop_; }
    TGradientStyle Style() const { return style_; }
    void SetStyle(TGradientStyle s);
    void Assign(const TGradient& other);

private:
    std::function<void()> changed_;
    std::vector<TGradientPoint> points_;
    TPosition start_;
    TPosition stop_;
    TGradientStyle style_ = TGradientStyle::Linear;
};

// Fill: none, a solid colour or a gradient. OnChanged runs after every change.
class TBrush : public TPersistent {
    VORLAN_CLASS(TBrush, TPersistent)
public:
    TBrush(TBrushKind kind, TAlphaColor color);
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    TBrushKind Kind() const { return kind_; }
    void SetKind(TBrushKind k);
    TAlphaColor Color() const { return color_; }
    void SetColor(TAlphaColor c);
    TGradient* Gradient() { return &gradient_; }
    const TGradient& Gradient() const { return gradient_; }
    // Copies the look, not the change handler.
    void Assign(const TBrush& other);

    std::function<void()> OnChanged;

protected:
    void Changed();

private:
    TBrushKind kind_;
    TAlphaColor color_;
    TGradient gradient_;
};

// An outline: a brush with a line width, caps, joins and a dash pattern.
class TStrokeBrush : public TBrush {
    VORLAN_CLASS(TStrokeBrush, TBrush)
public:
    TStrokeBrush(TBrushKind kind, TAlphaColor color);
    float Thickness() const { return thickness_; }
    void SetThickness(float t);
    TStrokeCap Cap() const { return cap_; }
    void SetCap(TStrokeCap c);
    TStrokeJoin Join() const { return join_; }
    void SetJoin(TStrokeJoin j);
    TStrokeDash Dash() const { return dash_; }
    void SetDash(TStrokeDash d);
    void Assign(const TStrokeBrush& other);

private:
    float thickness_ = 1;
    TStrokeCap cap_ = TStrokeCap::Flat;
    TStrokeJoin join_ = TStrokeJoin::Miter;
    TStrokeDash dash_ = TStrokeDash::Solid;
};

// Copies family, size and style, not the change handler.
void AssignFont(TFont& to, const TFont& from);

struct TSizeF {
    float Width = 0;
    float Height = 0;
};

// The size text takes in a font: one line per line break, or wrapped at words to maxWidth.
TSizeF MeasureText(const TFont& font, const std::string& text, bool wordWrap, float maxWidth);
// The size an auto-sized text control takes: the text's own size, or with word wrap the width it
// has (when it has one) and the height of the text wrapped to it.
TSizeF AutoSizeForText(const TFont& font, const std::string& text, bool wordWrap, float width);

// How many bytes the remembered text widths of every font hold together (texts and bookkeeping).
size_t TextMeasureCacheBytes();

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The current brushes and font; each drawing call uses them as they are at the call.
    TBrush& Fill() { return fill_; }
    TStrokeBrush& Stroke() { return stroke_; }
    TFont& Font() { return font_; }

    // corners: a TCorner mask of the corners that get the radii; sides: a TSide mask of the edges
    // the outline draws.
    virtual void FillRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                          TCornerType type = TCornerType::Round) = 0;
    virtual void DrawRect(const TRectF& r, float xRadius, float yRadius, unsigned corners, float opacity,
                          TCornerType type = TCornerType::Round, unsigned sides = AllSides) = 0;
    virtual void FillEllipse(const TRectF& r, float opacity) = 0;
    virtual void DrawEllipse(const TRectF& r, float opacity) = 0;
    virtual void DrawLine(TPointF from, TPointF to, float opacity) = 0;
    // Text in the Font, coloured by the Fill, aligned within r; lines break at line breaks and,
    // with wordWrap, at words.
    virtual void FillText(const TRectF& r, const std::string& text, bool wordWrap, float opacity,
                          TTextAlign horz, TTextAlign vert = TTextAlign::Center) = 0;
    // src in the bitmap's pixels, dst in units.
    virtual void DrawBitmap(const TBitmap& bitmap, const TRectF& src, const TRectF& dst, float opacity,
                            bool highSpeed = false) = 0;
    // dst filled with copies of the whole bitmap side by side, each at its own size in units, the
    // first with its top-left corner at dst's; one call however many copies fit.
    virtual void TileBitmap(const TBitmap& bitmap, const TRectF& dst, float opacity) = 0;

    // The size of one line of text in the current Font. A canvas may measure by a rule of its own
    // (a test's fixed metrics); the default asks the font, remembering what each font measured.
    virtual float TextWidth(const std::string& text);
    virtual float TextHeight(const std::string& text);

private:
    TBrush fill_;
    TStrokeBrush stroke_;
    TFont font_;
};

class TPainterCanvas : public TCanvas {
public:
    explicit TPainterCanvas(QPainter& painter) : painter_(painter) {}
    QPainter& Painter() { return painter_; }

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

private:
    QPainter& painter_;
};

} // namespace vorlan
