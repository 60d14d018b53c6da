/*
 * The base painted control: position, size, alignment, opacity, transform, visibility, enabling
 * and mouse state, with the repaint and layout rules that tie them together. Most setters return
 * early on an unchanged value, then repaint, realign the parent or the control itself, and move
 * native widgets. Layout runs in Realign, which first places edge-aligned children and then fills
 * or centres the rest within what is left. Repaint marks effect caches stale up the tree and asks
 * the host widget to update the area of the whole subtree below the host. A press and release
 * become a click only when the release lands over the control.
 */
#include "platform/controls/Control.h"

#include "platform/controls/ControlAccessible.h"

#include "platform/paint/Bitmap.h"
#include "platform/controls/Effect.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vorlan {

namespace {
// One hook of each kind for the whole process, set by SetStateChangedHook and
// SetVisibilityChangedHook; while null, nothing is told.
TControl::StateHook stateHook = nullptr;
TControl::VisibilityHook visibilityHook = nullptr;

// Recalculates this control and every control below it. The child list is copied first, so a
// RecalcEnabled that adds or removes children cannot disturb the walk.
void RecalcEnabledBelow(TBaseObject& object) {
    if (TControl* c = object.As<TControl>())
        c->RecalcEnabled();
    for (TBaseObject* child : std::vector<TBaseObject*>(object.Children()))
        RecalcEnabledBelow(*child);
}
} // namespace

VORLAN_DEFINE_CLASS(TControl, [](ClassInfo& c) {
    // The cast picks the non-const Position overload.
    c.Object("Position", static_cast<TPosition* (TControl::*)()>(&TControl::Position));
    c.Property("Width", &TControl::Width, &TControl::SetWidth);
    c.Property("Height", &TControl::Height, &TControl::SetHeight);
    c.Enum("Align", &TControl::Align, &TControl::SetAlign,
           {{"alNone", TAlignLayout::None},
            {"alTop", TAlignLayout::Top},
            {"alLeft", TAlignLayout::Left},
            {"alRight", TAlignLayout::Right},
            {"alBottom", TAlignLayout::Bottom},
            {"alMostTop", TAlignLayout::MostTop},
            {"alMostBottom", TAlignLayout::MostBottom},
            {"alMostLeft", TAlignLayout::MostLeft},
            {"alMostRight", TAlignLayout::MostRight},
            {"alClient", TAlignLayout::Client},
            {"alContents", TAlignLayout::Contents},
            {"alCenter", TAlignLayout::Center},
            {"alVertCenter", TAlignLayout::VertCenter},
            {"alHorzCenter", TAlignLayout::HorzCenter},
            {"alHorizontal", TAlignLayout::Horizontal},
            {"alVertical", TAlignLayout::Vertical},
            {"alScale", TAlignLayout::Scale},
            {"alFit", TAlignLayout::Fit},
            {"alFitLeft", TAlignLayout::FitLeft},
            {"alFitRight", TAlignLayout::FitRight}});
    c.Object("Padding", &TControl::Padding);
    c.Object("Margins", &TControl::Margins);
    c.Property("Opacity", &TControl::Opacity, &TControl::SetOpacity);
    c.Property("RotationAngle", &TControl::RotationAngle, &TControl::SetRotationAngle);
    c.Object("RotationCenter", &TControl::RotationCenter);
    c.Object("Scale", &TControl::Scale);
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible);
    c.Property("HitTest", &TControl::HitTest, &TControl::SetHitTest);
    c.Property("Locked", &TControl::Locked, &TControl::SetLocked);
    c.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled);
    c.Property("ClipChildren", &TControl::ClipChildren, &TControl::SetClipChildren);
    c.Property("TabOrder", &TControl::TabOrder, &TControl::SetTabOrder);
    c.Property("CanFocus", &TControl::CanFocus, &TControl::SetCanFocus);
    c.Enum("Cursor", &TControl::Cursor, &TControl::SetCursor,
           {{"crDefault", TCursor::Default},
            {"crArrow", TCursor::Arrow},
            {"crIBeam", TCursor::IBeam},
            {"crHandPoint", TCursor::HandPoint}});
    c.Event("OnClick", &TControl::OnClick);
    c.Event("OnResize", &TControl::OnResize);
})

std::string_view ControlStateName(ControlState state) {
    switch (state) {
    case ControlState::MouseOver:
        return "IsMouseOver";
    case ControlState::Pressed:
        return "IsPressed";
    case ControlState::Focused:
        return "IsFocused";
    }
    // Any value not listed above gives an empty name.
    return "";
}

// Each sub-object gets a callback: position repaints and moves native widgets, scale and rotation
// centre change the transform, and padding and margins realign.
TControl::TControl(TBaseObject* owner)
    : TBaseObject(owner), position_({0, 0}, [this] { PositionChanged(); }),
      scale_({1, 1}, [this] { TransformChanged(); }),
      rotationCenter_({0.5f, 0.5f}, [this] { TransformChanged(); }), padding_([this] { PaddingChanged(); }),
      margins_([this] { PaddingChanged(); }) {}

TControl::~TControl() {
    ForgetAccessible(*this);
    DestroyChildren();
}

void TControl::SetStateChangedHook(StateHook hook) {
    stateHook = hook;
}

void TControl::SetVisibilityChangedHook(VisibilityHook hook) {
    visibilityHook = hook;
}

void TControl::SetSize(float w, float h) {
    // Negative sizes clamp to 0, so SetSize(-5, 10) gives 0 x 10. An unchanged size means no
    // repaint and no realign.
    w = std::max(0.0f, w);
    h = std::max(0.0f, h);
    if (w == width_ && h == height_)
        return;
    Repaint(); // the old area
    width_ = w;
    height_ = h;
    Resized();
}

void TControl::SetBounds(float x, float y, float w, float h) {
    // Position is set first, so Resized, which moves native widgets, sees the new position. When
    // the size is unchanged, the position's own callback has already moved them.
    position_.SetPoint({x, y});
    SetSize(w, h);
}

void TControl::SetAlign(TAlignLayout a) {
    if (a == align_)
        return;
    align_ = a;
    // Alignment is worked out by the parent.
    if (TControl* p = ParentControl())
        p->Realign();
}

void TControl::Realign() {
    // While a description is read the children are aligned once, when it is loaded: aligning as
    // each property arrives would make the result hang on the order of the lines (an invisible
    // child sized before and after its Align would keep either size).
    if (realigning_ || IsDestroying() || IsLoading())
        return;
    // Guards against re-entry: SetBounds resizes a child, and the child's Resized calls this
    // parent's Realign again.
    realigning_ = true;
    // As the style texts are written: a control's Margins keep its aligned children in from its edges,
    // and an aligned child's Padding is the space it keeps around itself.
    const TRectF pad = margins_.Rect();
    // The free area starts as this control's rectangle inside its Margins and shrinks as
    // edge-aligned children take their strips.
    float left = pad.Left, top = pad.Top, right = width_ - pad.Right, bottom = height_ - pad.Bottom;
    std::vector<TControl*> rest;
    // First pass, in child order. Each edge child takes a strip from its side of what is left, so
    // earlier children lie nearer the edge. In a 200 x 100 control without margins, a Top child 20
    // high with top and bottom padding of 5 lands at y 5, and the free area then starts at y 30.
    for (TBaseObject* o : Children()) {
        TControl* c = o->As<TControl>();
        // Hidden and unaligned children are skipped and take no space.
        if (!c || !c->Visible() || c->Align() == TAlignLayout::None)
            continue;
        const TRectF m = c->padding_.Rect();
        switch (c->Align()) {
        case TAlignLayout::Top:
        case TAlignLayout::MostTop:
            // The height is kept, and the width spans the free area less the padding.
            c->SetBounds(left + m.Left, top + m.Top, right - left - m.Left - m.Right, c->Height());
            top += c->Height() + m.Top + m.Bottom;
            break;
        case TAlignLayout::Bottom:
        case TAlignLayout::MostBottom:
            c->SetBounds(left + m.Left, bottom - m.Bottom - c->Height(), right - left - m.Left - m.Right,
                         c->Height());
            bottom -= c->Height() + m.Top + m.Bottom;
            break;
        case TAlignLayout::Left:
        case TAlignLayout::MostLeft:
        case TAlignLayout::FitLeft:
            c->SetBounds(left + m.Left, top + m.Top, c->Width(), bottom - top - m.Top - m.Bottom);
            left += c->Width() + m.Left + m.Right;
            break;
        case TAlignLayout::Right:
        case TAlignLayout::MostRight:
        case TAlignLayout::FitRight:
            c->SetBounds(right - m.Right - c->Width(), top + m.Top, c->Width(),
                         bottom - top - m.Top - m.Bottom);
            right -= c->Width() + m.Left + m.Right;
            break;
        default:
            // Every other alignment waits for the second pass, so it sees the area left after all
            // edge children.
            rest.push_back(c);
        }
    }
    for (TControl* c : rest) {
        const TRectF m = c->padding_.Rect();
        // These can come out negative when edge children overfill the control; SetSize then clamps
        // them to 0.
        const float w = right - left - m.Left - m.Right, h = bottom - top - m.Top - m.Bottom;
        switch (c->Align()) {
        // Contents covers the whole control, ignoring Margins and the edge children; only its own
        // padding insets it.
        case TAlignLayout::Contents:
            c->SetBounds(m.Left, m.Top, width_ - m.Left - m.Right, height_ - m.Top - m.Bottom);
            break;
        case TAlignLayout::Center:
            // Moves the child without resizing it and ignores its padding.
            c->Position()->SetPoint(
                {left + (right - left - c->Width()) / 2, top + (bottom - top - c->Height()) / 2});
            break;
        case TAlignLayout::VertCenter:
            c->SetBounds(left + m.Left, top + (bottom - top - c->Height()) / 2, w, c->Height());
            break;
        case TAlignLayout::HorzCenter:
            c->SetBounds(left + (right - left - c->Width()) / 2, top + m.Top, c->Width(), h);
            break;
        case TAlignLayout::Horizontal:
            // Horizontal and Vertical keep the child's position on the other axis.
            c->SetBounds(left + m.Left, c->Position()->Y(), w, c->Height());
            break;
        case TAlignLayout::Vertical:
            c->SetBounds(c->Position()->X(), top + m.Top, c->Width(), h);
            break;
        default: // Client, Scale and Fit fill what is left
            c->SetBounds(left + m.Left, top + m.Top, w, h);
            break;
        }
    }
    realigning_ = false;
}

void TControl::SetOpacity(float o) {
    // Clamped into 0 to 1 before the comparison, so setting 1.5 twice repaints only once.
    o = std::clamp(o, 0.0f, 1.0f);
    if (o == opacity_)
        return;
    opacity_ = o;
    Repaint();
}

float TControl::AbsoluteOpacity() const {
    // Multiplies through every parent control: 0.5 inside a 0.5 parent gives 0.25.
    float o = opacity_;
    for (const TControl* p = ParentControl(); p; p = p->ParentControl())
        o *= p->opacity_;
    return o;
}

void TControl::SetRotationAngle(float degrees) {
    if (degrees == rotationAngle_)
        return;
    // Repainted here and again in TransformChanged, so both the old and the new turned areas are
    // redrawn.
    Repaint();
    rotationAngle_ = degrees;
    TransformChanged();
}

void TControl::SetVisible(bool v) {
    if (v == visible_)
        return;
    // Repainted before and after the change, covering the area both before and after the parent
    // lays out again.
    Repaint();
    visible_ = v;
    PaintedTreeChanged();
    // Realign gives an invisible child no space, so the parent has to lay out again.
    if (TControl* p = ParentControl())
        p->Realign();
    UpdateNativeGeometry();
    // Native widgets of this control and of its direct children are shown or hidden to match.
    for (TBaseObject* o : Children())
        if (TControl* c = o->As<TControl>())
            c->UpdateNativeGeometry();
    Repaint();
    NotifyVisibilityChanged();
}

void TControl::NotifyVisibilityChanged() {
    if (visibilityHook)
        visibilityHook(*this);
}

bool TControl::IsVisibleInTree() const {
    for (const TControl* c = this; c; c = c->ParentControl())
        if (!c->visible_)
            return false;
    return true;
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    // A native widget is enabled to match this control's own flag, not the absolute one.
    if (QWidget* w = NativeWidget())
        w->setEnabled(v);
    Repaint();
    // Runs RecalcEnabled for this control and every descendant, after the flag changes, so each
    // one reads the new AbsoluteEnabled.
    RecalcEnabledBelow(*this);
}

bool TControl::AbsoluteEnabled() const {
    for (const TControl* c = this; c; c = c->ParentControl())
        if (!c->enabled_)
            return false;
    return true;
}

void TControl::SetClipChildren(bool v) {
    if (v == clipChildren_)
        return;
    clipChildren_ = v;
    Repaint();
}

void TControl::SetTabOrder(int order) {
    if (order == tabOrder_)
        return;
    tabOrder_ = order;
    if (IsLoading())
        return; // the window orders its controls once its description is read
    // The nearest ancestor that owns a tab order reorders its controls; with no such ancestor,
    // nothing happens.
    for (TBaseObject* p = Parent(); p; p = p->Parent())
        if (auto* owner = dynamic_cast<ITabOrderOwner*>(p)) {
            owner->UpdateTabOrder();
            return;
        }
}

TControl* TControl::ParentControl() const {
    // Null for a top control, or when the parent is not a control.
    TBaseObject* p = Parent();
    return p ? p->As<TControl>() : nullptr;
}

IControlHost* TControl::Host() const {
    // The nearest ancestor that hosts controls, not counting this control itself.
    for (TBaseObject* p = Parent(); p; p = p->Parent())
        if (auto* h = dynamic_cast<IControlHost*>(p))
            return h;
    return nullptr;
}

QWidget* TControl::HostWidget() const {
    IControlHost* h = Host();
    return h ? h->HostSurface() : nullptr;
}

QTransform TControl::LocalTransform() const {
    QTransform t;
    t.translate(position_.X(), position_.Y());
    // Scaled towards the top-left corner, which stays at Position, and turned about the scaled
    // control's rotation centre: a 600 x 600 control at (-85, -100) scaled by 0.8 covers (-85, -100)
    // to (395, 380) and turns about (155, 140).
    t.scale(scale_.X(), scale_.Y());
    if (rotationAngle_ != 0) {
        // The centre is a fraction of the unscaled size: (0.5, 0.5) on 600 x 600 gives (300, 300)
        // in local units.
        const qreal cx = width_ * rotationCenter_.X(), cy = height_ * rotationCenter_.Y();
        t.translate(cx, cy);
        t.rotate(rotationAngle_);
        t.translate(-cx, -cy);
    }
    return t;
}

QTransform TControl::AbsoluteTransform() const {
    QTransform t = LocalTransform();
    // Up to, not including, the host: a native host's own position is its widget's.
    const IControlHost* host = Host();
    // Each parent's local transform is multiplied on the right, so the child's own transform
    // applies first. The walk stops at the host, or at the top when there is no host.
    for (const TControl* p = ParentControl(); p && dynamic_cast<const IControlHost*>(p) != host;
         p = p->ParentControl())
        t *= p->LocalTransform();
    return t;
}

void TControl::Paint(TCanvas& canvas) {
    (void)canvas;
}
void TControl::AfterPaint(TCanvas& canvas) {
    (void)canvas;
}

void TControl::Repaint() {
    // Every ancestor's cached effect image is marked stale, since this control is drawn into each
    // of them.
    for (TControl* c = this; c; c = c->ParentControl())
        c->effectDirty_ = true;
    QWidget* w = HostWidget();
    // A hidden surface is painted whole when it is shown; working out the area first would only
    // slow the building of a window, which changes every control before it is ever shown.
    if (!w || !w->isVisible())
        return;
    // The top control's whole subtree is updated together with the area it covered when last
    // painted, so whatever moved out of it gets redrawn.
    const TControl* top = TopControl();
    const QRectF area = top->SubtreeArea().united(top->paintedArea_);
    w->update(PixelArea(area, w->rect()));
}

// Clips an area to the widget's rectangle grown by 4 on each side, rounds outwards and then grows
// it by 2. In a 300 x 200 widget, the area (-100, 10, 150, 20) is cut to left -4 and right 50,
// aligned to (-4, 10, 54, 20), and ends as (-6, 8, 58, 24).
QRect PixelArea(const QRectF& area, const QRect& limit) {
    const QRectF within = QRectF(limit).adjusted(-4, -4, 4, 4);
    // NaN lands on the low end.
    const auto cut = [](qreal v, qreal low, qreal high) { return v > low ? (v < high ? v : high) : low; };
    const QRectF cutArea(QPointF(cut(area.left(), within.left(), within.right()), cut(area.top(), within.top(), within.bottom())),
                         QPointF(cut(area.right(), within.left(), within.right()),
                                 cut(area.bottom(), within.top(), within.bottom())));
    return cutArea.toAlignedRect().adjusted(-2, -2, 2, 2);
}

const TControl* TControl::TopControl() const {
    // The highest ancestor below the host: the control itself when its parent is the host, and the
    // topmost control when there is no host.
    const IControlHost* host = Host();
    const TControl* top = this;
    for (const TControl* p = ParentControl(); p && dynamic_cast<const IControlHost*>(p) != host;
         p = p->ParentControl())
        top = p;
    return top;
}

namespace {

// Grows the control's local rectangle by every effect child's outset, maps it into host
// coordinates and adds it to the area. It then recurses with each child's local transform composed
// onto toHost.
void AddSubtreeArea(const TControl& control, const QTransform& toHost, QRectF& area) {
    TRectF r = control.LocalRect();
    // Every effect counts, enabled or not, so switching one off repaints where it spread.
    for (TBaseObject* child : control.Children())
        if (const TEffect* effect = child->As<TEffect>()) {
            const TRectF o = effect->Outset();
            r = {r.Left - o.Left, r.Top - o.Top, r.Right + o.Right, r.Bottom + o.Bottom};
        }
    area |= toHost.mapRect(QRectF(r.Left, r.Top, r.Width(), r.Height()));
    for (TBaseObject* child : control.Children())
        if (const TControl* c = child->As<TControl>())
            AddSubtreeArea(*c, c->LocalTransform() * toHost, area);
}

} // namespace

QRectF TControl::SubtreeArea() const {
    QRectF area;
    AddSubtreeArea(*this, AbsoluteTransform(), area);
    return area;
}

bool TControl::State(ControlState s) const {
    switch (s) {
    case ControlState::MouseOver:
        return mouseOver_;
    case ControlState::Pressed:
        return pressed_;
    case ControlState::Focused:
        return focused_;
    }
    // Any value not listed above reads as false.
    return false;
}

void TControl::SetState(ControlState s, bool v) {
    // Any state other than MouseOver or Pressed selects the focus flag.
    bool& field = s == ControlState::MouseOver ? mouseOver_
                  : s == ControlState::Pressed ? pressed_
                                               : focused_;
    if (field == v)
        return;
    field = v;
    // The hook is called only on a real change, before the repaint.
    StateChanged(s);
    Repaint();
}

void TControl::StateChanged(ControlState state) {
    if (stateHook)
        stateHook(*this, state);
}

void TControl::MouseDown(QPointF local) {
    (void)local;
    SetIsPressed(true);
}

void TControl::MouseButtonDown(TMouseButton button, QPointF local) {
    // Only the left button presses; other buttons are ignored here.
    if (button == TMouseButton::Left)
        MouseDown(local);
}

namespace {
// The control whose release under way is a click, until its click is raised. Kept outside the
// control: a click handler may free it.
TControl* clickingRelease = nullptr;
} // namespace

void TControl::MouseUp(QPointF local) {
    (void)local;
    // The click is raised only when MouseRelease marked this control, which happens only on a
    // release over it.
    SetIsPressed(false);
    ClickOnRelease();
}

void TControl::MouseRelease(QPointF local, bool overControl) {
    // Saves the outer mark and restores it on leaving, so a release handled inside another
    // release's handler leaves the outer mark in place.
    struct Restore {
        TControl* outer = clickingRelease;
        ~Restore() { clickingRelease = outer; } // also when a handler throws
    } restore;
    // A release away from the control marks nothing, so MouseUp releases the press without
    // clicking.
    clickingRelease = overControl ? this : nullptr;
    MouseUp(local);
}

void TControl::ClickOnRelease() {
    if (clickingRelease != this)
        return;
    // Cleared before Click, so a second ClickOnRelease during the same release raises nothing.
    clickingRelease = nullptr;
    Click();
}

void TControl::Click() {
    OnClick(*this);
}

// Hit-tests in local coordinates, trying the front child (last in the list) first. Children with a
// native widget are skipped, as are children whose transform cannot be inverted, such as one
// scaled to 0.
TControl* TControl::ControlAt(QPointF local) {
    if (!visible_)
        return nullptr;
    const auto& kids = Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        TControl* c = (*it)->As<TControl>();
        if (!c || !c->Visible() || c->NativeWidget())
            continue;
        bool invertible = false;
        const QPointF p = c->LocalTransform().inverted(&invertible).map(local);
        if (!invertible)
            continue;
        if (TControl* hit = c->ControlAt(p))
            return hit;
    }
    // Half-open bounds: a point exactly at the width is outside. A child can be hit even outside
    // this control's bounds, and with HitTest off the point falls through to whatever lies behind.
    const bool inside = local.x() >= 0 && local.y() >= 0 && local.x() < width_ && local.y() < height_;
    return inside && hitTest_ ? this : nullptr;
}

void TControl::Resized() {
    // Lays out its own children first. The parent then realigns only for aligned controls other
    // than Client and Contents, whose size the parent sets.
    Realign();
    if (TControl* p = ParentControl())
        if (align_ != TAlignLayout::None && align_ != TAlignLayout::Client &&
            align_ != TAlignLayout::Contents)
            p->Realign();
    UpdateNativeGeometry();
    OnResize(*this);
    Repaint();
}

// Moves the native widgets of this control and every descendant, since all their absolute
// positions change.
void TControl::Moved() {
    UpdateNativeGeometry();
    for (TBaseObject* o : Children())
        if (TControl* c = o->As<TControl>())
            c->Moved(); // native descendants follow
}

void TControl::PositionChanged() {
    // Only this control is marked: what lies in it looks the same, so its cached effect images hold.
    Repaint();
    Moved();
}

// Padding and margins change both this control's layout of its children and its own place among
// its siblings.
void TControl::PaddingChanged() {
    Realign();
    if (TControl* p = ParentControl())
        p->Realign();
}

void TControl::TransformChanged() {
    UpdateNativeGeometry();
    Repaint();
}

// Clamps into low to QWIDGETSIZE_MAX. NaN fails the first comparison and gives low.
double WithinWidgetLimits(double v, double low) {
    constexpr double high = QWIDGETSIZE_MAX;
    return v > low ? (v < high ? v : high) : low;
}

// Gives an empty size when the clamped picture would pass the image allocation limit; fractions
// truncate, so 10.7 becomes 10.
QSize PictureSize(double width, double height) {
    const double w = WithinWidgetLimits(width, 0), h = WithinWidgetLimits(height, 0);
    if (PastImageAllocationLimit(w, h))
        return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

namespace {

// Rounds to the nearest whole number after clamping, so 2.5 gives 3.
int WidgetPixels(double v, double low) {
    return static_cast<int>(std::lround(WithinWidgetLimits(v, low)));
}

} // namespace

void TControl::UpdateNativeGeometry() {
    QWidget* w = FocusWidget();
    if (!w)
        return;
    // The widget sits at the control's mapped origin with the unscaled size; rotation and scale do
    // not reach it.
    const QPointF origin = AbsoluteTransform().map(QPointF(0, 0));
    constexpr double farLeft = -QWIDGETSIZE_MAX;
    w->setGeometry(WidgetPixels(origin.x(), farLeft), WidgetPixels(origin.y(), farLeft), WidgetPixels(width_, 0),
                   WidgetPixels(height_, 0));
    // Shown only when every control up to the top is visible and there is a host widget.
    w->setVisible(IsVisibleInTree() && HostWidget() != nullptr);
}

void TControl::HostChanged() {
    // Reparents the focus widget to the new host surface when that differs, then places it.
    if (QWidget* w = FocusWidget()) {
        QWidget* host = HostWidget();
        if (w->parentWidget() != host)
            w->setParent(host);
        UpdateNativeGeometry();
    }
    // A native control hosts its own painted children; others pass the change down.
    for (TBaseObject* o : Children())
        if (TControl* c = o->As<TControl>())
            c->NotifyHostChanged();
}

void TControl::NotifyHostChanged() {
    HostChanged();
}

void TControl::ParentChanged() {
    HostChanged();
    // Only aligned children move their siblings; a window gaining many free-standing controls
    // would otherwise lay itself out again for each.
    if (TControl* p = ParentControl(); p && Align() != TAlignLayout::None)
        p->Realign();
    Repaint();
}

void TControl::ChildAdded(TBaseObject* child) {
    PaintedTreeChanged();
    // Every child changes what is painted, but only an aligned child changes the layout.
    if (const TControl* c = child->As<TControl>(); c && c->Align() != TAlignLayout::None)
        Realign();
    Repaint();
}

void TControl::ChildRemoved(TBaseObject* child) {
    (void)child;
    PaintedTreeChanged();
    // During destruction, the layout is not redone for each removed child.
    if (!IsDestroying())
        Realign();
    Repaint();
}

void TControl::Loaded() {
    // The single layout after a description is read, which Realign refuses to do while loading.
    Realign();
}

} // namespace vorlan
