#include "platform/controls/Surface.h"

#include "platform/controls/ControlAccessible.h"

#include "platform/objects/Dispatch.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/paint/Canvas.h"
#include "platform/controls/Effect.h"
#include "platform/controls/StyledControl.h"

namespace vorlan {

namespace {

// Effect images kept once however many controls show them: rows of tiles with the same letter,
// colour and shadow make the same image, and each would otherwise keep a copy of its own. An entry
// that no control holds any more (only the pool refers to it) is dropped at the next sweep.
class SharedEffectImages {
public:
    QImage Share(const QImage& image) {
        if (image.isNull())
            return image;
        const size_t key = qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes()),
                                     static_cast<size_t>(image.width()) * 65599u + static_cast<size_t>(image.height()));
        const auto [from, to] = images_.equal_range(key);
        for (auto it = from; it != to; ++it)
            if (it->second == image)
                return it->second;
        images_.emplace(key, image);
        if (images_.size() >= sweepAt_)
            Sweep();
        return image;
    }

    size_t Count() {
        Sweep();
        return images_.size();
    }

private:
    void Sweep() {
        std::erase_if(images_, [](const auto& entry) { return entry.second.isDetached(); });
        sweepAt_ = std::max<size_t>(64, 2 * images_.size());
    }

    std::unordered_multimap<size_t, QImage> images_;
    size_t sweepAt_ = 64;
};

SharedEffectImages& SharedImages() {
    static SharedEffectImages images;
    return images;
}

} // namespace

size_t DistinctEffectImageCount() {
    return SharedImages().Count();
}

void ControlPainter::PaintChildren(QPainter& painter, TBaseObject& root, qreal scale, const QRegion* dirty) {
    for (auto& entry : effects_)
        entry.second.used = false;
    TPainterCanvas canvas(painter);
    const QTransform base = painter.worldTransform(); // a copy: painting changes the painter's
    if (!dirty) {
        PaintChildControls(canvas, root, base, scale);
        // Controls that were not drawn this time (gone, hidden, moved elsewhere) drop their images.
        std::erase_if(effects_, [](const auto& entry) { return !entry.second.used; });
        return;
    }
    // Only the controls whose area meets the region asked for are drawn; the others keep their
    // cached images for the next time they are.
    for (TBaseObject* child : root.Children()) {
        TControl* c = child->As<TControl>();
        if (!c || !c->Visible() || c->NativeWidget())
            continue;
        const QRectF area = c->SubtreeArea();
        if (!dirty->intersects(PixelArea(area, dirty->boundingRect())))
            continue;
        c->SetPaintedArea(area);
        PaintTree(canvas, *c, c->LocalTransform() * base, scale);
    }
}

void ControlPainter::PaintControl(QPainter& painter, TControl& control, qreal scale) {
    TPainterCanvas canvas(painter);
    const QTransform base = painter.worldTransform();
    PaintTree(canvas, control, base, scale);
}

void ControlPainter::PaintChildControls(TPainterCanvas& canvas, const TBaseObject& parent,
                                        const QTransform& world, qreal scale) {
    for (TBaseObject* child : parent.Children()) {
        TControl* c = child->As<TControl>();
        // A native control paints itself, and its overlay paints what lies in it.
        if (!c || !c->Visible() || c->NativeWidget())
            continue;
        PaintTree(canvas, *c, c->LocalTransform() * world, scale);
    }
}

void ControlPainter::PaintTree(TPainterCanvas& canvas, TControl& control, const QTransform& world,
                               qreal scale) {
    if (control.Opacity() <= 0)
        return; // nothing of it or below it shows
    if (ActiveEffects(control).empty()) {
        PaintContent(canvas, control, world, scale);
        return;
    }
    const CachedEffect& effect = EffectImage(control, scale);
    if (effect.image.isNull())
        return;
    QPainter& p = canvas.Painter();
    p.setWorldTransform(world);
    p.setOpacity(1);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const TRectF& a = effect.area;
    p.drawImage(QRectF(a.Left, a.Top, a.Width(), a.Height()), effect.image);
}

void ControlPainter::PaintContent(TPainterCanvas& canvas, TControl& control, const QTransform& world,
                                  qreal scale) {
    QPainter& p = canvas.Painter();
    p.setWorldTransform(world);
    control.Paint(canvas);
    if (control.ClipChildren()) {
        p.save();
        p.setWorldTransform(world);
        p.setClipRect(QRectF(0, 0, control.Width(), control.Height()), Qt::IntersectClip);
        PaintChildControls(canvas, control, world, scale);
        p.restore();
    } else {
        PaintChildControls(canvas, control, world, scale);
    }
    p.setWorldTransform(world);
    control.AfterPaint(canvas);
}

const ControlPainter::CachedEffect& ControlPainter::EffectImage(TControl& control, qreal scale) {
    CachedEffect& e = cacheEffects_ ? effects_[&control] : scratch_;
    e.used = true;
    const float opacity = control.AbsoluteOpacity();
    // The control's own opacity and everything below it are in the image; an opacity change above
    // it does not mark it, so the opacity is compared too.
    if (cacheEffects_ && !control.EffectDirty() && e.scale == scale && e.opacity == opacity)
        return e;
    const std::vector<TEffect*> effects = ActiveEffects(control);
    TRectF grow;
    for (const TEffect* effect : effects) {
        const TRectF o = effect->Outset();
        grow = {grow.Left + o.Left, grow.Top + o.Top, grow.Right + o.Right, grow.Bottom + o.Bottom};
    }
    // A control with effects too large to picture is not drawn, as when its image cannot be allocated.
    const QSize size = PictureSize(std::ceil((control.Width() + grow.Left + grow.Right) * scale),
                                   std::ceil((control.Height() + grow.Top + grow.Bottom) * scale));
    const int w = size.width(), h = size.height();
    QImage image;
    if (w > 0 && h > 0) {
        image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        TPainterCanvas canvas(p);
        PaintContent(canvas, control,
                     QTransform::fromTranslate(grow.Left, grow.Top) * QTransform::fromScale(scale, scale),
                     scale);
        p.end();
        for (const TEffect* effect : effects)
            image = effect->Apply(image, scale);
    }
    e.image = cacheEffects_ ? SharedImages().Share(image) : image;
    e.area = {-grow.Left, -grow.Top, -grow.Left + static_cast<float>(w / scale),
              -grow.Top + static_cast<float>(h / scale)};
    e.opacity = opacity;
    e.scale = scale;
    if (cacheEffects_)
        control.ClearEffectDirty();
    return e;
}

QImage RenderControl(TControl& control, qreal scale) {
    ApplyPendingStyles(control);
    const QSize size = PictureSize(std::ceil(control.Width() * scale), std::ceil(control.Height() * scale));
    QImage image(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    ControlPainter(false).PaintControl(p, control, scale);
    return image;
}

// Tells the surface when a control it points at goes away.
class PaintSurface::Watch : public TBaseObject {
public:
    explicit Watch(PaintSurface& surface) : surface_(surface) {}

protected:
    void Notification(TBaseObject* removed) override {
        if (removed == surface_.root_) {
            surface_.root_ = nullptr;
            surface_.hovered_ = surface_.captured_ = nullptr;
        }
        if (removed == surface_.hovered_)
            surface_.hovered_ = nullptr;
        if (removed == surface_.captured_)
            surface_.captured_ = nullptr;
    }

private:
    PaintSurface& surface_;
};

PaintSurface::PaintSurface(TBaseObject& root, QWidget* parent)
    : QWidget(parent), root_(&root), watch_(std::make_unique<Watch>(*this)) {
    watch_->FreeNotification(root_);
    setMouseTracking(true);
    InstallControlAccessibility();
}

PaintSurface::~PaintSurface() = default;

PaintSurface* PaintSurface::CreateOverlay(TBaseObject& root, QWidget* native) {
    auto* overlay = new PaintSurface(root, native);
    overlay->setGeometry(native->rect());
    native->installEventFilter(overlay);
    overlay->show();
    return overlay;
}

void PaintSurface::SetFillColor(TAlphaColor color) {
    if (color == fill_)
        return;
    fill_ = color;
    setAttribute(Qt::WA_OpaquePaintEvent, (color >> 24) == 0xFF);
    update();
}

bool PaintSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PaintSurface::paintEvent(QPaintEvent* event) {
    if (!root_)
        return;
    // Styles arrive at the first paint; applying them is done before, not while, painting.
    ApplyPendingStyles(*root_);
    QPainter p(this);
    if (fill_ != 0) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), QColor::fromRgba(fill_));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // A paint of the whole surface also forgets the images of controls no longer drawn.
    const bool whole = event->region().contains(rect());
    painter_.PaintChildren(p, *root_, devicePixelRatioF(), whole ? nullptr : &event->region());
}

TControl* PaintSurface::ControlAt(QPointF point) const {
    if (!root_)
        return nullptr;
    TControl* hit = nullptr;
    const auto& children = root_->Children();
    for (auto it = children.rbegin(); it != children.rend() && !hit; ++it) {
        TControl* c = (*it)->As<TControl>();
        if (!c || !c->Visible() || c->NativeWidget())
            continue;
        bool invertible = false;
        const QPointF local = c->LocalTransform().inverted(&invertible).map(point);
        if (invertible)
            hit = c->ControlAt(local);
    }
    // The mouse over an element of a style is over the control that owns the style.
    for (TBaseObject* o = hit; o && o != root_; o = o->Parent())
        if (auto* styled = o->Parent() ? o->Parent()->As<TStyledControl>() : nullptr;
            styled && styled->StyleObject() == o)
            hit = styled;
    return hit && hit->AbsoluteEnabled() ? hit : nullptr;
}

namespace {
QPointF ToLocal(const TControl& control, QPointF point) {
    return control.AbsoluteTransform().inverted().map(point);
}
} // namespace

void PaintSurface::SetHovered(TControl* control) {
    if (control == hovered_)
        return;
    TControl* old = hovered_;
    hovered_ = control;
    if (control)
        watch_->FreeNotification(control);
    if (old)
        old->SetIsMouseOver(false);
    if (hovered_)
        hovered_->SetIsMouseOver(true);
}

void PaintSurface::UpdateCursor() {
    TCursor cursor = TCursor::Default;
    for (TControl* c = captured_ ? captured_ : hovered_; c && cursor == TCursor::Default; c = c->ParentControl())
        cursor = c->Cursor();
    switch (cursor) {
    case TCursor::Default:
        unsetCursor();
        break;
    case TCursor::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    case TCursor::IBeam:
        setCursor(Qt::IBeamCursor);
        break;
    case TCursor::HandPoint:
        setCursor(Qt::PointingHandCursor);
        break;
    }
}

void PaintSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    SetHovered(ControlAt(pos));
    if (TControl* target = captured_ ? captured_ : hovered_)
        Dispatch([&] { target->MouseMove(ToLocal(*target, pos)); });
    else
        event->ignore(); // the widget underneath may want it
    // A control may change its cursor in its MouseMove.
    UpdateCursor();
}

void PaintSurface::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    TControl* target = ControlAt(pos);
    if (!target) {
        event->ignore();
        return;
    }
    const TMouseButton button = event->button() == Qt::LeftButton    ? TMouseButton::Left
                                : event->button() == Qt::RightButton ? TMouseButton::Right
                                                                     : TMouseButton::Middle;
    if (button != TMouseButton::Left) {
        Dispatch([&] { target->MouseButtonDown(button, ToLocal(*target, pos)); });
        return;
    }
    captured_ = target;
    watch_->FreeNotification(target);
    Dispatch([&] { target->MouseButtonDown(button, ToLocal(*target, pos)); });
}

void PaintSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (!captured_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF pos = event->position();
    // Released over the control that took the press: a click, which its MouseUp raises.
    const bool click = ControlAt(pos) == captured_;
    Dispatch([&] { captured_->MouseRelease(ToLocal(*captured_, pos), click); });
    // The watch has cleared captured_ if a handler above freed the control.
    captured_ = nullptr;
    SetHovered(ControlAt(pos));
}

void PaintSurface::leaveEvent(QEvent*) {
    SetHovered(nullptr);
}

} // namespace vorlan
