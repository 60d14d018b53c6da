/*
 * Registers TPosition's X, Y and Point and TBounds's four edges and Rect as properties, and
 * implements the two whole-value setters that each single-field setter passes through.
 */
#include "platform/paint/Position.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TPosition, [](ClassInfo& c) {
    c.Property("X", &TPosition::X, &TPosition::SetX);
    c.Property("Y", &TPosition::Y, &TPosition::SetY);
    c.Property("Point", &TPosition::Point, &TPosition::SetPoint);
})

VORLAN_DEFINE_CLASS(TBounds, [](ClassInfo& c) {
    c.Property("Left", &TBounds::Left, &TBounds::SetLeft);
    c.Property("Top", &TBounds::Top, &TBounds::SetTop);
    c.Property("Right", &TBounds::Right, &TBounds::SetRight);
    c.Property("Bottom", &TBounds::Bottom, &TBounds::SetBottom);
    c.Property("Rect", &TBounds::Rect, &TBounds::SetRect);
})

TPosition::TPosition(TPointF initial, std::function<void()> changed)
    : point_(initial), changed_(std::move(changed)) {}

void TPosition::SetPoint(TPointF p) {
    // Equal values return before the callback, so setting X to the current X tells the owner
    // nothing.
    if (p == point_)
        return;
    point_ = p;
    if (changed_)
        changed_();
}

TBounds::TBounds(std::function<void()> changed) : changed_(std::move(changed)) {}

void TBounds::SetRect(TRectF r) {
    if (r == rect_)
        return;
    rect_ = r;
    // An empty callback is skipped.
    if (changed_)
        changed_();
}

} // namespace vorlan
