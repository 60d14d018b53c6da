// The framework's painted speed button: its default style, a click on release over it, StaysPressed
// toggling, and what disabling does to a press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "platform/controls/SpeedButton.h"
#include "platform/controls/Text.h"
#include "tests/platform/controls/PaintTestWindow.h"

namespace vorlan {
namespace {

using testing::TTestWindow;

// Each test gets a new 100 by 50 window holding a 60 by 24 button at (10, 10), so the button
// covers x 10 to 70 and y 10 to 34.
class SpeedButtonTest : public ::testing::Test {
protected:
    SpeedButtonTest() {
        button = w.Add<TSpeedButton>(10, 10, 60, 24);
        // The handler only counts, so a test can read how many clicks a sequence of events
        // produced; tests that run several cases reset the count themselves.
        button->OnClick.handler = [this](TBaseObject&) { ++clicks; };
    }

    // Sends the event straight to the surface, with the same point as local and window position.
    // On release no button is still held, as Qt reports it, while a press or move reports the left
    // button held.
    void Mouse(QEvent::Type type, QPointF at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, at, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&w.Surface(), &e);
    }

    // The window owns the button as a child and deletes it in its own destructor, so the fixture
    // never deletes the button.
    TTestWindow w{100, 50};
    TSpeedButton* button = nullptr;
    int clicks = 0;
};

// The image is grabbed before the text changes, so the pixel checks see the button as first
// styled.
TEST_F(SpeedButtonTest, TheDefaultStyleShowsTheTextOnAFramedBackground) {
    button->SetText("Go");
    const QImage image = w.Grab();
    ASSERT_NE(button->StyleObject(), nullptr);
    EXPECT_EQ(button->StyleObject()->GetClass().Name(), "TLayout") << "the framework's speed-button layout";
    // The same TText element is read again after the second SetText, which shows that later text
    // goes into the existing element and does not rebuild the style.
    auto* text = button->FindStyleResource("text")->As<TText>();
    EXPECT_EQ(text->Text(), "Go");
    button->SetText("Stop");
    EXPECT_EQ(text->Text(), "Stop");
    // (13, 13) lies just inside the button's top-left corner, and (5, 5) lies outside it on the
    // window's white fill.
    EXPECT_EQ(image.pixel(13, 13), 0xFFE6E6E6u) << "the background";
    EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu) << "the window around it";
    EXPECT_TRUE(button->CanFocus());
}

// The cases run one after another on the same button, so the fourth case relies on the third one
// leaving it pressed.
TEST_F(SpeedButtonTest, PressesAndClicks) {
    struct Case {
        const char* name;
        bool staysPressed;
        QPointF release;
        bool pressedAfter; // once released
        int clicks;
    };
    const Case cases[] = {
        {"released over it", false, {20, 20}, false, 1},
        {"released away from it", false, {90, 45}, false, 0},
        {"staying pressed: the first press holds", true, {20, 20}, true, 1},
        {"staying pressed: the second press lets go", true, {20, 20}, false, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        button->SetStaysPressed(c.staysPressed);
        // With StaysPressed a press toggles the state, so the expected state is the opposite of
        // this one. Without it, any press presses the button.
        const bool before = button->IsPressed();
        Mouse(QEvent::MouseButtonPress, {20, 20});
        EXPECT_EQ(button->IsPressed(), c.staysPressed ? !before : true) << c.name;
        // (90, 45) lies outside the button's bounds, so that release gives no click.
        Mouse(QEvent::MouseButtonRelease, c.release);
        EXPECT_EQ(button->IsPressed(), c.pressedAfter) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(SpeedButtonTest, IsPressedIsWrittenOnlyWhileStaysPressedIsOn) {
    // The path write reports success, yet it changes nothing while StaysPressed is off.
    EXPECT_TRUE(button->SetPropertyPath("IsPressed", Value::Bool(true)));
    EXPECT_FALSE(button->IsPressed());
    button->SetStaysPressed(true);
    button->SetPressed(true);
    EXPECT_TRUE(button->IsPressed());
    button->SetStaysPressed(false);
    EXPECT_FALSE(button->IsPressed()) << "a button that no longer stays pressed lets go";
}

// The panel covers the whole window, so the press at (20, 20) still lands on the button once the
// button is moved inside it.
TEST_F(SpeedButtonTest, DisablingItOrAParentLetsGoOfAPress) {
    auto* panel = w.Add<TLayout>(0, 0, 100, 50);
    button->SetParent(panel);
    Mouse(QEvent::MouseButtonPress, {20, 20});
    ASSERT_TRUE(button->IsPressed());
    panel->SetEnabled(false);
    EXPECT_FALSE(button->IsPressed());
    Mouse(QEvent::MouseButtonRelease, {20, 20});
    EXPECT_EQ(clicks, 0) << "the release no longer finds an enabled button";
    Mouse(QEvent::MouseButtonPress, {20, 20});
    EXPECT_FALSE(button->IsPressed()) << "a disabled button takes no press";
}


// Keyboard focus needs a window that is really shown and active, so the test waits until the
// surface is exposed.
TEST_F(SpeedButtonTest, TabReachesItAndSpaceOrEnterClicksIt) {
    w.Surface().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Surface()));
    QApplication::setActiveWindow(&w.Surface());
    // The focus target is a native child widget of the surface, placed over the button's bounds,
    // because the painted button is not a widget itself.
    QWidget* focus = button->FocusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->parentWidget(), &w.Surface());
    EXPECT_EQ(focus->geometry(), QRect(10, 10, 60, 24)) << "it stands where the button is";
    focus->setFocus();
    EXPECT_TRUE(button->IsFocused());
    const QImage framed = w.Grab();
    // Row 11 lies one pixel inside the button's top edge. Of the 56 pixels from x 12 to 67, a
    // dotted frame darkens some but not all; a solid line would darken nearly every one.
    int dark = 0;
    for (int x = 12; x < 68; ++x)
        dark += qGray(framed.pixel(x, 11)) < 150 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the dotted focus frame along the top";
    EXPECT_LT(dark, 50) << "dotted, not solid";
    // Each of the three keys gives one click, and none of them leaves a button without
    // StaysPressed pressed.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(focus, key);
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(button->IsPressed());

    button->SetStaysPressed(true);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(button->IsPressed()) << "toggled, as a click with the mouse toggles it";

    // Disabling the button disables its focus widget, and hiding the button hides that widget and
    // takes the focus away.
    button->SetEnabled(false);
    EXPECT_FALSE(focus->isEnabled()) << "a disabled button takes no focus";
    button->SetEnabled(true);
    button->SetVisible(false);
    EXPECT_FALSE(focus->isVisible());
    EXPECT_FALSE(button->IsFocused());
}

} // namespace
} // namespace vorlan
