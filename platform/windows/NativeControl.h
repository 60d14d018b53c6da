#pragma once
// A control backed by a real Qt widget, so keyboard, focus, clipboard and accessibility come from Qt.

#include <QPointer>
#include <QWidget>

#include "platform/controls/Control.h"

namespace vorlan {

class TNativeControl : public TControl {
    VORLAN_CLASS(TNativeControl, TControl)
public:
    // Takes the widget; it lives in the host surface above this control once the tree has one.
    TNativeControl(TBaseObject* owner, QWidget* widget);
    ~TNativeControl() override;

    QWidget* NativeWidget() const override { return widget_; }

protected:
    template <class W> W* WidgetAs() const { return static_cast<W*>(widget_.data()); }

private:
    // The parent widget may have deleted it already.
    QPointer<QWidget> widget_;
};

// A native control whose painted children (a button's icon) are drawn in an overlay above its widget.
class TNativeHost : public TNativeControl, public IControlHost {
    VORLAN_CLASS(TNativeHost, TNativeControl)
public:
    TNativeHost(TBaseObject* owner, QWidget* widget);
    ~TNativeHost() override;

    QWidget* HostSurface() const override { return overlay_; }

private:
    QPointer<QWidget> overlay_;
};

} // namespace vorlan
