/*
 * Drives the main window as a user would, through Qt test clicks, key presses and slider moves. It
 * checks the layout against the design, the keyboard focus order, runs, steps, pausing, resetting,
 * exiting and the number errors. Each test gets a fresh form built from the shipped description
 * with seed 7, and the window's messages are collected instead of shown. Run state is global:
 * SetUp and TearDown both reset it, and the tests read GenerationCount, RunCompleted, RunActive
 * and the phrases directly after their clicks. Logs of runs at Fast are compared with ones the
 * reference breeder builds from the same seed.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <chrono>

#include "app/StartUp.h"
#include "engine/RandomSource.h"
#include "engine/RunLogs.h"
#include "engine/RunState.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/windows/Button.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Edit.h"
#include "platform/windows/Memo.h"
#include "platform/windows/TabControl.h"
#include "platform/windows/Timer.h"
#include "platform/windows/TrackBar.h"
#include "tests/support/Fonts.h"
#include "tests/support/ReferenceBreeder.h"
#include "ui/main/MainUnit.h"

namespace vorlan {
namespace {

// SetUp and ExpectedLog share this seed, so the window's log and the reference log come from the
// same random stream.
constexpr uint32_t Seed = 7;

class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClasses(); }

    void SetUp() override {
        ResetRunStateForTests();
        SetSeedOverride(Seed);
        // Each message the window would show is appended to messages, which the invalid-number
        // test reads back and clears per case.
        SetMessagePresenter([this](const std::string& text, TMsgDlgType) { messages.push_back(text); });
        form = std::make_unique<TMainForm>(nullptr);
        form->LoadDescription(MainFormDescription());
        form->Show();
    }

    void TearDown() override {
        // The form is torn down while alive, and only then are the presenter (which captures this)
        // and the run state reset.
        form->BeforeDestruction();
        form.reset();
        SetMessagePresenter({});
        ResetRunStateForTests();
    }

    template <class T> T* C(const char* name) {
        // A name the form doesn't have gives nullptr instead of a crash, which the layout test
        // turns into an assertion failure.
        TBaseObject* o = form->FindComponent(name);
        return o ? o->As<T>() : nullptr;
    }
    void Click(const char* button) { QTest::mouseClick(C<TButton>(button)->PushButton(), Qt::LeftButton); }
    void Type(const char* box, const std::string& text) {
        QLineEdit* edit = C<TEdit>(box)->LineEdit();
        // The whole box is selected and deleted before typing, so the new text replaces the old.
        // It is then typed as key events, so the edit handles it as it would a user's input.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    std::string BoxText(const char* box) { return C<TEdit>(box)->Text(); }
    // The slider moved as a user moves it: Home and End, or dragged to a value.
    void Speed(int value) {
        QSlider* slider = C<TTrackBar>("TrackBar1")->Slider();
        // The ends are reached with End and Home as a keyboard user would. Other values are placed
        // in proportion to the slider's range; on a 0 to 100 range, 80 gives 80 * 100 / 100.0 + 0
        // = 80.
        if (value == 100)
            QTest::keyClick(slider, Qt::Key_End);
        else if (value == 0)
            QTest::keyClick(slider, Qt::Key_Home);
        else
            slider->setSliderPosition(
                static_cast<int>(value * (slider->maximum() - slider->minimum()) / 100.0) +
                slider->minimum());
    }
    std::vector<std::string> Lines(const char* memo) {
        // Copies the memo's lines into a vector so whole logs can be compared with EXPECT_EQ.
        const TMemoLines& lines = C<TMemo>(memo)->Lines();
        std::vector<std::string> v;
        for (int i = 0; i < lines.Count(); ++i)
            v.push_back(lines[i]);
        return v;
    }
    std::string PauseText() { return C<TButton>("PauseButton")->Text(); }
    TTimer* Timer() { return C<TTimer>("Timer1"); }
    int Tab() { return C<TTabControl>("TabControl1")->TabIndex(); }
    void SelectTab(int index) { C<TTabControl>("TabControl1")->TabWidget()->setCurrentIndex(index); }
    // Lets the event loop run until the condition holds; the timed tests ask for 1 ms ticks.
    template <class F> bool WaitFor(F done, int ms = 20000) {
        // Polls every 5 ms while the event loop runs, so timers and queued clicks get handled, and
        // gives up at the deadline (20 s by default). It returns the condition's last value, so a
        // timeout shows as false.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end)
            QTest::qWait(5);
        return done();
    }
    // The generations log the window should show for a run at Fast from the fixed seed.
    static std::vector<std::string> ExpectedLog(int mutation, int offspring, int maxGen) {
        auto lines = reference::SimulatedRun(Seed, mutation, offspring, maxGen, false);
        lines.erase(lines.begin()); // "start:"
        lines.pop_back();           // "result:"
        // The window's log holds at most 1001 lines and starts again after each full 1001, so kept
        // is the size of the last, partly filled block. For example, 1500 lines give (1500 - 1001)
        // % 1001 = 499, and 12345 give 11344 % 1001 = 333. When kept is 0, as for 2002 lines, the
        // last block is full and all of its 1001 lines show; 1001 lines or fewer all show.
        const size_t kept = lines.size() <= 1001 ? lines.size() : (lines.size() - 1001) % 1001;
        return {lines.end() - static_cast<std::ptrdiff_t>(kept == 0 ? 1001 : kept), lines.end()};
    }

    std::unique_ptr<TMainForm> form;
    // Filled by the presenter set in SetUp.
    std::vector<std::string> messages;
};

TEST_F(MainFormTest, OpensAsLaidOut) {
    QWidget* window = form->Window();
    EXPECT_EQ(window->windowTitle(), "Vorlan");
    // The client surface is 752 by 341, and a minimum equal to the maximum keeps the window from
    // being resized.
    EXPECT_EQ(form->HostSurface()->size(), QSize(752, 341));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred on the primary screen's available area, within 2 pixels either way.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - screen.center().y()), 2);

    struct Placed {
        const char* name;
        float y;
    };
    for (const Placed& p : {Placed{"Label5", 9}, Placed{"Label6", 59}, Placed{"Label7", 108}})
        EXPECT_EQ(C<TControl>(p.name)->Position()->Y(), p.y) << p.name;
    EXPECT_EQ(Tab(), 0) << "the Generations tab in front although the design selects Offspring";
    EXPECT_EQ(BoxText("Mutations"), "5");
    EXPECT_EQ(BoxText("MaxGen"), "100");
    EXPECT_EQ(BoxText("Offspring"), "100");
    EXPECT_EQ(C<TLabel>("Generations")->Text(), "--");
    EXPECT_EQ(C<TButton>("RunButton")->Text(), "Run");
    EXPECT_EQ(PauseText(), "Pause");
    EXPECT_FALSE(Timer()->Enabled());
    EXPECT_TRUE(Lines("GenerationsMemo").empty());
    // Compared as text because the form resets the run when it is created, which makes the fittest
    // phrase the random start.
    EXPECT_EQ(PhraseText(CurrentFittest), PhraseText(RandomStart)) << "the run was reset at creation";

    // Saved to the directory the build defines as VORLAN_SCREENSHOT_DIR.
    form->HostSurface()->grab().save(VORLAN_SCREENSHOT_DIR "/main-window-start.png");
}

TEST_F(MainFormTest, EveryDesignTimeControlStandsWhereTheLayoutPutsIt) {
    struct Placed {
        const char* name;
        const char* className;
        const char* parent;
        float x, y, width, height; // a negative width or height: sized to its content
        const char* text;
    };
    // Positions, sizes and texts as the design gives them. Each image sits inside its button at
    // (7, 2), so its coordinates are relative to that button.
    const Placed table[] = {
        {"Label5", "TLabel", "MainForm", 35, 9, 120, 15, "Envoironment:"},
        {"Label6", "TLabel", "MainForm", 35, 59, 120, 15, "Random Start:"},
        {"Label7", "TLabel", "MainForm", 35, 108, 120, 15, "Current Fittest:"},
        {"Label2", "TLabel", "MainForm", 100, 166, 74, 15, "Generation:"},
        {"Generations", "TLabel", "MainForm", 182, 166, 27, 15, "--"},
        {"Label4", "TLabel", "MainForm", 282, 166, 73, 15, "Offspring:"},
        {"Offspring", "TEdit", "MainForm", 358, 162, 37, 22, "100"},
        {"Label3", "TLabel", "MainForm", 390, 166, 120, 15, "Max Generations:"},
        {"MaxGen", "TEdit", "MainForm", 516, 162, 43, 22, "100"},
        {"Label1", "TLabel", "MainForm", 622, 166, 80, 15, "% Mutations:"},
        {"Mutations", "TEdit", "MainForm", 708, 162, 28, 22, "5"},
        {"TabControl1", "TTabControl", "MainForm", 22, 188, 365, 138, ""},
        {"Label9", "TLabel", "MainForm", 466, 206, -1, -1, "Slow"},
        {"Label8", "TLabel", "MainForm", 539, 202, -1, -1, "Speed"},
        {"Label10", "TLabel", "MainForm", 628, 206, -1, -1, "Fast"},
        {"TrackBar1", "TTrackBar", "MainForm", 474, 220, 171, 15, ""},
        {"RunButton", "TButton", "MainForm", 432, 250, 89, 30, "Run"},
        {"PauseButton", "TButton", "MainForm", 546, 250, 89, 30, "Pause"},
        {"StepButton", "TButton", "MainForm", 432, 294, 89, 30, "Step"},
        {"ResetButton", "TButton", "MainForm", 546, 294, 89, 30, "Reset"},
        {"ExitButton", "TButton", "MainForm", 651, 268, 89, 30, "Exit"},
        {"Image1", "TImage", "RunButton", 7, 2, 26, 26, ""},
        {"Image2", "TImage", "StepButton", 7, 2, 26, 26, ""},
        {"Image3", "TImage", "PauseButton", 7, 2, 26, 26, ""},
        {"Image4", "TImage", "ResetButton", 7, 2, 26, 26, ""},
        {"Image5", "TImage", "ExitButton", 7, 2, 26, 26, ""},
    };
    for (const Placed& p : table) {
        SCOPED_TRACE(p.name);
        auto* c = C<TControl>(p.name);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->ClassName(), p.className);
        EXPECT_EQ(c->Parent()->Name(), p.parent);
        EXPECT_EQ(c->Position()->X(), p.x);
        EXPECT_EQ(c->Position()->Y(), p.y);
        // For content-sized labels only a positive width is required, since the exact size depends
        // on the font.
        if (p.width >= 0) {
            EXPECT_EQ(c->Width(), p.width);
            EXPECT_EQ(c->Height(), p.height);
        } else {
            EXPECT_GT(c->Width(), 0);
        }
        if (auto* label = c->As<TLabel>()) {
            EXPECT_EQ(label->Text(), p.text);
        }
        if (auto* edit = c->As<TEdit>()) {
            EXPECT_EQ(edit->Text(), p.text);
        }
        if (auto* button = c->As<TButton>()) {
            EXPECT_EQ(button->Text(), p.text);
            EXPECT_EQ(button->TextAlign(), TTextAlign::Trailing) << "clear of the icon";
        }
        if (c->As<TImage>()) {
            EXPECT_TRUE(c->Locked());
            EXPECT_FALSE(c->HitTest()) << "a click on the icon is a click on the button";
            // Image1's bitmap is 256 wide; the other icons are 48.
            EXPECT_EQ(c->As<TImage>()->Bitmap()->Width(), std::string(p.name) == "Image1" ? 256 : 48);
        }
    }
    // The captions to the left of the counter and the boxes are right-aligned, so each one ends
    // next to what it names.
    for (const char* right : {"Label2", "Label4", "Label3", "Label1"})
        EXPECT_EQ(C<TLabel>(right)->TextAlign(), TTextAlign::Trailing) << right;
    EXPECT_EQ(C<TLabel>("Label8")->Font()->Size(), 12.0f);
    EXPECT_EQ(C<TLabel>("Label8")->Font()->Style() & fsBold, fsBold);
    // Each memo fills its tab's page: the tab control less its 20-unit tabs.
    for (int tab : {1, 0}) {
        SelectTab(tab);
        auto* memo = C<TMemo>(tab == 0 ? "GenerationsMemo" : "OffspringMemo");
        EXPECT_EQ(memo->Parent()->Name(), tab == 0 ? "TabItem1" : "TabItem2");
        EXPECT_EQ(memo->Width(), 365) << tab;
        EXPECT_EQ(memo->Height(), 118) << tab;
    }
    for (const char* memo : {"GenerationsMemo", "OffspringMemo"}) {
        const QFont font = C<TMemo>(memo)->Editor()->font();
        EXPECT_EQ(font.pixelSize(), 12) << memo;
        EXPECT_TRUE(testing::ResolvesToFixedPitch(font)) << memo << " lines its phrases up in columns";
    }
    auto* bar = C<TTrackBar>("TrackBar1");
    EXPECT_EQ(bar->Min(), 0.0f);
    EXPECT_EQ(bar->Max(), 100.0f);
    EXPECT_EQ(bar->Frequency(), 10.0f);
    EXPECT_EQ(bar->Value(), 50.0f);
    EXPECT_TRUE(C<TButton>("StepButton")->RepeatClick());
    EXPECT_EQ(C<TTabControl>("TabControl1")->TabHeight(), 20.0f);
    EXPECT_EQ(C<TTabControl>("TabControl1")->TabWidget()->tabText(0), "Generations");
    EXPECT_EQ(C<TTabControl>("TabControl1")->TabWidget()->tabText(1), "Offspring");
    // Each tab as its item gives it, not sized to its text.
    const QTabBar* tabs = C<TTabControl>("TabControl1")->TabWidget()->tabBar();
    // Two tabs of 80 by 20 each, side by side from the left edge.
    EXPECT_EQ(tabs->tabRect(0), QRect(0, 0, 80, 20));
    EXPECT_EQ(tabs->tabRect(1), QRect(80, 0, 80, 20));
    EXPECT_TRUE(C<TBaseObject>("StyleBook1"));
    // The style book must exist as a component and must be the one the form uses.
    EXPECT_EQ(form->StyleBook(), C<TBaseObject>("StyleBook1"));
}

TEST_F(MainFormTest, TabGoesFromMutationsToMaxGenToOffspring) {
    // Keyboard focus only moves inside the active window, so the form is activated first. The
    // three boxes stand right to left on screen (Mutations at x 708, MaxGen 516, Offspring 358),
    // so Tab follows the focus order, not the screen order.
    QApplication::setActiveWindow(form->Window());
    C<TEdit>("Mutations")->LineEdit()->setFocus();
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited,
              (std::vector<QWidget*>{C<TEdit>("Mutations")->LineEdit(), C<TEdit>("MaxGen")->LineEdit(),
                                     C<TEdit>("Offspring")->LineEdit()}));
}

// From start-up, Tab walks every control in the window's focus order and comes round again;
// Shift+Tab walks it backwards. Nothing keeps Tab for itself: not the tab list, not the logs. The
// log that shows is the stop after the tab list, so the keyboard reaches the run's output.
TEST_F(MainFormTest, TabAndShiftTabWalkEveryControlInOrderFromStartUp) {
    QApplication::setActiveWindow(form->Window());
    // The short wait lets the activation events be handled before the focus is read.
    QTest::qWait(10);
    // Both tabs are walked because the log stop is whichever memo is showing.
    for (const auto& [tab, log] : {std::pair{0, "GenerationsMemo"}, std::pair{1, "OffspringMemo"}}) {
        SCOPED_TRACE(log);
        SelectTab(tab);
        const std::vector<QWidget*> order{
            C<TTabControl>("TabControl1")->TabWidget()->tabBar(),
            C<TControl>(log)->NativeWidget(),
            C<TEdit>("Mutations")->LineEdit(),
            C<TEdit>("MaxGen")->LineEdit(),
            C<TEdit>("Offspring")->LineEdit(),
            C<TTrackBar>("TrackBar1")->Slider(),
            C<TControl>("KitSpeedButton1")->FocusWidget(),
            C<TButton>("RunButton")->PushButton(),
            C<TButton>("StepButton")->PushButton(),
            C<TButton>("PauseButton")->PushButton(),
            C<TButton>("ResetButton")->PushButton(),
            C<TButton>("ExitButton")->PushButton(),
        };
        // Gives a widget's place in order as "#i", or its class name or "nothing" when it lies
        // outside order, so a failing step shows where the focus went.
        const auto name = [&](QWidget* w) {
            const auto at = std::find(order.begin(), order.end(), w);
            return at == order.end() ? std::string(w ? w->metaObject()->className() : "nothing")
                                     : "#" + std::to_string(at - order.begin());
        };
        order.front()->setFocus();
        EXPECT_EQ(name(QApplication::focusWidget()), "#0");
        // i runs to order.size() so the last Tab wraps round: with 12 stops, Tab 12 gives 12 % 12,
        // which is #0.
        for (size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(name(QApplication::focusWidget()), "#" + std::to_string(i % order.size())) << "Tab " << i;
        }
        // Walks back from #0: Shift+Tab 1 gives (12 - 1) % 12, which is #11, and Shift+Tab 12
        // gives #0 again.
        for (size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(name(QApplication::focusWidget()), "#" + std::to_string((order.size() - i) % order.size()))
                << "Shift+Tab " << i;
        }
    }
}

TEST_F(MainFormTest, TheFocusStartsOnTheTabList) {
    QApplication::setActiveWindow(form->Window());
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), C<TTabControl>("TabControl1")->TabWidget()->tabBar());
}

// A log with the focus (clicked into) passes Tab on to the next control after it; the arrow keys
// switch the log tabs.
TEST_F(MainFormTest, TheLogsPassTabOnAndTheArrowsSwitchTabs) {
    QApplication::setActiveWindow(form->Window());
    QWidget* tabs = C<TTabControl>("TabControl1")->TabWidget()->tabBar();
    QWidget* log = C<TMemo>("GenerationsMemo")->NativeWidget();
    log->setFocus();
    // The focus may land on a child inside the memo's native widget, so either one counts.
    ASSERT_TRUE(log == QApplication::focusWidget() || log->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), C<TEdit>("Mutations")->LineEdit());
    // The Tab moved the focus on instead of being typed into the log.
    EXPECT_TRUE(Lines("GenerationsMemo").empty()) << "no tab typed into the log";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), log);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    EXPECT_EQ(Tab(), 0);
    // The arrow keys act on the tab bar only while it has the focus, so they are sent to it
    // directly.
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(Tab(), 1);
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(Tab(), 0);
}

TEST_F(MainFormTest, RunAtFastBreedsTheWholeRunFromTheTypedParameters) {
    Type("Mutations", "10");
    Type("MaxGen", "007");
    // "007" loses its leading zeros, and "$14" comes back as 20, the value of hexadecimal 14.
    Type("Offspring", "$14");
    Speed(100);
    SelectTab(1);
    Click("RunButton");
    // Run brings the Generations tab to the front even though Offspring was selected.
    EXPECT_EQ(Tab(), 0);
    // At Fast the whole run happens inside the click, so the timer is never left on.
    EXPECT_FALSE(Timer()->Enabled());
    EXPECT_TRUE(RunCompleted);
    EXPECT_EQ(BoxText("MaxGen"), "7") << "written back in plain decimal";
    EXPECT_EQ(BoxText("Offspring"), "20");
    EXPECT_EQ(Lines("GenerationsMemo"), ExpectedLog(10, 20, 7));
    EXPECT_EQ(C<TLabel>("Generations")->Text(), std::to_string(GenerationCount));
    // A run at Fast writes nothing to the offspring log.
    EXPECT_TRUE(Lines("OffspringMemo").empty());

    form->HostSurface()->grab().save(VORLAN_SCREENSHOT_DIR "/main-window-finished.png");
}

TEST_F(MainFormTest, LongRunsKeepTheLastLinesAfterEach1001) {
    struct Case {
        int maxGen;
        size_t lines;
        const char* first;
        const char* last;
    };
    // Each case gives the line count left by the 1001-line rule of ExpectedLog, with the number
    // prefixes of the first and last lines kept.
    const Case cases[] = {
        {1001, 1001, "   1: ", "1001: "}, {1500, 499, "1002: ", "1500: "}, {12345, 333, "2013: ", "2345: "}};
    Speed(100);
    Type("Mutations", "100"); // every child a fresh random phrase: the target is never met
    Type("Offspring", "1");
    // The same form is reused for every case, so each Run starts over from the typed MaxGen.
    for (const Case& c : cases) {
        Type("MaxGen", std::to_string(c.maxGen));
        Click("RunButton");
        const auto lines = Lines("GenerationsMemo");
        ASSERT_EQ(lines.size(), c.lines) << c.maxGen;
        EXPECT_TRUE(lines.front().starts_with(c.first)) << lines.front();
        EXPECT_TRUE(lines.back().starts_with(c.last)) << lines.back();
        EXPECT_EQ(lines, ExpectedLog(100, 1, c.maxGen));
    }
}

TEST_F(MainFormTest, TimedRunFollowsTheSliderAndPausesAndContinues) {
    Type("MaxGen", "40");
    Click("RunButton");
    // At the start value 50 Run starts a timed run instead of breeding everything at once.
    EXPECT_TRUE(Timer()->Enabled());
    EXPECT_EQ(Timer()->Interval(), 400) << "the start value 50";
    struct Step {
        int value;
        int interval;
    };
    // Each slider value with the timer interval it must set: 100 and 90 both give 1 ms.
    for (const Step& s : {Step{80, 100}, Step{0, 900}, Step{100, 1}, Step{90, 1}}) {
        Speed(s.value);
        EXPECT_EQ(Timer()->Interval(), s.interval) << s.value;
        EXPECT_TRUE(Timer()->Enabled()) << "a slider change never stops or switches a timed run";
    }

    Click("PauseButton");
    EXPECT_EQ(PauseText(), "Continue");
    EXPECT_FALSE(Timer()->Enabled());
    // With the timer stopped the count must not move during the 30 ms wait.
    const int32_t held = GenerationCount;
    QTest::qWait(30);
    EXPECT_EQ(GenerationCount, held);

    Click("PauseButton");
    EXPECT_EQ(PauseText(), "Pause");
    EXPECT_TRUE(Timer()->Enabled());
    ASSERT_TRUE(WaitFor([] { return RunCompleted; }));
    EXPECT_FALSE(Timer()->Enabled());
    // With the form's default 5 % mutations and 100 offspring, the log must match a run at Fast,
    // so the pause and the changes of speed lost no generation.
    EXPECT_EQ(Lines("GenerationsMemo"), ExpectedLog(5, 100, 40)) << "pausing loses no generation";

    // Pause after completion shows Continue; Continue changes nothing but the text.
    Click("PauseButton");
    EXPECT_EQ(PauseText(), "Continue");
    const auto before = Lines("GenerationsMemo");
    Click("PauseButton");
    EXPECT_EQ(PauseText(), "Pause");
    // Continue switches the timer back on although the run has ended. The wait lasts until the
    // timer switches itself off again, after which the log must be unchanged.
    ASSERT_TRUE(WaitFor([this] { return !Timer()->Enabled(); }));
    EXPECT_EQ(Lines("GenerationsMemo"), before);
}

TEST_F(MainFormTest, PauseBeforeAnyRunDoesNothingAndRunWhilePausedRestarts) {
    Click("PauseButton");
    // With no run yet, Pause does not change its text.
    EXPECT_EQ(PauseText(), "Pause");
    EXPECT_FALSE(Timer()->Enabled());

    // At the start speed Run starts a timed run, which Pause then holds.
    Click("RunButton");
    Click("PauseButton");
    ASSERT_EQ(PauseText(), "Continue");
    Speed(100);
    // Run while paused starts over at Fast. The log equals a whole run from the seed, so nothing
    // is kept from the paused timed run.
    Click("RunButton");
    EXPECT_EQ(PauseText(), "Pause");
    EXPECT_EQ(Lines("GenerationsMemo"), ExpectedLog(5, 100, 100));
}

TEST_F(MainFormTest, StepListsEveryChildAndSetsRepeatingByTab) {
    Type("Offspring", "5");
    SelectTab(1);
    // Step is clicked while the Offspring tab shows, so the children are listed.
    Click("StepButton");
    EXPECT_FALSE(C<TButton>("StepButton")->RepeatClick()) << "no repeating while the Offspring tab shows";
    EXPECT_EQ(Tab(), 1) << "Step does not switch tabs";
    const auto children = Lines("OffspringMemo");
    ASSERT_EQ(children.size(), 5u);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_TRUE(children[i].starts_with("   " + std::to_string(i + 1) + ": ")) << children[i];
    const auto generations = Lines("GenerationsMemo");
    ASSERT_EQ(generations.size(), 1u);
    EXPECT_TRUE(generations[0].starts_with("   1: ")) << generations[0];
    EXPECT_TRUE(generations[0].ends_with(")")) << generations[0];
    // Each generation line ends with " (child=N)", naming the child that became the fittest.
    EXPECT_NE(generations[0].find(" (child="), std::string::npos);

    SelectTab(0);
    Click("StepButton");
    // Repeating is turned back on once a Step is taken from the Generations tab.
    EXPECT_TRUE(C<TButton>("StepButton")->RepeatClick());
    EXPECT_EQ(Lines("OffspringMemo").size(), 5u) << "the offspring log holds only the latest Step";
    EXPECT_EQ(Lines("GenerationsMemo").size(), 2u);
    // VerboseStep is clear once the Step returns.
    EXPECT_FALSE(VerboseStep);
}

TEST_F(MainFormTest, AStepThatKeepsTheParentLogsChildZero) {
    // A seed whose one child at 100 % scores nothing, found with the reference breeder.
    uint32_t seed = 0;
    // For each seed, builds a start phrase of 28 characters drawn from space and A to Z by
    // Below(27), then breeds one child at 100 % from that phrase. The loop has no bound: it ends
    // at the first seed whose best child is 0, that is, the parent kept.
    for (;; ++seed) {
        reference::Generator g{seed};
        std::string start;
        for (int i = 0; i < 28; ++i)
            start += " ABCDEFGHIJKLMNOPQRSTUVWXYZ"[g.Below(27)];
        // The generator is set back to the seed before breeding.
        g.seed = seed;
        if (reference::Breed(g, start, 1, 100, false).bestChild == 0)
            break;
    }
    SetSeedOverride(seed);
    Click("ResetButton"); // draws the start from the new seed
    Type("Mutations", "100");
    Type("Offspring", "1");
    const Phrase parent = RandomStart;
    Click("StepButton");
    EXPECT_EQ(CurrentFittest, parent);
    EXPECT_EQ(Lines("GenerationsMemo"),
              std::vector<std::string>{"   1: " + PhraseText(parent) + " (child=0)"});
    EXPECT_EQ(C<TLabel>("Generations")->Text(), "1");
}

TEST_F(MainFormTest, ResetEmptiesTheLogsAndKeepsTheGenerationNumber) {
    // Without the override each reset draws from a fresh seed, so the start after Reset can differ
    // from the one before it.
    SetSeedOverride(std::nullopt);
    Speed(100);
    Click("RunButton");
    const Phrase start = RandomStart;
    Click("RunButton");
    EXPECT_EQ(RandomStart, start) << "Run never draws a new random start";
    const std::string label = C<TLabel>("Generations")->Text();
    Click("PauseButton");
    EXPECT_EQ(C<TLabel>("Generations")->Text(), label) << "after pause";
    Click("ResetButton");
    EXPECT_TRUE(Lines("GenerationsMemo").empty());
    EXPECT_TRUE(Lines("OffspringMemo").empty());
    // Reset keeps the counter's text although GenerationCount goes back to 0.
    EXPECT_EQ(C<TLabel>("Generations")->Text(), label);
    EXPECT_EQ(PauseText(), "Pause");
    EXPECT_EQ(GenerationCount, 0);
    EXPECT_FALSE(RunActive);
    EXPECT_NE(RandomStart, start) << "a new random start (equal only with chance 27^-28)";
}

TEST_F(MainFormTest, ATextThatIsNotANumberIsReportedAndKept) {
    struct Case {
        const char* box;
        const char* typed;
        const char* button;
    };
    // Each box is paired with a different button. "10 " and "1.5" show that a trailing space and a
    // decimal point are refused as well.
    const Case cases[] = {{"MaxGen", "abc", "RunButton"},
                          {"Offspring", "10 ", "StepButton"},
                          {"Mutations", "1.5", "ResetButton"}};
    for (const Case& c : cases) {
        messages.clear();
        Type(c.box, c.typed);
        Click(c.button);
        ASSERT_EQ(messages.size(), 1u) << c.typed;
        // The typed text appears between doubled single quotes.
        EXPECT_EQ(messages[0], std::string("''") + c.typed + "'' is not a valid integer value.");
        EXPECT_EQ(BoxText(c.box), c.typed) << "the box keeps what was typed";
        EXPECT_FALSE(VerboseStep);
        EXPECT_FALSE(Timer()->Enabled()) << c.button;
        // The box is set back to a valid value, so the next case has only one bad box.
        Type(c.box, "5");
    }
}

// A run at Fast holds the window to its end: a click made during it (here Reset, due as soon as the
// event loop looks) is handled only after the run's last generation.
TEST_F(MainFormTest, AClickDuringALongFastRunWaitsForItsEnd) {
    Speed(100);
    Type("Mutations", "100"); // the target is never met: the run breeds all its generations
    Type("Offspring", "1");
    Type("MaxGen", "20000");
    // -1 marks that the queued click has not yet run.
    int countAtClick = -1;
    bool completedAtClick = false;
    // The zero-delay lambda runs the next time the event loop looks. A run at Fast holds the loop
    // until its end, so the lambda sees the finished run.
    QTimer::singleShot(0, [&] {
        countAtClick = GenerationCount;
        completedAtClick = RunCompleted;
        Click("ResetButton");
    });
    Click("RunButton");
    ASSERT_TRUE(WaitFor([&] { return countAtClick >= 0; }));
    // The run had bred all 20000 generations when the queued click came.
    EXPECT_EQ(countAtClick, 20000) << "the click came inside the run";
    EXPECT_TRUE(completedAtClick);
    EXPECT_FALSE(RunActive) << "the Reset came after it";
    // An empty log and RunActive false show that the Reset came after the run.
    EXPECT_TRUE(Lines("GenerationsMemo").empty());
}

// A Step with 2147483647 offspring once held the window for minutes; the window lets its clicks
// through, and Exit ends the generation and the program at once. Without that this test would not
// end within ctest's time limit.
TEST_F(MainFormTest, ExitEndsAStepOfTwoBillionOffspring) {
    // 2147483647 is the largest 32-bit int.
    Type("Offspring", "2147483647");
    bool exitClicked = false;
    // The Exit click is due 200 ms into the Step. Click("StepButton") returns only after the Step
    // has stopped, so exitClicked must already be true.
    QTimer::singleShot(200, [&] {
        exitClicked = true;
        Click("ExitButton");
    });
    Click("StepButton");
    EXPECT_TRUE(exitClicked);
    EXPECT_TRUE(StopRequested);
    EXPECT_FALSE(GenerationBusy);
    EXPECT_EQ(GenerationCount, 1) << "the stopped generation still counts, as a paused one does";
    // At most 100001 lines reach the offspring log before Exit stops the generation.
    EXPECT_LE(Lines("OffspringMemo").size(), 100001u);
    EXPECT_FALSE(form->Window()->isVisible());
}

TEST_F(MainFormTest, ExitClosesTheWindow) {
    Click("ExitButton");
    // Exit sets StopRequested, leaves no run active and hides the window.
    EXPECT_TRUE(StopRequested);
    EXPECT_FALSE(RunActive);
    EXPECT_FALSE(form->Window()->isVisible());
}

} // namespace
} // namespace vorlan
