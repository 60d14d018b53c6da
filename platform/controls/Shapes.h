#pragma once
// Painted shapes: a fill and an outline over the control's rectangle. The outline lies inside the
// bounds, so a shape never draws outside its control.

#include "platform/controls/Control.h"
#include "platform/paint/Canvas.h"

namespace vorlan {

class TShape : public TControl {
    VORLAN_CLASS(TShape, TControl)
public:
    explicit TShape(TBaseObject* owner = nullptr);

    // White fill and a black outline 1 unit wide until a description says otherwise.
    TBrush* Fill() { return &fill_; }
    TStrokeBrush* Stroke() { return &stroke_; }
    const TBrush& Fill() const { return fill_; }
    const TStrokeBrush& Stroke() const { return stroke_; }

protected:
    // The rectangle the outline is centred on: the bounds less half the outline's width.
    TRectF ShapeRect() const;
    // Loads the shape's fill and outline into the canvas.
    void PrepareCanvas(TCanvas& canvas) const;

private:
    TBrush fill_;
    TStrokeBrush stroke_;
};

class TRectangle : public TShape {
    VORLAN_CLASS(TRectangle, TShape)
public:
    using TShape::TShape;
    float XRadius() const { return xRadius_; }
    void SetXRadius(float r);
    float YRadius() const { return yRadius_; }
    void SetYRadius(float r);
    unsigned Corners() const { return corners_; }
    void SetCorners(unsigned c);
    unsigned Sides() const { return sides_; }
    void SetSides(unsigned s);
    TCornerType CornerType() const { return cornerType_; }
    void SetCornerType(TCornerType t);

    void Paint(TCanvas& canvas) override;

private:
    float xRadius_ = 0;
    float yRadius_ = 0;
    unsigned corners_ = AllCorners;
    unsigned sides_ = AllSides;
    TCornerType cornerType_ = TCornerType::Round;
};

// A rectangle whose corners are rounded by half its shorter side.
class TRoundRect : public TShape {
    VORLAN_CLASS(TRoundRect, TShape)
public:
    using TShape::TShape;
    unsigned Corners() const { return corners_; }
    void SetCorners(unsigned c);

    void Paint(TCanvas& canvas) override;

private:
    unsigned corners_ = AllCorners;
};

class TEllipse : public TShape {
    VORLAN_CLASS(TEllipse, TShape)
public:
    using TShape::TShape;
    void Paint(TCanvas& canvas) override;
};

// A container that draws nothing itself.
class TLayout : public TControl {
    VORLAN_CLASS(TLayout, TControl)
public:
    using TControl::TControl;
};

} // namespace vorlan
