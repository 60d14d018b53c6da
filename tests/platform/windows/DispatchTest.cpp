/*
 * Checks how an exception that escapes a handler becomes a message and how that message is shown.
 * ErrorDialogText decides the closing punctuation, and Dispatch runs a callable, catches what it
 * throws and passes the text on to the dialog. CapturedDialogs records each text and dialog type
 * that reaches the dialog while it is in scope. The middle tests send real button clicks, timer
 * ticks and clicks on a painted control, so an error travels from Qt's input through the handler
 * into that record. The MessageDialog tests let a real QMessageBox open and inspect it from a
 * zero-delay timer that runs inside the box's modal loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/controls/PaintClasses.h"
#include "platform/objects/Dispatch.h"
#include "platform/windows/Button.h"
#include "platform/windows/Timer.h"
#include "tests/platform/windows/WindowTestForms.h"

namespace vorlan::testing {
namespace {

// The cases fix the rule at the period, by character code. A last character below '.' leaves the
// text as it is, and so does '.' itself. Anything above gets a period, so '/' (one above) gains
// one and '-' (one below) does not. The empty message stays empty rather than becoming a lone
// period.
TEST(ErrorDialogText, AppendsAPeriodAfterCharactersAbovePeriod) {
    struct Case {
        const char* message;
        const char* shown;
    };
    for (const Case& c : {
             Case{"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
             Case{"Done.", "Done."},    // the period itself
             Case{"Stop!", "Stop!"},    // '!' lies below '.'
             Case{"A-", "A-"},          // '-' lies just below '.'
             Case{"Path /", "Path /."}, // '/' lies just above '.'
             Case{"Value 12", "Value 12."},
             Case{"Größe", "Größe."}, // a non-ASCII last character
             Case{"", ""},
         })
        EXPECT_EQ(ErrorDialogText(c.message), c.shown) << c.message;
}

// Three calls in a row. The first two throw, one a std::exception with its what() text and one an
// int with no text. The third must still run, which shows that Dispatch reports the exception and
// does not let it escape. The int has no text and becomes "Unknown error."; both are shown as
// Plain dialogs.
TEST(Dispatch, AnEscapingExceptionIsShownAndTheLoopGoesOn) {
    CapturedDialogs dialogs;
    Dispatch([] { throw std::runtime_error("Invalid value"); });
    Dispatch([] { throw 42; });
    bool ran = false;
    Dispatch([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialogs.texts, (std::vector<std::string>{"Invalid value.", "Unknown error."}));
    EXPECT_EQ(dialogs.types, (std::vector<TMsgDlgType>{TMsgDlgType::Plain, TMsgDlgType::Plain}));
}

// The same path from real input: the Failing button's handler throws, and the Ok button then
// proves that the next click still arrives. The timer half checks that a throwing OnTimer handler
// does not stop the timer.
TEST(Dispatch, HandlerAndTimerErrorsReachTheDialog) {
    RegisterAllWindowClasses();
    CapturedDialogs dialogs;
    TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  object Failing: TButton
    Width = 80
    Height = 30
    OnClick = FailingClick
  end
  object Ok: TButton
    Position.Y = 40
    Width = 80
    Height = 30
    OnClick = ButtonClick
  end
end
)");
    QTest::mouseClick(form->FindComponent("Failing")->As<TButton>()->PushButton(), Qt::LeftButton);
    QTest::mouseClick(form->FindComponent("Ok")->As<TButton>()->PushButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, std::vector<std::string>{"Invalid value."});
    EXPECT_EQ(form->log.back(), "click Ok") << "the next click is handled as usual";

    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer.handler = [&](TBaseObject&) {
        ++ticks;
        throw std::runtime_error("tick failed");
    };
    // This spins the event loop until two ticks have arrived, or for at most 5 s. A second tick
    // can only come if the first error left the timer running.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 5000); // the timer keeps ticking after an error
    // Index 1 because the button's error already sits at index 0. If the tick's dialog never
    // arrived, at() throws and the test fails.
    EXPECT_EQ(dialogs.texts.at(1), "tick failed.");
    Application().DestroyForms();
}

// The click goes to the form's host surface at (20, 20), which lies inside the 40 x 40 rectangle
// at the origin. The surface must find the rectangle under the point and run its OnClick. Clicking
// twice checks that the surface keeps dispatching after the first error.
TEST(Dispatch, APaintedControlsClickErrorReachesTheDialog) {
    RegisterAllWindowClasses();
    RegisterPaintClasses();
    CapturedDialogs dialogs;
    TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  ClientWidth = 100
  ClientHeight = 60
  object Painted: TRectangle
    Width = 40
    Height = 40
    OnClick = FailingClick
  end
end
)");
    QTest::mouseClick(form->HostSurface(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(form->HostSurface(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(dialogs.texts, (std::vector<std::string>{"Invalid value.", "Invalid value."}))
        << "shown each time; the window goes on";
    Application().DestroyForms();
}

TEST(MessageDialog, IsAModalBoxWithOneOkButtonCentredOnTheScreen) {
    struct Case {
        TMsgDlgType type;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{TMsgDlgType::Plain, QMessageBox::NoIcon},
                          Case{TMsgDlgType::Information, QMessageBox::Information}}) {
        QString text, caption;
        // The starting values are wrong answers (Critical icon, no buttons, not modal, far off
        // centre), so every check fails if the lambda never found a visible box.
        QMessageBox::Icon icon = QMessageBox::Critical;
        int buttons = 0;
        bool modal = false;
        QPoint offCentre(999, 999);
        // MessageDialog blocks in the box's modal loop, and this zero-delay callback runs inside
        // that loop. It records what the visible box shows, then clicks OK, which ends the loop
        // and lets MessageDialog return.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    text = box->text();
                    caption = box->windowTitle();
                    icon = box->icon();
                    buttons = static_cast<int>(box->buttons().size());
                    modal = box->isModal();
                    offCentre = box->frameGeometry().center() -
                                QGuiApplication::primaryScreen()->availableGeometry().center();
                    box->button(QMessageBox::Ok)->click();
                }
        });
        // The caption comes from the application's title. The title is set just for this call and
        // reset afterwards, so later tests see no title.
        Application().SetTitle("Brellic Vorlan");
        MessageDialog("Can't Find Help File\r\n/tmp/vorlan.htm", c.type);
        Application().SetTitle({});
        EXPECT_EQ(text, "Can't Find Help File\r\n/tmp/vorlan.htm");
        EXPECT_EQ(caption, "Brellic Vorlan") << "the application's title, not the program file's name";
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, 1);
        EXPECT_TRUE(modal);
        // The box may sit within 2 pixels of the available area's centre, which allows for
        // rounding when sizes are odd.
        EXPECT_LE(offCentre.manhattanLength(), 2);
    }
}

// Messages quote what users typed; "<b>" in a box must show as typed, and the longest message a
// parameter box can cause must leave the OK button on the screen.
TEST(MessageDialog, ShowsTypedMarkupAsTextAndStaysOnTheScreen) {
    // The typed value is 3 + 27 + 1 + 27 + 4 characters: bold tags around two runs of wide letters
    // joined by one ellipsis character (three bytes in UTF-8). The message then wraps it in
    // doubled quotes. A box that read this as rich text would hide the tags instead of showing
    // them.
    const std::string typed = "<b>" + std::string(27, 'W') + "\u2026" + std::string(27, 'W') + "</b>";
    const std::string message = "''" + typed + "'' is not a valid integer value.";
    Qt::TextFormat format = Qt::RichText;
    bool onScreen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                format = box->textFormat();
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                // mapToGlobal gives the button's top-left corner in screen coordinates. Together
                // with its size, that is the rectangle that must lie inside the screen's available
                // area.
                const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                onScreen = QGuiApplication::primaryScreen()->availableGeometry().contains(okOnScreen);
                ok->click();
            }
    });
    MessageDialog(message);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(onScreen);
}

} // namespace
} // namespace vorlan::testing
