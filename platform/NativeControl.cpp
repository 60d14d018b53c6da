/*
 * Wraps a Qt widget as a control. The widget starts hidden, and the control can take focus exactly
 * when the widget's focus policy allows it. The control deletes the widget after destroying its
 * children, and a native host also creates a paint overlay for its children.
 */
#include "platform/NativeControl.h"

#include "platform/Surface.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TNativeControl, [](ClassInfo&) {})
VORLAN_DEFINE_CLASS(TNativeHost, [](ClassInfo&) {})

TNativeControl::TNativeControl(TBaseObject* owner, QWidget* widget) : TControl(owner), widget_(widget) {
    widget_->hide();
    SetCanFocus(widget_->focusPolicy() != Qt::NoFocus);
}

TNativeControl::~TNativeControl() {
    DestroyChildren();
    delete widget_.data();
}

TNativeHost::TNativeHost(TBaseObject* owner, QWidget* widget)
    : TNativeControl(owner, widget), overlay_(PaintSurface::CreateOverlay(*this, widget)) {}

TNativeHost::~TNativeHost() {
    // The children's widgets live in the overlay.
    DestroyChildren();
}

} // namespace vorlan
