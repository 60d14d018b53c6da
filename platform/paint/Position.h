#pragma once
// Owned sub-objects holding a point or four distances, which tell their owner when they change:
// a control's Position, Scale, Padding and Margins, a gradient's start and stop.

#include <functional>

#include "platform/objects/BaseObject.h"

namespace vorlan {

// X, Y, or both at once as Point "(3,4)".
class TPosition : public TPersistent {
    VORLAN_CLASS(TPosition, TPersistent)
public:
    TPosition(TPointF initial, std::function<void()> changed);
    float X() const { return point_.X; }
    float Y() const { return point_.Y; }
    TPointF Point() const { return point_; }
    void SetX(float x) { SetPoint({x, point_.Y}); }
    void SetY(float y) { SetPoint({point_.X, y}); }
    void SetPoint(TPointF p);

private:
    TPointF point_;
    std::function<void()> changed_;
};

// Left, Top, Right, Bottom, or all at once as Rect "(3,3,3,3)".
class TBounds : public TPersistent {
    VORLAN_CLASS(TBounds, TPersistent)
public:
    explicit TBounds(std::function<void()> changed);
    float Left() const { return rect_.Left; }
    float Top() const { return rect_.Top; }
    float Right() const { return rect_.Right; }
    float Bottom() const { return rect_.Bottom; }
    TRectF Rect() const { return rect_; }
    void SetLeft(float v) { SetRect({v, rect_.Top, rect_.Right, rect_.Bottom}); }
    void SetTop(float v) { SetRect({rect_.Left, v, rect_.Right, rect_.Bottom}); }
    void SetRight(float v) { SetRect({rect_.Left, rect_.Top, v, rect_.Bottom}); }
    void SetBottom(float v) { SetRect({rect_.Left, rect_.Top, rect_.Right, v}); }
    void SetRect(TRectF r);

private:
    TRectF rect_;
    std::function<void()> changed_;
};

} // namespace vorlan
