/*
 * Draws painted shapes from a fill brush and an outline brush whose edits repaint the shape. Each
 * Paint loads both brushes into the canvas, insets the control's rectangle by half the outline
 * width, then fills and outlines it at the control's absolute opacity. Rectangles add radii,
 * corner and side sets and a corner type; round rectangles take their radius from their size;
 * ellipses fit the inset rectangle. Layouts register but draw nothing.
 */
#include "platform/controls/Shapes.h"

#include <algorithm>

namespace vorlan {

VORLAN_DEFINE_CLASS(TShape, [](ClassInfo& c) {
    c.Object("Fill", static_cast<TBrush* (TShape::*)()>(&TShape::Fill));
    c.Object("Stroke", static_cast<TStrokeBrush* (TShape::*)()>(&TShape::Stroke));
})

VORLAN_DEFINE_CLASS(TRectangle, [](ClassInfo& c) {
    c.Property("XRadius", &TRectangle::XRadius, &TRectangle::SetXRadius);
    c.Property("YRadius", &TRectangle::YRadius, &TRectangle::SetYRadius);
    c.Set("Corners", &TRectangle::Corners, &TRectangle::SetCorners, CornerNames());
    c.Set("Sides", &TRectangle::Sides, &TRectangle::SetSides, SideNames());
    c.Enum("CornerType", &TRectangle::CornerType, &TRectangle::SetCornerType,
           {{"ctRound", TCornerType::Round},
            {"ctBevel", TCornerType::Bevel},
            {"ctInnerRound", TCornerType::InnerRound},
            {"ctInnerLine", TCornerType::InnerLine}});
})

VORLAN_DEFINE_CLASS(TRoundRect, [](ClassInfo& c) {
    c.Set("Corners", &TRoundRect::Corners, &TRoundRect::SetCorners, CornerNames());
})

VORLAN_DEFINE_CLASS(TEllipse, [](ClassInfo&) {})

VORLAN_DEFINE_CLASS(TLayout, [](ClassInfo&) {})

TShape::TShape(TBaseObject* owner)
    : TControl(owner), fill_(TBrushKind::Solid, 0xFFFFFFFF), stroke_(TBrushKind::Solid, 0xFF000000) {
    // Edits to either brush repaint the shape.
    fill_.OnChanged = [this] { Repaint(); };
    stroke_.OnChanged = [this] { Repaint(); };
}

TRectF TShape::ShapeRect() const {
    TRectF r = LocalRect();
    // Without an outline nothing is inset.
    if (stroke_.Kind() == TBrushKind::None)
        return r;
    // Capped at half of each side so the rectangle cannot invert: a 10x4 control with a 6-unit
    // outline insets by min(3, 5, 2) = 2, leaving a 6x0 rectangle.
    const float half = std::min({stroke_.Thickness() / 2, r.Width() / 2, r.Height() / 2});
    return {r.Left + half, r.Top + half, r.Right - half, r.Bottom - half};
}

void TShape::PrepareCanvas(TCanvas& canvas) const {
    canvas.Fill().Assign(fill_);
    canvas.Stroke().Assign(stroke_);
}

void TRectangle::SetXRadius(float r) {
    // Each setter returns on an equal value, skipping the repaint.
    if (r == xRadius_)
        return;
    xRadius_ = r;
    Repaint();
}

void TRectangle::SetYRadius(float r) {
    if (r == yRadius_)
        return;
    yRadius_ = r;
    Repaint();
}

void TRectangle::SetCorners(unsigned c) {
    if (c == corners_)
        return;
    corners_ = c;
    Repaint();
}

void TRectangle::SetSides(unsigned s) {
    if (s == sides_)
        return;
    sides_ = s;
    Repaint();
}

void TRectangle::SetCornerType(TCornerType t) {
    if (t == cornerType_)
        return;
    cornerType_ = t;
    Repaint();
}

void TRectangle::Paint(TCanvas& canvas) {
    PrepareCanvas(canvas);
    const TRectF r = ShapeRect();
    const float o = AbsoluteOpacity();
    // Fill first, so the outline is drawn over it.
    canvas.FillRect(r, xRadius_, yRadius_, corners_, o, cornerType_);
    // Sides affects only the outline.
    canvas.DrawRect(r, xRadius_, yRadius_, corners_, o, cornerType_, sides_);
}

void TRoundRect::SetCorners(unsigned c) {
    if (c == corners_)
        return;
    corners_ = c;
    Repaint();
}

void TRoundRect::Paint(TCanvas& canvas) {
    PrepareCanvas(canvas);
    const TRectF r = ShapeRect();
    // A 100x40 shape rectangle gets radius 20, so its short ends are semicircles.
    const float radius = std::min(r.Width(), r.Height()) / 2;
    const float o = AbsoluteOpacity();
    canvas.FillRect(r, radius, radius, corners_, o);
    canvas.DrawRect(r, radius, radius, corners_, o);
}

void TEllipse::Paint(TCanvas& canvas) {
    PrepareCanvas(canvas);
    const TRectF r = ShapeRect();
    const float o = AbsoluteOpacity();
    // Both use the inset rectangle, so a thick outline stays inside the bounds.
    canvas.FillEllipse(r, o);
    canvas.DrawEllipse(r, o);
}

} // namespace vorlan
