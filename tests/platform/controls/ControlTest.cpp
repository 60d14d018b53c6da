/*
 * Checks the control tree without painting: alignment inside margins and padding, opacity and
 * transforms passed from parent to child, hit testing, and native widgets placed on the host's
 * surface. Each test builds a tree of TProbe controls through Child, which sets a control's bounds
 * and alignment before giving it its parent, so the parent's layout sees it complete. The last
 * test adds a host that lends a surface widget and a control that has a real widget of its own.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "tests/platform/controls/TestClasses.h"

namespace vorlan {
namespace {

using testing::TProbe;

TProbe* Child(TControl& parent, float x, float y, float w, float h, TAlignLayout align = TAlignLayout::None) {
    auto* c = new TProbe(nullptr);
    c->SetBounds(x, y, w, h);
    c->SetAlign(align);
    c->SetParent(&parent);
    return c;
}

TEST(Control, AlignmentKeepsChildrenInsideTheMarginsAndTheirPadding) {
    TProbe parent(nullptr);
    parent.SetSize(100, 60);
    parent.Margins()->SetRect({3, 3, 3, 3});
    TProbe* left = Child(parent, 50, 50, 20, 5, TAlignLayout::Left);
    TProbe* client = Child(parent, 0, 0, 1, 1, TAlignLayout::Client);
    TProbe* contents = Child(parent, 9, 9, 1, 1, TAlignLayout::Contents);
    TProbe* free = Child(parent, 7, 8, 9, 10);
    TProbe* badge = Child(*contents, 0, 0, 1, 1, TAlignLayout::Client);
    badge->Padding()->SetRect({3, 3, 3, 3}); // the badge part of the default badge style
    struct Expect {
        TProbe* c;
        TRectF r; // x, y, width, height
    };
    // The parent's 3-unit margins leave 3..97 by 3..57. Left takes 20 of that width at the full
    // height of 54, and client takes the rest from x 23 (97 - 23 = 74). Contents ignores the
    // margins, the free child keeps its own bounds, and the badge's padding insets it by 3 inside
    // contents' 100 x 60.
    for (const Expect& e :
         {Expect{left, {3, 3, 20, 54}}, Expect{client, {23, 3, 74, 54}}, Expect{contents, {0, 0, 100, 60}},
          Expect{free, {7, 8, 9, 10}}, Expect{badge, {3, 3, 94, 54}}}) {
        EXPECT_EQ(e.c->Position()->X(), e.r.Left);
        EXPECT_EQ(e.c->Position()->Y(), e.r.Top);
        EXPECT_EQ(e.c->Width(), e.r.Right);
        EXPECT_EQ(e.c->Height(), e.r.Bottom);
    }
    parent.SetSize(200, 60); // a resize realigns
    // Only the leftover width grows: 197 - 23 = 174, while left keeps its 20.
    EXPECT_EQ(client->Width(), 174.0f);
    EXPECT_EQ(contents->Width(), 200.0f);
}

TEST(Control, OpacityMultipliesDownTheTree) {
    TProbe root(nullptr);
    root.SetOpacity(0.5f);
    TProbe* a = Child(root, 0, 0, 1, 1);
    a->SetOpacity(0.5f);
    TProbe* b = Child(*a, 0, 0, 1, 1);
    // 0.5 x 0.5 x b's own opacity, which is 1 until it is set.
    EXPECT_FLOAT_EQ(b->AbsoluteOpacity(), 0.25f);
    b->SetOpacity(3); // kept within 0 .. 1
    EXPECT_FLOAT_EQ(b->Opacity(), 1.0f);
}

// As the About window's picture: 600 x 600 at (-85, -100), scaled by 0.8.
TEST(Control, ScaleActsTowardsTheTopLeftAndRotationAboutTheScaledCentre) {
    TProbe root(nullptr);
    TProbe* c = Child(root, -85, -100, 600, 600);
    // 600 x 0.8 = 480, so the corners run from (-85, -100) to (-85 + 480, -100 + 480), with the
    // top-left held in place.
    c->Scale()->SetPoint({0.8f, 0.8f});
    const QPointF topLeft = c->AbsoluteTransform().map(QPointF(0, 0));
    const QPointF bottomRight = c->AbsoluteTransform().map(QPointF(600, 600));
    EXPECT_NEAR(topLeft.x(), -85, 1e-3);
    EXPECT_NEAR(topLeft.y(), -100, 1e-3);
    EXPECT_NEAR(bottomRight.x(), 395, 1e-3);
    EXPECT_NEAR(bottomRight.y(), 380, 1e-3);
    // The centre stays put whatever the angle.
    for (float angle : {0.0f, 90.0f, 200.0f}) {
        c->SetRotationAngle(angle);
        // The scaled centre is the top-left plus half of 480: (155, 140).
        const QPointF centre = c->AbsoluteTransform().map(QPointF(300, 300));
        EXPECT_NEAR(centre.x(), 155, 1e-3);
        EXPECT_NEAR(centre.y(), 140, 1e-3);
    }
    c->SetRotationAngle(90); // clockwise: the top-left corner swings to the top-right
    const QPointF turned = c->AbsoluteTransform().map(QPointF(0, 0));
    // The top-left corner sits at (-240, -240) from the centre, and a quarter turn clockwise, with
    // y growing downward, takes it to (240, -240).
    EXPECT_NEAR(turned.x(), 155 + 240, 1e-3);
    EXPECT_NEAR(turned.y(), 140 - 240, 1e-3);
}

TEST(Control, HitTestingFindsTheTopmostHitTestableVisibleControl) {
    TProbe root(nullptr);
    root.SetSize(100, 100);
    TProbe* below = Child(root, 0, 0, 50, 50);
    TProbe* above = Child(root, 25, 25, 50, 50);
    TProbe* icon = Child(*above, 5, 5, 10, 10);
    icon->SetHitTest(false);
    // Above was added after below, so it wins where they overlap. The icon covers 30..40 inside
    // above, which includes (30, 30).
    EXPECT_EQ(root.ControlAt({30, 30}), above) << "the icon does not take the mouse; its parent does";
    EXPECT_EQ(root.ControlAt({10, 10}), below);
    above->SetVisible(false);
    EXPECT_EQ(root.ControlAt({30, 30}), below);
    // (99, 99) lies in no child but inside root's 100 x 100, while (100, 100) is past the right
    // and bottom edges, which count as outside.
    EXPECT_EQ(root.ControlAt({99, 99}), &root);
    EXPECT_EQ(root.ControlAt({100, 100}), nullptr);
}

// A host with a surface widget, as a window is, and a control with a real widget.
struct Host : TProbe, IControlHost {
    QWidget surface;
    using TProbe::TProbe;
    // Members such as surface are destroyed before the TProbe base, so the children are torn down
    // here while the surface that parents their widgets still exists.
    ~Host() override { DestroyChildren(); } // before the surface goes
    QWidget* HostSurface() const override { return const_cast<QWidget*>(&surface); }
};
struct Native : TProbe {
    // Owned by this control and deleted in its destructor; SetParent puts it onto the host's
    // surface.
    QWidget* widget = new QWidget;
    using TProbe::TProbe;
    ~Native() override { delete widget; }
    QWidget* NativeWidget() const override { return widget; }
};

TEST(Control, NativeWidgetsFollowTheTree) {
    Host host(nullptr);
    TProbe* panel = Child(host, 10, 20, 200, 100);
    auto* native = new Native(nullptr);
    native->SetBounds(5, 6, 30, 22);
    native->SetParent(panel);
    // The panel has no widget of its own, so the native widget sits on the host's surface at the
    // summed offsets (10 + 5, 20 + 6).
    EXPECT_EQ(native->widget->parentWidget(), &host.surface);
    EXPECT_EQ(native->widget->geometry(), QRect(15, 26, 30, 22));
    panel->Position()->SetX(40);
    EXPECT_EQ(native->widget->geometry().topLeft(), QPoint(45, 26));
    panel->SetVisible(false);
    EXPECT_TRUE(native->widget->isHidden());
    panel->SetVisible(true);
    EXPECT_FALSE(native->widget->isHidden());
}

} // namespace
} // namespace vorlan
