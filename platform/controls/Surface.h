#pragma once
// The widget that paints painted controls: the window's client area, or the overlay of a native
// control (a button with its icon). It paints the host's painted subtree in tree order, later on
// top, and turns mouse input into the controls' states and clicks.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/controls/Control.h"

class QPainter;

namespace vorlan {

class TPainterCanvas;

// Draws control trees. Keeps, per control with enabled effects, the image the effects made, and
// renders it again only when the control reports EffectDirty (Repaint sets it on the control and
// every control above it), or when its opacity or the pixel scale changed.
class ControlPainter {
public:
    // Without a cache every effect renders afresh and no EffectDirty flag is touched, so a one-off
    // rendering does not disturb the cache of the surface that normally paints the tree.
    explicit ControlPainter(bool cacheEffects = true) : cacheEffects_(cacheEffects) {}

    // Paints root's child controls with their transforms relative to root; scale is device pixels
    // per unit, for effect images.
    // With dirty, only the children whose area meets it are drawn (see TControl::SubtreeArea).
    void PaintChildren(QPainter& painter, TBaseObject& root, qreal scale, const QRegion* dirty = nullptr);
    // Paints one control and its subtree under the painter's current transform.
    void PaintControl(QPainter& painter, TControl& control, qreal scale);

private:
    struct CachedEffect {
        QImage image;
        TRectF area; // in the control's units
        float opacity = -1;
        qreal scale = 0;
        bool used = false;
    };

    void PaintTree(TPainterCanvas& canvas, TControl& control, const QTransform& world, qreal scale);
    void PaintContent(TPainterCanvas& canvas, TControl& control, const QTransform& world, qreal scale);
    void PaintChildControls(TPainterCanvas& canvas, const TBaseObject& parent, const QTransform& world,
                            qreal scale);
    const CachedEffect& EffectImage(TControl& control, qreal scale);

    bool cacheEffects_;
    std::map<const TControl*, CachedEffect> effects_;
    CachedEffect scratch_;
};

// How many distinct effect images the surfaces keep: identical images, such as those of tiles that
// show the same letter, are kept once.
size_t DistinctEffectImageCount();

// A control and its subtree drawn on a transparent image at `scale` pixels per unit (tests, tools).
QImage RenderControl(TControl& control, qreal scale = 1);

class PaintSurface : public QWidget {
public:
    // Paints root's painted children; root is a window or a native control and must outlive the
    // surface or be destroyed with it.
    explicit PaintSurface(TBaseObject& root, QWidget* parent = nullptr);
    ~PaintSurface() override;

    // A transparent surface laid over `native` that keeps its size: the host surface of a native
    // control's painted children. It lets through the mouse wherever no painted control takes it.
    static PaintSurface* CreateOverlay(TBaseObject& root, QWidget* native);

    TBaseObject* Root() const { return root_; }
    // The colour the client area is filled with before the controls; 0 leaves it transparent.
    void SetFillColor(TAlphaColor color);
    TAlphaColor FillColor() const { return fill_; }

    // The control the mouse would reach at a point of the surface: the topmost visible,
    // hit-testable, enabled one; an element of a style stands for the control that owns the style.
    TControl* ControlAt(QPointF point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Watch;
    void SetHovered(TControl* control);
    // The cursor of the control under the mouse, or of the nearest parent that sets one.
    void UpdateCursor();

    TBaseObject* root_;
    std::unique_ptr<Watch> watch_;
    TControl* hovered_ = nullptr;
    TControl* captured_ = nullptr;
    TAlphaColor fill_ = 0;
    ControlPainter painter_;
};

} // namespace vorlan
