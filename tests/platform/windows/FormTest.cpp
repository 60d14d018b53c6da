/*
 * Exercises the form layer through TLogForm, in which a text description becomes a window with
 * child controls and named handlers. Each handler writes to the form's log (creation, activation,
 * close, clicks), and destruction adds to the static destroyed list. FormTest registers every
 * window class before each test and destroys every form after it, so forms made by Create live for
 * one test only. Tests that send keys or focus first wait for the window to be active. The later
 * tests follow the window menu, its keyboard routes and its system commands into the form's
 * KeyDown handling, which is recorded in keysSeen and keysPassedOn.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/windows/Button.h"
#include "platform/windows/Edit.h"
#include "tests/platform/windows/WindowTestForms.h"

namespace vorlan::testing {

// Lists the names that a description's On... properties may use. A name outside this list stays
// unbound and loading fails, as MissingHandlerIsFoundAndLoadingFails shows.
VORLAN_FORM_HANDLERS(TLogForm, VORLAN_HANDLER(FormCreate), VORLAN_HANDLER(FormDestroy),
                     VORLAN_HANDLER(FormActivate), VORLAN_HANDLER(FormClose), VORLAN_HANDLER(ButtonClick),
                     VORLAN_HANDLER(FailingClick), VORLAN_HANDLER(CloseClick), VORLAN_HANDLER(FreeSenderClick))

void TLogForm::FormCreate(TBaseObject&) {
    // The whole tree is there, with its handlers bound.
    auto* last = dynamic_cast<TButton*>(FindComponent("LastButton"));
    // LastButton is the last child in the description. The log reads "create complete" only if it
    // already exists with its OnClick bound when OnCreate runs, so OnCreate must come after the
    // whole tree is loaded.
    log.push_back(std::string("create") + (last && last->OnClick ? " complete" : " incomplete"));
}

namespace {

// The TabOrder values are scattered (7, 6, 1, 0 and none), so the focus order differs from the
// order in which the children are declared. LastButton has no TabOrder. Its FailingClick handler
// throws.
constexpr const char* Description = R"(object LogForm: TLogForm
  Caption = 'Log'
  ClientWidth = 300
  ClientHeight = 200
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnActivate = FormActivate
  OnClose = FormClose
  object Offspring: TEdit
    Position.X = 10
    Position.Y = 10
    Width = 40
    Height = 22
    TabOrder = 7
    Text = '100'
  end
  object MaxGen: TEdit
    Position.X = 60
    Position.Y = 10
    Width = 40
    Height = 22
    TabOrder = 6
  end
  object Mutations: TEdit
    Position.X = 110
    Position.Y = 10
    Width = 40
    Height = 22
    TabOrder = 1
  end
  object FirstButton: TButton
    Position.X = 10
    Position.Y = 50
    Width = 80
    Height = 30
    TabOrder = 0
    Text = 'First'
    OnClick = ButtonClick
  end
  object LastButton: TButton
    Position.X = 100
    Position.Y = 50
    Width = 80
    Height = 30
    Text = 'Fail'
    OnClick = FailingClick
  end
end
)";

// Registering classes in SetUp and destroying all forms in TearDown keeps each test's forms, and
// the main window, from reaching the next test.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAllWindowClasses(); }
    void TearDown() override { Application().DestroyForms(); }
    // The default argument is the shared Description. Tests pass their own text when they need
    // other children or properties.
    TLogForm* Create(const char* text = Description) { return Application().CreateForm<TLogForm>(text); }
};

TEST_F(FormTest, DescriptionBindsHandlersByName) {
    TLogForm* form = Create();
    EXPECT_TRUE(form->UnboundHandlers().empty());
    auto* first = dynamic_cast<TButton*>(form->FindComponent("FirstButton"));
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first->PushButton(), Qt::LeftButton);
    EXPECT_EQ(form->log.back(), "click FirstButton");
}

// LoadDescription must throw an EFormError that names the missing handler. The name must also stay
// in UnboundHandlers for inspection, and OnCreate must not run on the half-loaded form. A
// description with an unknown property fails the same way through CreateForm.
TEST_F(FormTest, MissingHandlerIsFoundAndLoadingFails) {
    std::string text = Description;
    // "OnClick = ButtonClick" is 21 characters. Only its first occurrence, FirstButton's, is
    // replaced by a name absent from the handler list.
    text.replace(text.find("OnClick = ButtonClick"), 21, "OnClick = RunButtonClick");
    TLogForm probe;
    try {
        probe.LoadDescription(text);
        FAIL() << "a description naming a missing handler loaded";
    } catch (const EFormError& e) {
        EXPECT_NE(std::string(e.what()).find("RunButtonClick"), std::string::npos) << e.what();
    }
    EXPECT_EQ(probe.UnboundHandlers(), std::vector<std::string>{"RunButtonClick"});
    EXPECT_TRUE(probe.log.empty()) << "the creation handler ran for a window that did not load";
    EXPECT_THROW(Create("object X: TLogForm\n  Nonsense = 1\nend\n"), EFormError);
}

// An outsized or negative size read from a description gives a window size Qt can hold; converting
// 3e16 to an integer was undefined.
TEST_F(FormTest, TheClientSizeStaysWithinWidgetLimits) {
    // A width of 3e16 saturates at QWIDGETSIZE_MAX and a height of -5 at 0, instead of overflowing
    // the integer conversion.
    TLogForm* form = Create("object X: TLogForm\n  Width = 3e16\n  Height = -5\nend\n");
    EXPECT_EQ(form->ClientWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(form->ClientHeight(), 0);
}

// The first form created becomes MainForm and is shown; later forms start hidden. Activating the
// first window, then the second, then the first again puts two "activate" entries in the first
// form's log. Closing the main window sets Terminated, and DestroyForms frees the forms newest
// first.
TEST_F(FormTest, CreationActivationCloseAndDestructionInOrder) {
    TLogForm* form = Create();
    ASSERT_EQ(form->log, std::vector<std::string>{"create complete"});
    EXPECT_EQ(Application().MainForm(), form);
    EXPECT_TRUE(form->Showing()) << "the first window is the main window and is shown";
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    TLogForm* second = Create();
    EXPECT_FALSE(second->Showing()) << "later windows are created hidden";
    second->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->Window()));
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "activate"), 2) << "each activation";

    form->Close();
    EXPECT_EQ(form->log.back(), "close");
    EXPECT_TRUE(Application().Terminated()) << "closing the main window ends the application";
    second->SetName("Second");
    // destroyed is static and shared by every TLogForm, so it is cleared here to drop names left
    // by earlier forms and tests.
    TLogForm::destroyed.clear();
    Application().DestroyForms();
    EXPECT_EQ(TLogForm::destroyed, (std::vector<std::string>{"Second", "LogForm"})) << "newest first";
}

TEST_F(FormTest, WindowPropertiesFromTheDescription) {
    TLogForm* form = Create();
    QWidget* w = form->Window();
    EXPECT_EQ(w->windowTitle(), "Log");
    EXPECT_EQ(form->HostSurface()->size(), QSize(300, 200));
    // With bsSingle the window's minimum and maximum sizes are equal, so it cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "bsSingle is not resizable";
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((w->frameGeometry().center() - screenCentre).manhattanLength(), 2);
    EXPECT_EQ(form->BackgroundColor(), TForm::BackgroundStyleColor);
    // The pixel is opaque ARGB grey, with red, green and blue all 0xF1, read from the empty lower
    // part of the client area below the buttons.
    EXPECT_EQ(form->HostSurface()->grab().toImage().pixel(150, 120), 0xFFF1F1F1u);

    TLogForm* about = Create(R"(object AboutBox: TLogForm
  ClientWidth = 100
  ClientHeight = 80
  BorderIcons = [biSystemMenu]
  FormStyle = fsStayOnTop
  Fill.Color = claBlack
  Fill.Kind = bkSolid
end
)");
    about->Show();
    // AboutBox gives no Position, so the window keeps its designed place. With no coordinates in
    // the description, that is (0, 0).
    EXPECT_EQ(about->Window()->frameGeometry().topLeft(), QPoint(0, 0)) << "poDesigned at (0, 0)";
    EXPECT_TRUE(about->Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(about->Window()->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The solid black fill replaces the default background. It is read at the centre of the 100 x
    // 80 client area.
    EXPECT_EQ(about->HostSurface()->grab().toImage().pixel(50, 40), 0xFF000000u);
}

// The StyleBook property names a child declared after it, so it can only be resolved once the
// whole description has been read. Deleting the style book must also clear the form's pointer,
// which the last check shows.
TEST_F(FormTest, StyleBookIsResolvedAfterLoading) {
    TLogForm* form = Create(R"(object F: TLogForm
  StyleBook = StyleBook1
  object StyleBook1: TStyleBook
  end
end
)");
    ASSERT_NE(form->StyleBook(), nullptr);
    EXPECT_EQ(form->StyleBook()->Name(), "StyleBook1");
    delete form->StyleBook();
    EXPECT_EQ(form->StyleBook(), nullptr);
}

// ShowModal runs its own loop, so the zero-delay callback runs inside it. The callback checks the
// modal state, clicks the main form's button, which must be ignored, then clicks the modal form's
// Close button to end the run. A run ended by closing returns mrCancel.
TEST_F(FormTest, ShowModalBlocksTheOthersAndReturnsOnClose) {
    TLogForm* main = Create();
    TLogForm* modal = Create(R"(object Modal: TLogForm
  ClientWidth = 120
  ClientHeight = 60
  OnClose = FormClose
  object CloseButton: TCornerButton
    Width = 80
    Height = 22
    Text = 'Close'
    OnClick = CloseClick
  end
end
)");
    auto* mainButton = dynamic_cast<TButton*>(main->FindComponent("FirstButton"));
    auto* closeButton = dynamic_cast<TButton*>(modal->FindComponent("CloseButton"));
    bool sawModal = false;
    QTimer::singleShot(0, [&] {
        sawModal =
            modal->IsModal() && modal->Showing() && QApplication::activeModalWidget() == modal->Window();
        // Through the window system, which knows of the modal run.
        QTest::mouseClick(main->Window()->windowHandle(), Qt::LeftButton, {},
                          mainButton->PushButton()->mapTo(main->Window(), QPoint(10, 10)));
        QTest::mouseClick(closeButton->PushButton(), Qt::LeftButton);
    });
    const int result = modal->ShowModal();
    EXPECT_TRUE(sawModal);
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(modal->Showing());
    EXPECT_FALSE(modal->IsModal());
    EXPECT_EQ(modal->log, std::vector<std::string>{"close"});
    EXPECT_EQ(std::count(main->log.begin(), main->log.end(), "click FirstButton"), 0)
        << "the other windows take no input during the modal run";
    EXPECT_FALSE(Application().Terminated()) << "closing a modal window does not end the application";
    // The same click through the window handle now reaches the button, because the modal run has
    // ended.
    QTest::mouseClick(main->Window()->windowHandle(), Qt::LeftButton, {},
                      mainButton->PushButton()->mapTo(main->Window(), QPoint(10, 10)));
    EXPECT_EQ(std::count(main->log.begin(), main->log.end(), "click FirstButton"), 1)
        << "and afterwards they do";

    // The close box, too, ends the modal run.
    QTimer::singleShot(0, [&] { modal->Window()->close(); });
    // Closing through the window's close box must also end ShowModal and run OnClose.
    modal->ShowModal();
    EXPECT_EQ(modal->log.back(), "close");
}

TEST_F(FormTest, TabOrderGivesTheFocusOrder) {
    // TabOrderList sorts the controls by TabOrder: FirstButton 0, Mutations 1, MaxGen 6, Offspring
    // 7, then LastButton, which has none. Tab then moves Qt's focus in the same order.
    TLogForm* form = Create();
    std::vector<std::string> names;
    for (TControl* c : form->TabOrderList())
        names.push_back(c->Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"FirstButton", "Mutations", "MaxGen", "Offspring", "LastButton"}));

    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    auto widget = [&](const char* name) { return form->FindComponent(name)->As<TControl>()->NativeWidget(); };
    widget("Mutations")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget("MaxGen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget("Offspring"));

    // A new TabOrder takes effect at once.
    form->FindComponent("Offspring")->As<TControl>()->SetTabOrder(2);
    // Offspring now has 2, which puts it between Mutations (1) and MaxGen (6). Tab from Mutations
    // therefore reaches Offspring first, then MaxGen.
    widget("Mutations")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget("Offspring"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget("MaxGen"));
}

// The form's KeyDown sees each key before the focused edit does. Keys that it passes on reach the
// edit, so typing "ab" appears in the text. swallowFrom..swallowTo is a range of keys the form
// keeps. With both ends set to C, that key never reaches the edit.
TEST_F(FormTest, KeyDownSeesKeysFirstAndPassesThemOn) {
    TLogForm* form = Create();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    auto* edit = dynamic_cast<TEdit*>(form->FindComponent("Mutations"));
    edit->SetText("");
    edit->NativeWidget()->setFocus();
    QTest::keyClicks(edit->NativeWidget(), "ab");
    EXPECT_EQ(edit->Text(), "ab");
    EXPECT_EQ(form->keysSeen, (std::vector<int>{Qt::Key_A, Qt::Key_B}));
    EXPECT_EQ(form->keysPassedOn, form->keysSeen);

    form->swallowFrom = form->swallowTo = Qt::Key_C;
    QTest::keyClick(edit->NativeWidget(), Qt::Key_C);
    EXPECT_EQ(edit->Text(), "ab") << "a key the window keeps never reaches the control";
}

TEST_F(FormTest, WindowMenuCommandsReachKeyDown) {
    TLogForm* form = Create();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    // Adds a separator and an entry with id 1025 to the window menu. Later checks find the entry
    // by its text.
    form->WindowMenu().AppendSeparator();
    form->WindowMenu().Append(1025, "About...");

    // A right-click on the window's background opens the menu, through the window system.
    QTest::mousePress(form->Window()->windowHandle(), Qt::RightButton, {}, QPoint(250, 150));
    // MenuEntry finds the entry only while a menu holding it is open; when no menu opened, as with
    // F10 alone below, it returns null.
    EXPECT_NE(MenuEntry("About..."), nullptr);
    CloseOpenMenu();
    QTest::mouseRelease(form->Window()->windowHandle(), Qt::RightButton, {}, QPoint(250, 150));

    // So do the keyboard's menu keys, for those who cannot use a mouse: the Menu key, Shift+F10.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                          std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QTest::keyClick(form->Window(), key, modifiers);
        EXPECT_NE(MenuEntry("About..."), nullptr) << key;
        CloseOpenMenu();
    }
    QTest::keyClick(form->Window(), Qt::Key_F10);
    EXPECT_EQ(MenuEntry("About..."), nullptr) << "F10 alone is another key";

    // So does Alt+Space; its entry arrives as key 11024 and the default handling never sees it.
    QTest::keyClick(form->Window(), Qt::Key_Space, Qt::AltModifier);
    QAction* about = MenuEntry("About...");
    ASSERT_NE(about, nullptr);
    ASSERT_NE(MenuEntry("Minimize"), nullptr);
    ASSERT_NE(MenuEntry("Close"), nullptr);
    form->keysSeen.clear(); // the Alt key itself
    form->keysPassedOn.clear();
    about->trigger();
    CloseOpenMenu();
    // Triggering "About..." delivers its entry to KeyDown as key 11024. The form keeps that key,
    // so nothing is passed on.
    EXPECT_EQ(form->keysSeen, std::vector<int>{11024});
    EXPECT_TRUE(form->keysPassedOn.empty());

    struct Case {
        int id;
        std::vector<int> seen;
        std::vector<int> passedOn;
    };
    // Each id sent as a system command either reaches KeyDown as a key or does not, and for some
    // the key is also passed on. 1035 and 1038 are passed on while 1025 and 1034 are kept, and
    // 1024 and 1039 reach KeyDown not at all.
    for (const Case& c : {Case{1025, {11024}, {}}, Case{1034, {11033}, {}}, Case{1035, {11034}, {11034}},
                          Case{1038, {11037}, {11037}}, Case{1024, {}, {}}, Case{1039, {}, {}}}) {
        form->keysSeen.clear();
        form->keysPassedOn.clear();
        form->SystemCommand(c.id);
        EXPECT_EQ(form->keysSeen, c.seen) << c.id;
        EXPECT_EQ(form->keysPassedOn, c.passedOn) << c.id;
    }
}

// In a text box the Menu key opens the box's own menu, as a right click there does; Shift+F10 still
// opens the window's.
TEST_F(FormTest, TheMenuKeyInATextBoxOpensTheBoxsOwnMenu) {
    TLogForm* form = Create();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    form->WindowMenu().Append(1025, "About...");
    QWidget* edit = dynamic_cast<TEdit*>(form->FindComponent("Mutations"))->NativeWidget();
    edit->setFocus();
    // A text box's own context menu is told apart from the window menu by an entry whose text
    // begins with "Select All".
    const auto boxMenuOpen = [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        const QList<QAction*> actions = menu->actions();
        return std::any_of(actions.begin(), actions.end(),
                           [](const QAction* a) { return a->text().startsWith("Select All"); });
    };
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool boxMenu;
    };
    for (const Case& c : {Case{Qt::Key_Menu, {}, true}, Case{Qt::Key_F10, Qt::ShiftModifier, false}}) {
        SCOPED_TRACE(c.key);
        QTest::keyClick(edit, c.key, c.modifiers);
        // The popup may appear only after events have been processed, so the test waits up to 1 s
        // for any popup before checking which one it is.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 1000));
        EXPECT_EQ(boxMenuOpen(), c.boxMenu);
        EXPECT_EQ(MenuEntry("About...") != nullptr, !c.boxMenu);
        CloseOpenMenu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 1000));
        // Closing the popup can take activation and focus from the edit. Both are given back so
        // that the next key press goes to the edit again.
        edit->activateWindow();
        edit->setFocus();
    }
}

// Close from the second form's window menu hides that form and runs its OnClose. The application
// does not end, because that form is not the main one. On the main form's menu, Minimize must be
// present and enabled, since its BorderIcons include biMinimize.
TEST_F(FormTest, WindowMenuCloseAndMinimize) {
    TLogForm* form = Create();
    TLogForm* other = Create();
    other->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other->Window()));
    other->PopupWindowMenu({0, 0});
    MenuEntry("Close")->trigger();
    CloseOpenMenu();
    EXPECT_FALSE(other->Showing());
    EXPECT_EQ(other->log.back(), "close");
    EXPECT_FALSE(Application().Terminated());

    form->PopupWindowMenu({0, 0});
    QAction* minimize = MenuEntry("Minimize");
    ASSERT_NE(minimize, nullptr);
    EXPECT_TRUE(minimize->isEnabled());
    CloseOpenMenu();
}

} // namespace
} // namespace vorlan::testing
