#include "platform/windows/NativeControl.h"

#include "platform/controls/Surface.h"
#include "platform/objects/Dispatch.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TNativeControl, [](ClassInfo&) {})
VORLAN_DEFINE_CLASS(TNativeHost, [](ClassInfo&) {})

TNativeControl::TNativeControl(TBaseObject* owner, QWidget* widget) : TControl(owner), widget_(widget) {
    widget_->hide();
    SetCanFocus(widget_->focusPolicy() != Qt::NoFocus);
}

TNativeControl::~TNativeControl() {
    DestroyChildren();
    QWidget* widget = widget_.data();
    if (!widget)
        return;
    if (DispatchDepth() == 0) {
        delete widget;
        return;
    }
    // Freed from a handler: Qt may still be inside this widget's event or signal, so the widget
    // goes when the loop next runs. Until then it is hidden and its signals (and its timers') reach
    // nobody, since their handlers point at this control.
    widget->hide();
    widget->blockSignals(true);
    for (QObject* child : widget->findChildren<QObject*>())
        child->blockSignals(true);
    widget->deleteLater();
}

TNativeHost::TNativeHost(TBaseObject* owner, QWidget* widget)
    : TNativeControl(owner, widget), overlay_(PaintSurface::CreateOverlay(*this, widget)) {}

TNativeHost::~TNativeHost() {
    // The children's widgets live in the overlay.
    DestroyChildren();
}

} // namespace vorlan
