// The surface: cached effect images, and the mouse turned into states and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <limits>

#include "platform/controls/Effect.h"
#include "platform/controls/Label.h"
#include "tests/platform/controls/PaintTestWindow.h"

namespace vorlan {
namespace {

using testing::TTestWindow;

// Paints a green frame in the outset around its parent, and counts its renderings.
class TFrameEffect : public TEffect {
public:
    using TEffect::TEffect;
    // Grows the effect's image by 2 pixels on every side of its control.
    TRectF Outset() const override { return {2, 2, 2, 2}; }
    // DestinationOver paints green only beneath what is already there, so the transparent outset
    // turns green and the red square is left as it is. The count is mutable because Apply is
    // const.
    QImage Apply(const QImage& source, qreal scale) const override {
        ++applied;
        QImage result = source;
        QPainter p(&result);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.fillRect(result.rect(), QColor(0, 255, 0));
        (void)scale;
        return result;
    }
    // Marks the effect as changed, without changing its control, so that its image must be
    // rendered again.
    void Touch() { Changed(); }
    mutable int applied = 0;
};

struct Tile {
    TRectangle* square;
    TFrameEffect* effect;
};

// Adds a 10 by 10 red square without a stroke at (x, 5), with a frame effect as its child. With x
// = 5 the square covers pixels 5 to 14 and the green frame covers 3 to 4 and 15 to 16.
Tile AddTile(TTestWindow& w, float x, TBaseObject* parent = nullptr) {
    auto* square = w.Add<TRectangle>(x, 5, 10, 10, parent);
    square->Fill()->SetColor(0xFFFF0000);
    square->Stroke()->SetKind(TBrushKind::None);
    auto* effect = new TFrameEffect(nullptr);
    effect->SetParent(square);
    return {square, effect};
}

// Pixel 4 lies in the 2-pixel outset left of the square at 5, and pixel 2 lies beyond it on the
// window's white.
TEST(SurfaceEffects, DrawTheEffectsImageOverTheGrownArea) {
    TTestWindow w(40, 20);
    AddTile(w, 5);
    const QImage img = w.Grab();
    EXPECT_EQ(img.pixel(10, 10), 0xFFFF0000u) << "the control itself";
    EXPECT_EQ(img.pixel(4, 10), 0xFF00FF00u) << "the outset";
    EXPECT_EQ(img.pixel(2, 10), 0xFFFFFFFFu) << "beyond the outset";
}

TEST(SurfaceEffects, RenderAgainOnlyWhenTheirControlOrTheEffectChanged) {
    TTestWindow w(100, 20);
    auto* row = w.Add<TLayout>(0, 0, 100, 20);
    Tile a = AddTile(w, 5, row), b = AddTile(w, 30, row);
    auto counts = [&] { return std::pair(a.effect->applied, b.effect->applied); };

    w.Grab();
    EXPECT_EQ(counts(), std::pair(1, 1));
    w.Grab();
    EXPECT_EQ(counts(), std::pair(1, 1)) << "a repaint of the window reuses both images";
    a.square->Fill()->SetColor(0xFF0000FF);
    w.Grab();
    EXPECT_EQ(counts(), std::pair(2, 1)) << "only the changed tile";
    // Only b's square gets the child, so only b's effect renders again.
    auto* child = w.Add<TRectangle>(1, 1, 2, 2, b.square);
    w.Grab();
    EXPECT_EQ(counts(), std::pair(2, 2)) << "a new child changes its parent's image";
    child->SetOpacity(0.5f);
    w.Grab();
    EXPECT_EQ(counts(), std::pair(2, 3)) << "so does a change below the control";
    b.effect->Touch();
    w.Grab();
    EXPECT_EQ(counts(), std::pair(2, 4)) << "and a change of the effect";
    // The row's opacity changes what both squares look like, so both images are rendered again.
    row->SetOpacity(0.5f);
    w.Grab();
    EXPECT_EQ(counts(), std::pair(3, 5)) << "an opacity above them is in both images";
    // A change of position alone leaves the images as they are and only moves them when drawn,
    // even over two paints.
    row->Position()->SetX(3);
    w.Grab();
    w.Grab();
    EXPECT_EQ(counts(), std::pair(3, 5)) << "moving the row moves the images as they are";
    // A disabled effect is skipped, so its count stays the same.
    b.effect->SetEnabled(false);
    w.Grab();
    EXPECT_EQ(counts(), std::pair(3, 5)) << "a disabled effect is not applied";
}

// 3 rounds of 28 tiles put 84 tiles at x = 25 to 700, all at y = 5, so each round lies over the
// one before. Changing one tile adds one rendering: 84 + 1 = 85.
TEST(SurfaceEffects, EightyFourTilesRepaintFromTheirImages) {
    TTestWindow w(752, 160);
    std::vector<Tile> tiles;
    for (int row = 0; row < 3; ++row)
        for (int i = 1; i <= 28; ++i)
            tiles.push_back(AddTile(w, 25.0f * i));
    w.Grab();
    tiles[40].square->Fill()->SetColor(0xFF9EF076);
    for (int frame = 0; frame < 20; ++frame)
        w.Grab();
    int applied = 0;
    for (const Tile& t : tiles)
        applied += t.effect->applied;
    EXPECT_EQ(applied, 85) << "each tile once, the changed one twice";
    EXPECT_EQ(DistinctEffectImageCount(), 2u) << "83 identical images kept once, and the changed one";
    // Back to red, tile 40 renders the same image as the others, and the unshared image is no
    // longer kept.
    tiles[40].square->Fill()->SetColor(0xFFFF0000);
    w.Grab();
    EXPECT_EQ(DistinctEffectImageCount(), 1u) << "alike again: the other image is let go";
    const QImage img = w.Grab();
    // The tile with i = 17 starts at x 425, so 430 lies on its square and 424 in its left outset.
    EXPECT_EQ(img.pixel(25 * 17 + 5, 10), 0xFFFF0000u) << "every tile still drawn from the shared image";
    EXPECT_EQ(img.pixel(25 * 17 - 1, 10), 0xFF00FF00u) << "and its outset";
}

// The pixels a repaint asks for: the area grown by two pixels, never past the widget by more than a
// few, so that an area of any size (or none) gives a valid integer rectangle.
TEST(SurfaceEffects, RepaintAreasStayWithinTheWidget) {
    const QRect widget(0, 0, 100, 50);
    const double nan = std::numeric_limits<double>::quiet_NaN(), huge = 1e30;
    struct Case {
        QRectF area;
        QRect pixels;
    };
    // (10, 10, 20, 5) grown by 2 gives (8, 8, 24, 9). The half-pixel area covers pixels 10 to 11,
    // so it grows to 8 to 13, a width of 6. Huge or NaN edges are clamped to at most 6 pixels past
    // the 100 by 50 widget.
    const Case cases[] = {
        {{10, 10, 20, 5}, {8, 8, 24, 9}},
        {{10.5, 10.5, 1, 1}, {8, 8, 6, 6}},
        {{-huge, -huge, 2 * huge, 2 * huge}, {-6, -6, 112, 62}},
        {{0, 0, 3e9, 10}, {-2, -2, 108, 14}},
        {{nan, 0, 10, 10}, {-6, -2, 4, 14}}, // a sliver at the edge, nothing undefined
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelArea(c.area, widget), c.pixels) << c.area.x() << ", " << c.area.width();
    TTestWindow w(40, 20);
    // The surface is shown because the Repaint call below only asks a shown surface for a repaint
    // area.
    w.Surface().show(); // a hidden surface asks for no repaint area at all
    // A rectangle 1e12 units wide still gives a valid, clamped repaint area.
    auto* wide = w.Add<TRectangle>(0, 0, 1e12f, 10);
    wide->Fill()->SetColor(0xFFFF0000);
    wide->Repaint();
    EXPECT_EQ(w.Grab().pixel(30, 5), 0xFFFF0000u) << "drawn across the window";

    // With an effect it would need an image gigabytes large (and 1e30 units overflowed the integer
    // size): it is left out, and what lies beside it is still drawn.
    TTestWindow framed(40, 30);
    // The two huge tiles at (0, 5) would need effect images too large to build, so neither is
    // drawn and pixel (30, 8) stays white.
    for (const float width : {1e12f, 1e30f})
        AddTile(framed, 0).square->SetWidth(width);
    // This tile is moved down to y 17 to 27, away from the huge ones, to show it is still drawn
    // with its frame.
    AddTile(framed, 5).square->Position()->SetY(17);
    const QImage img = framed.Grab();
    EXPECT_EQ(img.pixel(30, 8), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(10, 22), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(4, 22), 0xFF00FF00u);
}

// The button is reported as held only on a press, and a move names no button. The window position
// comes from mapToGlobal.
void Send(QWidget& widget, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

struct Clickable {
    TRectangle* control;
    int clicks = 0;
};

// Two 50 by 50 rectangles split the 100 by 50 window into a left and a right half, and each counts
// its own clicks.
class SurfaceMouse : public ::testing::Test {
protected:
    SurfaceMouse() {
        left.control = w.Add<TRectangle>(0, 0, 50, 50);
        right.control = w.Add<TRectangle>(50, 0, 50, 50);
        // Each handler captures the pointer to its own Clickable, so its clicks go to the right
        // counter.
        for (Clickable* c : {&left, &right})
            c->control->OnClick.handler = [c](TBaseObject&) { ++c->clicks; };
    }
    QWidget& Surface() { return w.Surface(); }

    TTestWindow w{100, 50};
    Clickable left, right;
};

TEST_F(SurfaceMouse, HoverFollowsTheMouse) {
    Send(Surface(), QEvent::MouseMove, {10, 10});
    EXPECT_TRUE(left.control->IsMouseOver());
    Send(Surface(), QEvent::MouseMove, {60, 10});
    EXPECT_FALSE(left.control->IsMouseOver());
    EXPECT_TRUE(right.control->IsMouseOver());
    // A Leave event clears hover even without a move off the control.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Surface(), &leave);
    EXPECT_FALSE(right.control->IsMouseOver());
}

TEST_F(SurfaceMouse, ReleaseOverThePressedControlClicksIt) {
    struct Case {
        const char* name;
        QPointF press, release;
        int leftClicks, rightClicks;
    };
    // A click needs the press and the release on the same control. Pressing one half and releasing
    // over the other clicks neither.
    const Case cases[] = {{"press and release on it", {10, 10}, {20, 20}, 1, 0},
                          {"released over another", {10, 10}, {60, 10}, 0, 0},
                          {"pressed elsewhere, released on it", {60, 10}, {10, 10}, 0, 0}};
    for (const Case& c : cases) {
        left.clicks = right.clicks = 0;
        Send(Surface(), QEvent::MouseButtonPress, c.press);
        // The pressed half is known from the press position: x below 50 is the left one.
        TControl* pressed = c.press.x() < 50 ? left.control : right.control;
        EXPECT_TRUE(pressed->IsPressed()) << c.name;
        Send(Surface(), QEvent::MouseMove, c.release);
        EXPECT_TRUE(pressed->IsPressed()) << c.name << ": the press holds until release";
        Send(Surface(), QEvent::MouseButtonRelease, c.release);
        EXPECT_FALSE(pressed->IsPressed()) << c.name;
        EXPECT_EQ(left.clicks, c.leftClicks) << c.name;
        EXPECT_EQ(right.clicks, c.rightClicks) << c.name;
    }
}

TEST_F(SurfaceMouse, AControlThatIsNotHitTestableLetsTheMouseThrough) {
    // The icon lies on top of the left control, but it is not hit-testable, so the mouse passes
    // through it to the left control.
    auto* icon = w.Add<TRectangle>(5, 5, 20, 20, left.control);
    icon->SetHitTest(false);
    Send(Surface(), QEvent::MouseButtonPress, {10, 10});
    Send(Surface(), QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(left.clicks, 1);
    EXPECT_FALSE(icon->IsMouseOver());
    EXPECT_TRUE(left.control->IsMouseOver());
}

TEST_F(SurfaceMouse, TheMouseOverAStylesElementIsOverTheStyledControl) {
    auto* book = new TStyleBook(&w);
    ASSERT_TRUE(book->LoadFromText("object _1: TLayout\n object TLayout\n  StyleName = 'Tile'\n"
                                   "  object TRectangle\n   Align = alClient\n  end\n end\nend"));
    auto* tile = w.Add<TLabel>(0, 0, 50, 50, left.control);
    // A label is not hit-testable here unless set, so this is turned on. The style's TRectangle,
    // which covers the label, must then resolve to the label itself.
    tile->SetHitTest(true);
    tile->SetStyleLookup("Tile");
    EXPECT_EQ(w.Surface().ControlAt({10, 10}), tile);
}

// Notes its own end.
class TDestructionProbe : public TRectangle {
public:
    using TRectangle::TRectangle;
    // The destructor writes through the pointer, so the pointer must be set before the object is
    // freed.
    ~TDestructionProbe() override { *destroyed = true; }
    bool* destroyed = nullptr;
};

TEST_F(SurfaceMouse, AHandlerMayFreeTheControlItClicked) {
    bool destroyed = false;
    int clicks = 0;
    // Added after the left control, it lies over it at (0, 0), so the mouse reaches it first.
    auto* doomed = w.Add<TDestructionProbe>(0, 0, 50, 50); // over the left control
    doomed->destroyed = &destroyed;
    // The handler frees the control it was called for, so the surface must not use that control
    // after the click.
    doomed->OnClick.handler = [&](TBaseObject& sender) {
        ++clicks;
        delete &sender;
    };
    Send(Surface(), QEvent::MouseMove, {10, 10});
    Send(Surface(), QEvent::MouseButtonPress, {10, 10});
    Send(Surface(), QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(w.Surface().ControlAt({10, 10}), left.control) << "gone from the window";
    EXPECT_EQ(left.clicks, 0);
    // The surface had this control as hovered and pressed, so moving on after the delete shows
    // those references were cleared.
    Send(Surface(), QEvent::MouseMove, {60, 10}); // would touch the freed control if still hovered
    EXPECT_TRUE(right.control->IsMouseOver());
}

// Records the presses it is given.
class TPressProbe : public TRectangle {
public:
    using TRectangle::TRectangle;
    // Records each press, then calls the base class so that the usual press handling still runs.
    void MouseButtonDown(TMouseButton button, QPointF local) override {
        presses.emplace_back(button, local);
        TRectangle::MouseButtonDown(button, local);
    }
    std::vector<std::pair<TMouseButton, QPointF>> presses;
};

TEST_F(SurfaceMouse, EveryButtonPressesButOnlyTheLeftOneHoldsAndClicks) {
    // The probe lies at (10, 10) inside the left control, so a press at (15, 12) arrives at local
    // (5, 2).
    auto* probe = w.Add<TPressProbe>(10, 10, 20, 20, left.control);
    const std::pair<Qt::MouseButton, TMouseButton> buttons[] = {{Qt::LeftButton, TMouseButton::Left},
                                                                {Qt::RightButton, TMouseButton::Right},
                                                                {Qt::MiddleButton, TMouseButton::Middle}};
    for (const auto& [qt, ours] : buttons) {
        probe->presses.clear();
        left.clicks = 0;
        Send(Surface(), QEvent::MouseButtonPress, {15, 12}, qt);
        ASSERT_EQ(probe->presses.size(), 1u) << static_cast<int>(ours);
        EXPECT_EQ(probe->presses[0].first, ours);
        EXPECT_EQ(probe->presses[0].second, QPointF(5, 2)) << "in the control's own coordinates";
        // Only the left button leaves the control pressed, while the right and middle buttons
        // still reach MouseButtonDown.
        EXPECT_EQ(probe->IsPressed(), ours == TMouseButton::Left);
        Send(Surface(), QEvent::MouseButtonRelease, {15, 12}, qt);
        EXPECT_FALSE(probe->IsPressed());
    }
}

TEST_F(SurfaceMouse, TheCursorIsThatOfTheControlUnderTheMouseOrItsParent) {
    auto* inner = w.Add<TRectangle>(10, 10, 20, 20, left.control);
    left.control->SetCursor(TCursor::HandPoint);
    Send(Surface(), QEvent::MouseMove, {15, 15});
    // The inner rectangle sets no cursor, so the cursor set on its parent shows.
    EXPECT_EQ(Surface().cursor().shape(), Qt::PointingHandCursor) << "the parent's, over a default child";
    inner->SetCursor(TCursor::IBeam);
    Send(Surface(), QEvent::MouseMove, {16, 15});
    EXPECT_EQ(Surface().cursor().shape(), Qt::IBeamCursor);
    Send(Surface(), QEvent::MouseMove, {60, 15});
    EXPECT_EQ(Surface().cursor().shape(), Qt::ArrowCursor) << "none set: the default";
    // The identifier crDefault, set through a property path, maps to TCursor::Default.
    EXPECT_TRUE(left.control->SetPropertyPath("Cursor", Value::Ident("crDefault")));
    EXPECT_EQ(left.control->Cursor(), TCursor::Default);
}

TEST_F(SurfaceMouse, DisabledControlsTakeNoInput) {
    // A disabled control gets neither hover nor a click from the press and release over it.
    left.control->SetEnabled(false);
    Send(Surface(), QEvent::MouseButtonPress, {10, 10});
    Send(Surface(), QEvent::MouseButtonRelease, {10, 10});
    EXPECT_FALSE(left.control->IsMouseOver());
    EXPECT_EQ(left.clicks, 0);
}

} // namespace
} // namespace vorlan

namespace vorlan {
namespace {

// The host layout is painted as an overlay over a native button. Clicks that find no hit-testable
// control, both on the icon and beside it, reach the button under it.
TEST(SurfaceOverlay, ClicksOnANonHitTestableIconReachTheNativeButton) {
    RegisterPaintClasses();
    QPushButton button;
    button.resize(89, 30);
    TLayout host;
    host.SetSize(89, 30);
    auto* icon = new TRectangle(nullptr);
    icon->SetBounds(7, 2, 26, 26);
    icon->SetHitTest(false);
    icon->SetParent(&host);
    PaintSurface* overlay = PaintSurface::CreateOverlay(host, &button);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // Both clicks go to the overlay widget and are passed on to the button, so each one counts as
    // one click.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(15, 15)); // on the icon
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(60, 15)); // beside it
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace vorlan
