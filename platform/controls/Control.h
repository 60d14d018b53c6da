#pragma once
// Visual objects: position, size, alignment, opacity, rotation and scale, visibility, hit-testing,
// and the mouse and focus states that style triggers watch.
//
// Most controls are painted: a host widget (the window's surface, or the overlay of a native widget)
// paints them in tree order through a TCanvas. A control backed by a real Qt widget returns it from
// NativeWidget(); its painted children are then hosted by that widget.

#include <QRect>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <string>
#include <string_view>

#include "platform/objects/BaseObject.h"
#include "platform/paint/Position.h"

class QWidget;

namespace vorlan {

class TCanvas;
class TControl;
struct TAccessibleInfo;

enum class TAccessibleRole { Automatic, Label, PushButton, Ignored };

// A window, or a native control, that paints the painted controls placed inside it.
class IControlHost {
public:
    virtual ~IControlHost() = default;
    virtual QWidget* HostSurface() const = 0;
};

// A window that keeps the keyboard focus order of the controls in it.
class ITabOrderOwner {
public:
    virtual ~ITabOrderOwner() = default;
    virtual void UpdateTabOrder() = 0;
};

enum class TAlignLayout {
    None,
    Top,
    Left,
    Right,
    Bottom,
    MostTop,
    MostBottom,
    MostLeft,
    MostRight,
    Client,
    Contents,
    Center,
    VertCenter,
    HorzCenter,
    Horizontal,
    Vertical,
    Scale,
    Fit,
    FitLeft,
    FitRight
};

enum class TMouseButton { Left, Right, Middle };

// The mouse cursor over a control, with the values descriptions give them.
enum class TCursor : int { Default = 0, Arrow = -2, IBeam = -4, HandPoint = -21 };

// The pixels an area in a host's units covers, a pixel more on each side for antialiased edges, cut
// to `limit` (grown the same way) first: a control millions of units wide would otherwise overflow the
// integer rectangle.
QRect PixelArea(const QRectF& area, const QRect& limit);
// A widget's place or size as Qt can hold it: from low (which NaN also gives) up to its widget size
// limit, beyond which the integer rectangles it builds overflow.
double WithinWidgetLimits(double v, double low);
// An image of width x height whole pixels as Qt can hold it, or an empty size past Qt's image
// allocation limit (256 MB unless set otherwise), where a picture would ask for gigabytes.
QSize PictureSize(double width, double height);

// The boolean states that style triggers name.
enum class ControlState { MouseOver, Pressed, Focused };
std::string_view ControlStateName(ControlState state); // "IsMouseOver", "IsPressed", "IsFocused"

class TControl : public TBaseObject {
    VORLAN_CLASS(TControl, TBaseObject)
public:
    explicit TControl(TBaseObject* owner = nullptr);
    ~TControl() override;

    // Geometry, in units relative to the parent control.
    TPosition* Position() { return &position_; }
    const TPosition* Position() const { return &position_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetWidth(float w) { SetSize(w, height_); }
    void SetHeight(float h) { SetSize(width_, h); }
    void SetSize(float w, float h);
    void SetBounds(float x, float y, float w, float h);
    TRectF LocalRect() const { return {0, 0, width_, height_}; }
    TRectF BoundsRect() const { return LocalRect(); }

    TAlignLayout Align() const { return align_; }
    void SetAlign(TAlignLayout a);
    // The space an aligned control keeps around itself inside its parent.
    TBounds* Padding() { return &padding_; }
    // The space a control keeps free inside its edges for its aligned children.
    TBounds* Margins() { return &margins_; }
    // Places the aligned children inside this control's rectangle less its margins, each child kept
    // its padding away from the others and from the edges.
    void Realign();

    float Opacity() const { return opacity_; }
    void SetOpacity(float o);
    // The product of the opacities from the window down to this control.
    float AbsoluteOpacity() const;
    float RotationAngle() const { return rotationAngle_; }
    void SetRotationAngle(float degrees);
    // Rotation acts about this point, in fractions of the size (0.5, 0.5 is the centre); scale
    // acts towards the top-left corner.
    TPosition* RotationCenter() { return &rotationCenter_; }
    TPosition* Scale() { return &scale_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // Visible here and in every parent control.
    bool IsVisibleInTree() const;
    bool HitTest() const { return hitTest_; }
    void SetHitTest(bool v) { hitTest_ = v; }
    bool Locked() const { return locked_; }
    void SetLocked(bool v) { locked_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool AbsoluteEnabled() const;
    // Runs in this control and every control below it when Enabled changes here or above.
    virtual void RecalcEnabled() {}
    bool ClipChildren() const { return clipChildren_; }
    void SetClipChildren(bool v);
    int TabOrder() const { return tabOrder_; }
    // Outside loading, a new order takes effect in the window at once.
    void SetTabOrder(int order);
    bool CanFocus() const { return canFocus_; }
    void SetCanFocus(bool v) { canFocus_ = v; }
    // Shown while the mouse is over the control; Default takes the parent's.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c) { cursor_ = c; }

    // The nearest parent that is a control, or nullptr at the window.
    TControl* ParentControl() const;
    // Parent-relative transform: translation to Position, scale towards it, then rotation about
    // RotationCenter.
    QTransform LocalTransform() const;
    // From this control's coordinates to its host surface's coordinates (the window's client area,
    // or a native ancestor's widget).
    QTransform AbsoluteTransform() const;
    // The nearest ancestor that hosts painted controls.
    IControlHost* Host() const;

    // Painting reads state and draws; it never changes state. Coordinates are local.
    virtual void Paint(TCanvas& canvas);
    // Drawn after the children (for controls that frame their content).
    virtual void AfterPaint(TCanvas& canvas);
    // Asks the host to draw this control again; also invalidates cached effect images above it.
    // Only the part of the surface that the control's topmost ancestor below the host covers is
    // drawn again, where it lies now and where it was last painted.
    void Repaint();
    // That ancestor (this control when it stands right under its host); the unit the surface
    // repaints and leaves out by.
    const TControl* TopControl() const;
    // The host-surface area this control's subtree covers now, with the spread of every effect in it.
    QRectF SubtreeArea() const;
    // Where the surface last painted this subtree; kept by the surface for the next Repaint.
    void SetPaintedArea(const QRectF& area) const { paintedArea_ = area; }
    // Set by Repaint and cleared by the painter once a cached effect image is current again.
    bool EffectDirty() const { return effectDirty_; }
    void ClearEffectDirty() { effectDirty_ = false; }

    // The real Qt widget behind this control, if it has one.
    virtual QWidget* NativeWidget() const { return nullptr; }
    // The widget that takes the keyboard focus for this control: the native widget, or for a
    // painted control that takes the keyboard an unpainted stand-in laid over it.
    virtual QWidget* FocusWidget() const { return NativeWidget(); }
    // The widget that paints this control: the window's surface, or a native ancestor's overlay.
    QWidget* HostWidget() const;
    // Places the native or focus widget, if any, where the tree says, and shows it when the tree does.
    void UpdateNativeGeometry();
    // Called when the host surface above this control may have changed; re-parents a native widget.
    virtual void HostChanged();

    // Trigger states.
    bool IsMouseOver() const { return mouseOver_; }
    bool IsPressed() const { return pressed_; }
    bool IsFocused() const { return focused_; }
    void SetIsMouseOver(bool v) { SetState(ControlState::MouseOver, v); }
    void SetIsPressed(bool v) { SetState(ControlState::Pressed, v); }
    void SetIsFocused(bool v) { SetState(ControlState::Focused, v); }
    bool State(ControlState s) const;

    // Input, in local coordinates; the host dispatches to the topmost hit-testable control. The
    // default press holds IsPressed from the left button's press to its release; a button that
    // stays pressed toggles it instead.
    virtual void MouseDown(QPointF local);
    // A press of any button. Only the left one presses the control, is followed by MouseMove and
    // MouseUp while held, and clicks it; the default passes it to MouseDown and ignores the others.
    virtual void MouseButtonDown(TMouseButton button, QPointF local);
    virtual void MouseMove(QPointF local) { (void)local; }
    // The default lets go of the press and then, when the release is a click, clicks, so that an
    // override's own handling after the inherited one comes after the click.
    virtual void MouseUp(QPointF local);
    virtual void Click();
    // The left button's release, as the host reports it: MouseUp, which clicks when overControl
    // (the release is over the control that took the press).
    void MouseRelease(QPointF local, bool overControl);
    // The topmost visible, hit-testable control under a point given in this control's coordinates.
    TControl* ControlAt(QPointF local);

    TNotifyEvent OnClick;
    TNotifyEvent OnResize;

    // What assistive technology (a screen reader) is told of this control; see
    // ControlAccessible.h. Automatic: a push button when the control is one, a label when it
    // shows text, otherwise nothing of its own, its children standing in its place.
    TAccessibleRole AccessibleRole() const;
    void SetAccessibleRole(TAccessibleRole role);
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& name);
    std::string AccessibleDescription() const;
    void SetAccessibleDescription(const std::string& description);
    // The text read out: the one set here, else the text the control shows.
    std::string AccessibleText() const;
    void SetAccessibleText(const std::string& text);
    // The text the control shows, for assistive technology; none by default.
    virtual std::string ShownText() const { return {}; }
    // A control that is pressed to act (a painted button).
    virtual bool IsPushButton() const { return false; }
    // Tells assistive technology that what it reads of this control changed; changes that come
    // quickly are told at most a few times a second, the last one always. Costs a test of one flag
    // while nothing listens.
    void AccessibleChanged();

    // What a state change does beyond storing it: run the triggered animations (installed by the
    // animation layer at start-up so this layer does not depend on it).
    using StateHook = void (*)(TControl& control, ControlState state);
    static void SetStateChangedHook(StateHook hook);
    // What a change of Visible does beyond storing it: the animation layer rests or wakes its timer.
    using VisibilityHook = void (*)(TControl& control);
    static void SetVisibilityChangedHook(VisibilityHook hook);

protected:
    // Clicks once when the release under way (MouseRelease) is a click; an override of MouseUp
    // that leaves out the inherited one calls it where the click belongs.
    void ClickOnRelease();
    // Runs the visibility hook; a window calls it when it is shown or hidden as well.
    void NotifyVisibilityChanged();
    virtual void Resized();
    virtual void Moved();
    virtual void StateChanged(ControlState state);
    void ParentChanged() override;
    void ChildAdded(TBaseObject* child) override;
    void ChildRemoved(TBaseObject* child) override;
    void Loaded() override;

private:
    void SetState(ControlState s, bool v);
    void PositionChanged();
    void PaddingChanged();
    void TransformChanged();
    void NotifyHostChanged();

    TPosition position_;
    TPosition scale_;
    TPosition rotationCenter_;
    TBounds padding_;
    TBounds margins_;
    float width_ = 0;
    float height_ = 0;
    TAlignLayout align_ = TAlignLayout::None;
    float opacity_ = 1;
    float rotationAngle_ = 0;
    bool visible_ = true;
    bool hitTest_ = true;
    bool locked_ = false;
    bool enabled_ = true;
    bool clipChildren_ = false;
    bool canFocus_ = false;
    int tabOrder_ = -1;
    TCursor cursor_ = TCursor::Default;
    bool mouseOver_ = false;
    bool pressed_ = false;
    bool focused_ = false;
    bool effectDirty_ = true;
    bool realigning_ = false;
    mutable QRectF paintedArea_;
    // Made only for the few controls given an accessible role, name, description or text.
    std::unique_ptr<TAccessibleInfo> accessible_;
};

} // namespace vorlan
