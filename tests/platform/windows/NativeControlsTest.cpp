/*
 * Tests the native controls of the window layer, each of which owns a Qt widget reached through an
 * accessor such as Slider(), Box(), CheckBox(), LineEdit() or Editor(). Values are set in four
 * ways: through the control's own setters, through the widget as a user would, through
 * descriptions read by ReadObjectInto, and through Qt's accessibility interfaces. The tests check
 * that the control and its widget agree and that OnChange or OnClick runs once for each real
 * change. Tests that need focus or real input create a TLogForm through Application and wait for
 * it to be active. Timer and repeat tests advance only while the Qt event loop runs under qWait or
 * qWaitFor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>

#include "platform/objects/ObjectReader.h"
#include "platform/windows/Button.h"
#include "platform/windows/CheckBox.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Edit.h"
#include "platform/windows/Memo.h"
#include "platform/windows/TabControl.h"
#include "platform/windows/Timer.h"
#include "platform/windows/TrackBar.h"
#include "tests/platform/windows/WindowTestForms.h"

namespace vorlan::testing {
namespace {

// SetValue rounds to the nearest multiple of Frequency, with a half rounding up, and keeps the
// result within Min and Max. With frequency 10: 54 becomes 50, 55 becomes 60, 96 becomes 100, and
// 104 and 250 stay at 100. -3 and -7 both end at 0. A frequency of 0.5 turns 33.3 into 33.5, and a
// frequency of 0 leaves 33.3 as it is.
TEST(TrackBar, ValueIsSnappedToFrequencyAndKeptInRange) {
    struct Case {
        float frequency;
        float set;
        float expected;
    };
    for (const Case& c : {Case{10, 50, 50}, Case{10, 54, 50}, Case{10, 55, 60}, Case{10, 96, 100},
                          Case{10, 104, 100}, Case{10, 250, 100}, Case{10, -3, 0}, Case{10, -7, 0},
                          Case{0.5f, 33.3f, 33.5f}, Case{0, 33.3f, 33.3f}}) {
        TTrackBar bar;
        bar.SetMax(100);
        bar.SetFrequency(c.frequency);
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.Value(), c.expected) << "frequency " << c.frequency << ", value " << c.set;
    }
}

// OnChange runs only when the stored value changes, so 52, which snaps back to 50, is silent. A
// single step made directly on the QSlider moves 90 to 100 and is reported like a change made in
// code. Lowering Max to 80 drags the value down with it and reports that too.
TEST(TrackBar, OnChangeRunsOncePerChange) {
    TTrackBar bar;
    bar.SetMax(100);
    bar.SetFrequency(10);
    std::vector<float> changes;
    bar.OnChange.handler = [&](TBaseObject&) { changes.push_back(bar.Value()); };
    bar.SetValue(50);
    bar.SetValue(52); // snaps back to 50: no change
    bar.SetValue(90);
    bar.Slider()->setValue(bar.Slider()->value() + bar.Slider()->singleStep()); // the user's step
    bar.SetMax(80);                                                             // the value follows the range
    EXPECT_EQ(changes, (std::vector<float>{50, 90, 100, 80}));
}

// QSlider holds only ints, so a float range as wide as ±1e30 must be mapped onto some int range.
// The test checks only that the mapping keeps the slider's minimum below its maximum, puts the
// ends at the ends and puts zero between them.
TEST(TrackBar, ValuesFarBeyondTheSlidersPositionsKeepTheirPlaceOnIt) {
    const struct {
        const char* what;
        float min, max, value;
        int place; // -1 at the slider's start, 0 between its ends, 1 at its end
    } cases[] = {
        {"the largest value at the end", 0, 1e30f, 1e30f, 1},
        {"the smallest at the start", -1e30f, 0, -1e30f, -1},
        {"zero between them", -1e30f, 1e30f, 0, 0},
    };
    for (const auto& c : cases) {
        TTrackBar bar;
        bar.SetMax(c.max);
        bar.SetMin(c.min);
        bar.SetValue(c.value);
        const QSlider* s = bar.Slider();
        EXPECT_LT(s->minimum(), s->maximum()) << c.what;
        // The value's place on the slider: 1 at the maximum, -1 at the minimum, 0 anywhere else.
        const int place = s->value() == s->maximum() ? 1 : s->value() == s->minimum() ? -1 : 0;
        EXPECT_EQ(place, c.place) << c.what;
    }
}

TEST(TrackBar, AScreenReaderReadsAndSetsTheTrackBarsOwnValue) {
    TTrackBar bar;
    bar.SetMax(100);
    bar.SetFrequency(10);
    bar.SetValue(50);
    std::vector<float> changes;
    bar.OnChange.handler = [&](TBaseObject&) { changes.push_back(bar.Value()); };
    // The slider's accessibility interface must report the track bar's float values, with
    // Frequency as the minimum step, rather than the slider's internal ints.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar.Slider());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 50);
    EXPECT_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_EQ(value->maximumValue().toDouble(), 100);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 10);
    EXPECT_EQ(iface->text(QAccessible::Value), "50");
    // Setting 73 through the screen reader's interface snaps to 70 as SetValue would, and runs
    // OnChange once. The handler is attached after SetValue(50), so only 70 is recorded.
    value->setCurrentValue(73.0); // snapped as any value is
    EXPECT_EQ(bar.Value(), 70);
    EXPECT_EQ(value->currentValue().toDouble(), 70);
    EXPECT_EQ(changes, (std::vector<float>{70}));
}

TEST(TrackBar, DescriptionOrderDoesNotClampEarly) {
    RegisterAllWindowClasses();
    std::string error;
    TForm form;
    // Value comes before Frequency and Max in the description. If Value were clamped when read,
    // against a range not yet set, 50 could be lost.
    ASSERT_TRUE(ReadObjectInto(form, R"(object F: TForm
  object TrackBar1: TTrackBar
    Value = 50
    Frequency = 10
    Max = 100
  end
end
)",
                               &error))
        << error;
    EXPECT_EQ(form.FindComponent("TrackBar1")->As<TTrackBar>()->Value(), 50);
}

TEST(ComboBox, ItemsAndChoiceFromTheDescriptionAndEachChangeReported) {
    RegisterAllWindowClasses();
    std::string error;
    TForm form;
    ASSERT_TRUE(ReadObjectInto(form, R"(object F: TForm
  object Vary: TComboBox
    ItemIndex = 2
    Items.Strings = (
      'Nothing'
      '% Mutations'
      'Offspring')
  end
end
)",
                               &error))
        << error;
    TComboBox& box = *form.FindComponent("Vary")->As<TComboBox>();
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"Nothing", "% Mutations", "Offspring"}));
    // The index came before the items it names: it waits for them rather than being lost.
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.Text(), "Offspring");

    std::vector<int> changes;
    box.OnChange.handler = [&](TBaseObject&) { changes.push_back(box.ItemIndex()); };
    // Only changes are reported. Setting 1 twice reports once, index 7 names no item and is
    // ignored, and the user's choice on the QComboBox reports 0.
    box.SetItemIndex(1);
    box.SetItemIndex(1);           // no change
    box.SetItemIndex(7);           // no such item: ignored
    box.Box()->setCurrentIndex(0); // the user's choice
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));

    // New items keep a choice that still names one, else take the first.
    box.SetItemIndex(1);
    // With two items, index 1 still names one and is kept. With one item, the index falls to 0.
    // With no items, it becomes -1.
    box.SetItems({"A", "B"});
    EXPECT_EQ(box.ItemIndex(), 1);
    box.SetItems({"Only"});
    EXPECT_EQ(box.ItemIndex(), 0);
    box.SetItems({});
    EXPECT_EQ(box.ItemIndex(), -1);
}

TEST(CheckBox, ADescriptionGivesItsCaptionAndState) {
    RegisterAllWindowClasses();
    const struct {
        const char* line;
        bool checked;
    } cases[] = {{"", false}, {"    IsChecked = False\n", false}, {"    IsChecked = True\n", true}};
    // The empty line checks the default state, unchecked. The control's state and caption must
    // match those of its QCheckBox.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        TForm form;
        ASSERT_TRUE(ReadObjectInto(form,
                                   std::string("object F: TForm\n  object Compare: TCheckBox\n") + c.line +
                                       "    Text = 'Compare with single-step selection'\n  end\nend\n",
                                   &error))
            << error;
        TCheckBox& box = *form.FindComponent("Compare")->As<TCheckBox>();
        EXPECT_EQ(box.IsChecked(), c.checked);
        EXPECT_EQ(box.CheckBox()->isChecked(), c.checked);
        EXPECT_EQ(box.Text(), "Compare with single-step selection");
        EXPECT_EQ(box.CheckBox()->text(), "Compare with single-step selection");
    }
}

// The user toggles it by mouse, by Space once Tab has brought the focus to it, and code sets it;
// each change is told once and setting the state it has is no change.
TEST(CheckBox, EveryChangeOfTheCheckIsToldOnce) {
    RegisterAllWindowClasses();
    TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  ClientWidth = 300
  ClientHeight = 100
  object Runs: TEdit
    Position.X = 10
    Position.Y = 10
    Width = 60
    Height = 22
    TabOrder = 0
  end
  object Compare: TCheckBox
    Position.X = 10
    Position.Y = 40
    Width = 260
    Height = 22
    TabOrder = 1
    Text = 'Compare'
  end
end
)");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    auto* box = form->FindComponent("Compare")->As<TCheckBox>();
    std::vector<bool> changes;
    box->OnChange.handler = [&](TBaseObject&) { changes.push_back(box->IsChecked()); };

    // Focus starts in the edit with TabOrder 0, so one Tab must land on the check box, which has
    // TabOrder 1.
    form->FindComponent("Runs")->As<TEdit>()->LineEdit()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box->CheckBox()) << "Tab reaches the check box";
    QTest::keyClick(box->CheckBox(), Qt::Key_Space);
    EXPECT_TRUE(box->IsChecked());
    QTest::mouseClick(box->CheckBox(), Qt::LeftButton, {}, QPoint(8, 11)); // on the box itself
    EXPECT_FALSE(box->IsChecked());
    // SetIsChecked(false) on an unchecked box is no change, and neither is the second true.
    // Together with the Space presses and the click, the changes are true, false, true, false.
    box->SetIsChecked(false); // as it is
    box->SetIsChecked(true);
    box->SetIsChecked(true);
    QTest::keyClick(box->CheckBox(), Qt::Key_Space);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));

    // Once disabled, the widget ignores the click, so the count stays at 4.
    box->SetEnabled(false);
    QTest::mouseClick(box->CheckBox(), Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_EQ(changes.size(), 4u) << "a disabled box takes no clicks";
    Application().DestroyForms();
}

TEST(CheckBox, AScreenReaderReadsItAsACheckBoxByItsCaptionAndTogglesIt) {
    TCheckBox box;
    box.SetText("Compare with single-step selection");
    std::vector<bool> changes;
    box.OnChange.handler = [&](TBaseObject&) { changes.push_back(box.IsChecked()); };
    // A screen reader sees the QCheckBox with the checkbox role, the control's text as its name
    // and a checkable state. Its toggle action must flip the control's state and report the change
    // through OnChange like any other change.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box.CheckBox());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_EQ(iface->text(QAccessible::Name), "Compare with single-step selection");
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    box.SetIsChecked(true);
    EXPECT_TRUE(iface->state().checked);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(box.IsChecked());
    EXPECT_FALSE(iface->state().checked);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(SaveFileDialog, TestsAnswerItAndTheRealOneComesBack) {
    std::vector<std::string> asked;
    // SetSaveFileChooser replaces the dialog with a callable that receives the title, default name
    // and filter and returns an optional path. Passing nullptr restores the real dialog, so later
    // tests are unaffected.
    SetSaveFileChooser([&](const std::string& title, const std::string& name, const std::string& filter) {
        asked = {title, name, filter};
        return std::optional<std::string>("/tmp/x.png");
    });
    EXPECT_EQ(SaveFileDialog("Save picture", "experiment.png", "Pictures (*.png)"), "/tmp/x.png");
    EXPECT_EQ(asked, (std::vector<std::string>{"Save picture", "experiment.png", "Pictures (*.png)"}));
    SetSaveFileChooser(nullptr);
}

// A new TTimer runs with a 1000 ms interval. After 300 ms at most 800 ms remain. Setting the same
// interval or enabled state again must leave that countdown alone. A new interval or re-enabling
// starts a full new wait, more than 1700 of 2000 ms, and an interval of 0 stops the timer.
TEST(Timer, NewValuesRestartTheWaitAndTheCurrentOnesChangeNothing) {
    TTimer timer; // Interval 1000, Enabled: running from the start
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(timer.Running());
    QTest::qWait(300);
    const int before = timer.RemainingTime();
    EXPECT_LE(before, 800);
    timer.SetInterval(1000);
    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), before) << "the current values do not restart the wait";
    timer.SetInterval(2000);
    EXPECT_GT(timer.RemainingTime(), 1700) << "a new interval restarts it";
    QTest::qWait(600);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    timer.SetEnabled(true);
    EXPECT_GT(timer.RemainingTime(), 1700) << "enabling restarts it";
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running()) << "an interval of 0 gives no ticks";
}

TEST(Timer, TicksOnlyFromTheEventLoop) {
    TTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    bool inHandler = false;
    bool nested = false;
    // nested turns true if any tick starts while another is still inside the handler.
    timer.OnTimer.handler = [&](TBaseObject&) {
        nested = nested || inHandler;
        inHandler = true;
        ++ticks;
        QElapsedTimer busy; // a long handler: ticks fall due meanwhile, but none arrives inside it
        busy.start();
        while (busy.elapsed() < 5) {
        }
        inHandler = false;
    };
    QElapsedTimer busy;
    busy.start();
    // Busy-waiting for 20 ms without processing events gives the 1 ms timer no chance to fire, so
    // no tick may arrive yet.
    while (busy.elapsed() < 20) {
    }
    EXPECT_EQ(ticks, 0) << "no tick without the event loop";
    // qWaitFor runs the event loop, so ticks now arrive. Each handler spins for 5 ms, long enough
    // for further ticks to fall due while it runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000)) << "three ticks within five seconds";
    EXPECT_FALSE(nested);
}

// Builds a repeating button outside any form. Press and Release send left-button events to its
// QPushButton at (10, 10), inside its 80 x 30 size. The tests call RepeatTick themselves instead
// of waiting for the real repeat timer.
class RepeatClickTest : public ::testing::Test {
protected:
    RepeatClickTest() {
        button.SetSize(80, 30);
        button.OnClick.handler = [this](TBaseObject&) { ++clicks; };
        button.SetRepeatClick(true);
    }
    QPushButton* Widget() { return button.PushButton(); }
    void Press() { QTest::mousePress(Widget(), Qt::LeftButton, {}, QPoint(10, 10)); }
    void Release(QPoint at = QPoint(10, 10)) { QTest::mouseRelease(Widget(), Qt::LeftButton, {}, at); }

    TButton button;
    int clicks = 0;
};

// The first press waits FirstDelay; each tick clicks once and sets the wait to RepeatInterval.
// Release inside the button adds the ordinary click, for 3 in all, and a RepeatWait of -1 means no
// repeat is pending. A later press waits the shorter LaterDelay. Releasing outside the button
// gives no click.
TEST_F(RepeatClickTest, DelaysAndTheClickOnRelease) {
    Press();
    EXPECT_EQ(button.RepeatWait(), TButton::FirstDelay) << "600 ms at the first press";
    button.RepeatTick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.RepeatWait(), TButton::RepeatInterval);
    button.RepeatTick();
    Release();
    EXPECT_EQ(clicks, 3) << "two repeats and one click on release";
    EXPECT_EQ(button.RepeatWait(), -1);

    Press();
    EXPECT_EQ(button.RepeatWait(), TButton::LaterDelay) << "200 ms at later presses";
    Release(QPoint(200, 200)); // released away from the button
    EXPECT_EQ(clicks, 3);
}

// RepeatClick is read when the button goes down. Turning it off mid-press leaves that press
// repeating, and only the next press stops. Each release inside the button clicks once, so there
// are 2 clicks.
TEST_F(RepeatClickTest, TheDecisionIsTakenAtThePress) {
    Press();
    button.SetRepeatClick(false); // as Step does while held on the offspring tab
    EXPECT_EQ(button.RepeatWait(), TButton::FirstDelay) << "the press in progress keeps repeating";
    Release();
    Press();
    EXPECT_EQ(button.RepeatWait(), -1) << "the next press does not repeat";
    Release();
    EXPECT_EQ(clicks, 2);
}

// The delays themselves are checked above with ticks the test gives; here the real timer only has
// to bring repeats, and not much sooner than the first delay and one interval allow: a loaded
// machine makes them late, never early.
TEST_F(RepeatClickTest, HeldButtonRepeatsInRealTime) {
    QElapsedTimer held;
    held.start();
    Press();
    // qWaitFor runs the real event loop until two repeats have clicked. The 10 s limit allows for
    // a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks >= 2; }, 10000)) << "a held button repeats";
    const qint64 elapsed = held.elapsed();
    Release();
    // A coarse timer may fire up to a twentieth early: 700 ms at the least becomes 665.
    EXPECT_GE(elapsed, 630) << "two repeats come after 600 ms and then 100 ms";
    EXPECT_EQ(button.RepeatWait(), -1);
}

// Counts the message boxes that open.
class BoxCounter : public QObject {
public:
    int shown = 0;
    // Installed on qApp, the filter sees every object's events and counts each Show event of a
    // message box. It returns false, so each event carries on as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(o))
            ++shown;
        return false;
    }
};

// The Step button repeats and its handler throws. The first repeat's error opens a box, and the
// repeat must stop then, so that no second box opens while the first is still waiting for an
// answer.
TEST(Button, AFailingRepeatedClickShowsOneDialogAndStopsRepeating) {
    RegisterAllWindowClasses();
    TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  ClientWidth = 200
  ClientHeight = 100
  object Step: TButton
    Width = 89
    Height = 30
    RepeatClick = True
    OnClick = FailingClick
  end
end
)");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    auto* step = form->FindComponent("Step")->As<TButton>();
    BoxCounter counter;
    qApp->installEventFilter(&counter);
    // A user who answers each box a little after it opens; the box's own loop runs this timer.
    int boxesOpenAtOnce = 0, answered = 0;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ++open;
                ++answered;
                box->button(QMessageBox::Ok)->click();
            }
        // Keeps the largest number of boxes seen open at one time, which must stay 1.
        boxesOpenAtOnce = std::max(boxesOpenAtOnce, open);
    });
    answer.start();
    step->PushButton()->setFocus();
    QTest::mousePress(step->PushButton(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered >= 1; }, 10000)) << "the first repeat showed no box";
    QTest::qWait(500); // five repeat intervals: a repeat that went on would open another box
    QTest::mouseRelease(step->PushButton(), Qt::LeftButton, {}, QPoint(10, 10));
    answer.stop();
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(boxesOpenAtOnce, 1);
    EXPECT_EQ(step->RepeatWait(), -1);
    // At most two boxes in all: one from the first repeat and one from the click on release.
    EXPECT_LE(counter.shown, 2) << "the repeat stops with the first error; at most the release clicks again";
    Application().DestroyForms();
}

// A handler that frees its own button once crashed inside Qt, which was still delivering the
// button's event or signal; the widget now lives until the loop runs again.
TEST(Button, AButtonFreedByItsOwnClickHandlerEndsCleanly) {
    // In each case the button's handler frees its own button, whether the click came from the
    // mouse, the keyboard or a held repeat. The loop must go on without the freed button receiving
    // anything further.
    RegisterAllWindowClasses();
    struct Case {
        const char* how;
        std::function<void(QPushButton*)> click;
    };
    const Case cases[] = {
        {"mouse", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"Enter", [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Return); }},
        {"Space", [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
        {"held until it repeats",
         [](QPushButton* b) {
             // A QPointer becomes null when its widget is deleted, so the wait ends once the first
             // repeat's handler has freed the button.
             QPointer<QPushButton> held(b);
             QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
             // The first repeat frees it, and the loop runs on.
             EXPECT_TRUE(QTest::qWaitFor([&] { return held.isNull(); }, 10000));
         }},
    };
    for (const Case& c : cases) {
        TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  ClientWidth = 200
  ClientHeight = 100
  object Gone: TButton
    Width = 89
    Height = 30
    RepeatClick = True
    OnClick = FreeSenderClick
  end
end
)");
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
        QPointer<QPushButton> widget = form->FindComponent("Gone")->As<TButton>()->PushButton();
        widget->setFocus();
        c.click(widget);
        // Delivers pending deferred deletions at once, so the widget's deletion happens before the
        // checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(300); // a repeat that was due must not reach the freed button
        // A single "free Gone" entry shows that the handler ran once. A second entry would mean a
        // later repeat or click reached the freed button.
        EXPECT_EQ(form->log, std::vector<std::string>{"free Gone"}) << c.how;
        // The component is gone from the form, so the name no longer finds it.
        EXPECT_EQ(form->FindComponent("Gone"), nullptr) << c.how;
        EXPECT_TRUE(widget.isNull()) << c.how << ": the widget is freed once the loop has run";
        Application().DestroyForms();
    }
}

TEST(Button, EnterOrSpaceClicksTheFocusedButton) {
    RegisterAllWindowClasses();
    TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  ClientWidth = 200
  ClientHeight = 100
  object Run: TButton
    Width = 89
    Height = 30
    Text = 'Run'
    TextAlign = taTrailing
    OnClick = ButtonClick
  end
end
)");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    auto* run = form->FindComponent("Run")->As<TButton>();
    EXPECT_EQ(run->Text(), "Run");
    EXPECT_EQ(run->TextAlign(), TTextAlign::Trailing);
    run->PushButton()->setFocus();
    // Return, keypad Enter and Space each click the focused button once, which gives three log
    // entries.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(run->PushButton(), key);
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "click Run"), 3);
    Application().DestroyForms();
}

// Text written through the control shows in the QLineEdit, and text set on the QLineEdit is read
// back through the control.
TEST(Edit, TextIsReadAndWritten) {
    TEdit edit;
    edit.SetText("100");
    EXPECT_EQ(edit.LineEdit()->text(), "100");
    edit.LineEdit()->setText("5x");
    EXPECT_EQ(edit.Text(), "5x");
}

// MaxLength 5 keeps the first five of seven typed characters. 0 removes the limit, so the two
// further characters bring the text to seven.
TEST(Edit, MaxLengthStopsTypingAndZeroLiftsIt) {
    RegisterAllWindowClasses();
    TForm form;
    ASSERT_TRUE(
        ReadObjectInto(form, "object F: TForm\n  object Target: TEdit\n    MaxLength = 5\n  end\nend\n"));
    TEdit& edit = *form.FindComponent("Target")->As<TEdit>();
    EXPECT_EQ(edit.MaxLength(), 5);
    QTest::keyClicks(edit.LineEdit(), "ABCDEFG");
    EXPECT_EQ(edit.Text(), "ABCDE");
    edit.SetMaxLength(0);
    QTest::keyClicks(edit.LineEdit(), "FG");
    EXPECT_EQ(edit.Text(), "ABCDEFG");
    EXPECT_EQ(TEdit().MaxLength(), 0) << "no limit unless asked";
}

// A native control's widget takes any place and size the description gives, kept within what Qt can
// hold; a width of 3e16 overflowed Qt's integer rectangle (found by the description reader's fuzz target).
// A screen reader speaks the line at the caret, split where the text's style runs change: each run
// must reach the end of the text, or the last characters go unsaid ("10" for 100).
TEST(Edit, AScreenReaderReadsTheWholeValueAsItsLine) {
    // For each value, including the empty one, the accessible text must equal the edit's text,
    // with one character counted per character of the value.
    for (const char* value : {"100", "5", "2147483647", ""}) {
        SCOPED_TRACE(value);
        TEdit edit;
        edit.SetText(value);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit.LineEdit());
        ASSERT_NE(iface, nullptr);
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        const int count = text->characterCount();
        EXPECT_EQ(count, static_cast<int>(std::strlen(value)));
        EXPECT_EQ(iface->text(QAccessible::Value), value);
        // The runs as a screen reader joins them, from the first character to the last.
        int joinedEnd = 0;
        // The loop asks for the run at the current offset and continues from its end. It steps at
        // least one character each time, so a run ending at the offset cannot stall it. The last
        // run's end must equal the character count.
        for (int offset = 0; offset < count;) {
            int start = 0;
            int end = 0;
            text->attributes(offset, &start, &end);
            EXPECT_LE(start, offset);
            joinedEnd = end;
            offset = std::max(end, offset + 1);
        }
        EXPECT_EQ(joinedEnd, count) << "the runs stop short of the end";
        // The line at the first character, the last and the end must each be the whole value. For
        // the empty value, count - 1 is -1 and is skipped.
        for (int offset : {0, count - 1, count}) {
            if (offset < 0)
                continue;
            int start = 0;
            int end = 0;
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), value) << offset;
        }
        edit.LineEdit()->setFocus();
        edit.LineEdit()->selectAll();
        int from = -1;
        int to = -1;
        // selection(0, ...) reads the first selection. After selectAll it spans the whole value.
        text->selection(0, &from, &to);
        EXPECT_EQ(text->text(from, to), value) << "the selection";
    }
}

// Editing through the accessibility interface changes the edit's text. Replacing characters 0 to 3
// gives 250, inserting "0" at 3 gives 2500, and deleting the first character gives 500. Setting
// the value then writes 42. In password mode the interface must report passwordEdit and return
// empty text.
TEST(Edit, AScreenReaderEditsTheBoxAndAPasswordBoxTellsNothing) {
    TEdit edit;
    edit.SetText("100");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit.LineEdit());
    ASSERT_NE(iface->editableTextInterface(), nullptr);
    iface->editableTextInterface()->replaceText(0, 3, "250");
    EXPECT_EQ(edit.Text(), "250");
    iface->editableTextInterface()->insertText(3, "0");
    EXPECT_EQ(edit.Text(), "2500");
    iface->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(edit.Text(), "500");
    iface->setText(QAccessible::Value, "42");
    EXPECT_EQ(edit.Text(), "42");
    EXPECT_TRUE(iface->state().editable);

    edit.LineEdit()->setEchoMode(QLineEdit::Password);
    EXPECT_TRUE(iface->state().passwordEdit);
    int start = 0;
    int end = 0;
    EXPECT_EQ(iface->textInterface()->text(0, 2), "");
    EXPECT_EQ(iface->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end), "");
}

TEST(Edit, TheWidgetsGeometryStaysWithinQtsLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), huge = 1e30f;
    struct Case {
        float x, y, width, height;
        QRect geometry;
    };
    // Positions and sizes are rounded to the nearest integer: 20.6 becomes 21 and 30.4 becomes 30.
    // Sizes beyond QWIDGETSIZE_MAX are clamped, negative sizes become 0, and positions are kept
    // within ±QWIDGETSIZE_MAX. NaN takes the low end: an x of NaN gives -QWIDGETSIZE_MAX and a
    // width of NaN gives 0.
    const Case cases[] = {
        {10.4f, 20.6f, 30.4f, 20, {10, 21, 30, 20}},
        {0, 0, 3e16f, 10, {0, 0, QWIDGETSIZE_MAX, 10}},
        {-huge, huge, -5, huge, {-QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, 0, QWIDGETSIZE_MAX}},
        {nan, 0, nan, 10, {-QWIDGETSIZE_MAX, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        TEdit edit;
        edit.Position()->SetPoint({c.x, c.y});
        edit.SetSize(c.width, c.height);
        EXPECT_EQ(edit.LineEdit()->geometry(), c.geometry)
            << c.x << ", " << c.y << " " << c.width << " x " << c.height;
    }
}

// ReadOnly and WordWrap come from the description, and WordWrap becomes wrapping at the widget's
// width. Flush moves added lines into the editor. Text joins the lines with a newline after each.
TEST(Memo, AReadOnlyWrappingMemoTakesLinesButNoTyping) {
    RegisterAllWindowClasses();
    TForm form;
    ASSERT_TRUE(ReadObjectInto(
        form, "object F: TForm\n  object M: TMemo\n    ReadOnly = True\n    WordWrap = True\n  end\nend\n"));
    TMemo& memo = *form.FindComponent("M")->As<TMemo>();
    EXPECT_TRUE(memo.ReadOnly());
    EXPECT_EQ(memo.Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(TMemo().WordWrap()) << "logs scroll sideways";
    memo.Lines().Add("summary");
    memo.Lines().Flush();
    EXPECT_EQ(memo.Lines().Text(), "summary\n");
    EXPECT_TRUE(memo.Editor()->isReadOnly());
}

// An added empty string counts as one line, and Text ends every line, the empty first one too,
// with a newline. Text typed into the editor is read back through Lines as one line.
TEST(Memo, LinesAddClearAndTyping) {
    TMemo memo;
    EXPECT_EQ(memo.Lines().Count(), 0);
    memo.Lines().Add("");
    EXPECT_EQ(memo.Lines().Count(), 1) << "one empty line is a line";
    memo.Lines().Add("   1: ABC");
    memo.Lines().Add("   2: DEF");
    EXPECT_EQ(memo.Lines().Count(), 3);
    EXPECT_EQ(memo.Lines()[2], "   2: DEF");
    EXPECT_EQ(memo.Lines().Text(), "\n   1: ABC\n   2: DEF\n");
    memo.Lines().Clear();
    EXPECT_EQ(memo.Lines().Count(), 0);

    memo.Editor()->setFocus();
    QTest::keyClicks(memo.Editor(), "typed");
    EXPECT_EQ(memo.Lines().Count(), 1);
    EXPECT_EQ(memo.Lines()[0], "typed");
}

// What it costs per line as the memo grows is memo_bench's to measure (a batch into a shown editor
// early and late in a long run), not a timed test's.
TEST(Memo, AShownEditorTakesAHundredThousandLines) {
    TMemo memo;
    memo.Font()->SetFamily("Courier New");
    memo.Font()->SetSize(12);
    // A font size of 12 shows up in Qt as a pixel size of 12.
    EXPECT_EQ(memo.Editor()->font().pixelSize(), 12);
    memo.Editor()->resize(365, 118); // a hidden editor would put off laying out its lines
    memo.Editor()->show();
    // The lines are flushed after every 500. Since 100000 is a multiple of 500, the last Flush
    // after the loop finds nothing left and must leave the count unchanged, in Lines and in the
    // editor's blocks alike.
    for (int i = 0; i < 100000; ++i) {
        memo.Lines().Add(std::to_string(i) + ": METHINKS IT IS LIKE A VORLAN");
        if (i % 500 == 499)
            memo.Lines().Flush(); // into the editor, as the event loop would
    }
    memo.Lines().Flush();
    EXPECT_EQ(memo.Lines().Count(), 100000);
    EXPECT_EQ(memo.Lines()[99999], "99999: METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(memo.Editor()->document()->blockCount(), 100000);
}

// TabIndex 1 is read before the tab items exist and must still select the second page. Each
// TTabItem becomes a page whose widget is the parent of the children declared in it. SetTabIndex
// and the user's setCurrentIndex keep the control and its QTabWidget in step. TabHeight sets the
// tab bar's height hint.
TEST(TabControl, TabIndexSelectsThePageAndItemsHostTheirChildren) {
    RegisterAllWindowClasses();
    TLogForm* form = Application().CreateForm<TLogForm>(R"(object F: TLogForm
  ClientWidth = 400
  ClientHeight = 200
  object TabControl1: TTabControl
    Position.X = 22
    Position.Y = 20
    Width = 365
    Height = 138
    TabHeight = 20
    TabIndex = 1
    object TabItem1: TTabItem
      Text = 'Generations'
      object GenerationsMemo: TMemo
        Align = alClient
      end
    end
    object TabItem2: TTabItem
      Text = 'Offspring'
      object OffspringMemo: TMemo
        Align = alClient
      end
    end
  end
end
)");
    auto* tabs = form->FindComponent("TabControl1")->As<TTabControl>();
    QTabWidget* widget = tabs->TabWidget();
    EXPECT_EQ(tabs->TabIndex(), 1) << "the description's tab";
    EXPECT_EQ(widget->count(), 2);
    EXPECT_EQ(widget->tabText(0), "Generations");
    EXPECT_EQ(widget->tabBar()->sizeHint().height(), 20) << "TabHeight";
    tabs->SetTabIndex(0);
    EXPECT_EQ(widget->currentIndex(), 0);
    widget->setCurrentIndex(1); // the user's click
    EXPECT_EQ(tabs->TabIndex(), 1);

    auto* memo = form->FindComponent("OffspringMemo")->As<TMemo>();
    auto* item = form->FindComponent("TabItem2")->As<TTabItem>();
    EXPECT_EQ(memo->NativeWidget()->parentWidget(), item->Page());
    // alClient fills the page, once the page has its size.
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo->NativeWidget()->size() == item->Page()->size(); }))
        << memo->NativeWidget()->width() << " x " << memo->NativeWidget()->height() << " in a page of "
        << item->Page()->width() << " x " << item->Page()->height();
    // The page is wider than 300 pixels, so most of the 365-pixel control's width goes to its
    // page.
    EXPECT_GT(item->Page()->width(), 300);
    tabs->SetTabHeight(3e16f); // taken as an integer without a limit, undefined
    // The outsized TabHeight is clamped to QWIDGETSIZE_MAX.
    EXPECT_EQ(widget->tabBar()->sizeHint().height(), QWIDGETSIZE_MAX);
    Application().DestroyForms();
}

} // namespace
} // namespace vorlan::testing
