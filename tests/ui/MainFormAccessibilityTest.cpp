// The main window as a screen reader reads it: every control named, the tile rows as phrases, the
// counter and the end of a run told.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <algorithm>

#include "app/StartUp.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/windows/Button.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Edit.h"
#include "platform/windows/TrackBar.h"
#include "ui/main/MainUnit.h"

namespace vorlan {
namespace {

class MainFormAccessibilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClasses(); }
    void SetUp() override {
        ResetRunStateForTests();
        SetSeedOverride(3);
        // Every message the window would show goes to a lambda that drops it, so no dialog waits
        // for a click during a test.
        SetMessagePresenter([](const std::string&, TMsgDlgType) {});
        form = std::make_unique<TMainForm>(nullptr);
        form->LoadDescription(MainFormDescription());
        form->Show();
        // The returned pixmap is thrown away; only the first paint matters, and it happens before
        // any test looks up the painted elements by name.
        form->HostSurface()->grab(); // styles are placed when first painted
    }
    void TearDown() override {
        // BeforeDestruction runs while the form is still alive, before the unique_ptr frees it.
        // After that the presenter and the global run state go back to their defaults, so the next
        // test starts from nothing.
        form->BeforeDestruction();
        form.reset();
        SetMessagePresenter({});
        ResetRunStateForTests();
    }
    // Looks a component up by its design-time name and views it as T. The name must exist, because
    // FindComponent's result is used directly.
    template <class T> T* C(const char* name) { return form->FindComponent(name)->As<T>(); }
    static QAccessibleInterface* Of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
    // The painted element of the window's surface with this name.
    QAccessibleInterface* Element(const QString& name) {
        // Searches only the direct children of the host surface's accessible interface and matches
        // the Name text exactly. With no match it returns nullptr, which the tests compare against
        // to show that an element is absent.
        QAccessibleInterface* surface = Of(form->HostSurface());
        for (int i = 0; i < surface->childCount(); ++i)
            if (QAccessibleInterface* child = surface->child(i); child->text(QAccessible::Name) == name)
                return child;
        return nullptr;
    }
    static QString Text(QAccessibleInterface* element) {
        // Reads the whole text, from 0 to characterCount. A null element, or one with no text
        // interface, gives "(no text)", so an expected empty string tells an empty row apart from
        // a missing one.
        QAccessibleTextInterface* text = element ? element->textInterface() : nullptr;
        return text ? text->text(0, text->characterCount()) : QString("(no text)");
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormAccessibilityTest, EveryControlIsNamedForWhatItDoes) {
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    };
    // Each case pairs the widget the keyboard reaches with the role and name it must announce. The
    // edits are checked through their inner line edits, and the logs and the help button through
    // their native or focus widgets.
    const Case cases[] = {
        {C<TEdit>("Offspring")->LineEdit(), QAccessible::EditableText, "Offspring"},
        {C<TEdit>("MaxGen")->LineEdit(), QAccessible::EditableText, "Max Generations"},
        {C<TEdit>("Mutations")->LineEdit(), QAccessible::EditableText, "% Mutations"},
        {C<TTrackBar>("TrackBar1")->Slider(), QAccessible::Slider, "Speed"},
        {C<TControl>("KitSpeedButton1")->FocusWidget(), QAccessible::Button, "Help"},
        {C<TControl>("GenerationsMemo")->NativeWidget(), QAccessible::EditableText, "Generations log"},
        {C<TControl>("OffspringMemo")->NativeWidget(), QAccessible::EditableText, "Offspring log"},
        {C<TButton>("RunButton")->PushButton(), QAccessible::Button, "Run"},
        {C<TButton>("ExitButton")->PushButton(), QAccessible::Button, "Exit"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* iface = Of(c.widget);
        // ASSERT rather than EXPECT, because the role and name checks below would dereference a
        // null interface.
        ASSERT_NE(iface, nullptr) << c.name;
        EXPECT_EQ(iface->role(), c.role) << c.name;
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    }
    // The slider starts at 50 on its 0 to 100 range, which its description gives as step 5 of 10.
    EXPECT_EQ(Of(C<TTrackBar>("TrackBar1")->Slider())->text(QAccessible::Description),
              "5 of 10 towards Fast");

    // Nothing the keyboard reaches is left without a name.
    for (TControl* stop : form->TabOrderList()) {
        QWidget* w = stop->FocusWidget();
        // A widget that hands its focus to a proxy is read through that proxy, since the proxy is
        // what takes the focus. Only a page tab list may go without a name.
        QAccessibleInterface* iface = Of(w->focusProxy() ? w->focusProxy() : w);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty() && iface->role() != QAccessible::PageTabList)
            << stop->Name();
    }
}

TEST_F(MainFormAccessibilityTest, TheRowsReadAsTheirPhrasesAndTheCounterAsGenerationN) {
    QAccessibleInterface* target = Element("Envoironment");
    QAccessibleInterface* start = Element("Random Start");
    QAccessibleInterface* fittest = Element("Current Fittest");
    ASSERT_TRUE(target && start && fittest);
    EXPECT_EQ(target->role(), QAccessible::StaticText);
    EXPECT_EQ(Text(target), "METHINKS IT IS LIKE A VORLAN");
    // The random-start row reads the phrase drawn at the reset that follows creation, here from
    // seed 3.
    EXPECT_EQ(Text(start), QString::fromStdString(PhraseText(RandomStart)));
    // The caption "Generation:" is folded into the counter's name, so no separate element carries
    // it.
    EXPECT_EQ(Element("Generation:"), nullptr) << "the counter's caption is part of the counter";

    // A short run at Fast that reaches the target: the fittest row reads the target, all letters
    // match, and the counter says how the run ended.
    C<TEdit>("Offspring")->SetText("1000");
    C<TEdit>("MaxGen")->SetText("1000");
    // 100 is the Fast end. At Fast the whole run is bred inside the Run click, so RunCompleted can
    // be asserted as soon as the click returns.
    C<TTrackBar>("TrackBar1")->SetValue(100);
    QTest::mouseClick(C<TButton>("RunButton")->PushButton(), Qt::LeftButton);
    ASSERT_TRUE(RunCompleted);
    EXPECT_EQ(Text(fittest), "METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(fittest->text(QAccessible::Description), "28 of 28 letters match");
    // The counter's element is named by its caption plus the count, so the name is rebuilt from
    // GenerationCount to find it.
    const QString counter = "Generation: " + QString::number(GenerationCount);
    QAccessibleInterface* count = Element(counter);
    ASSERT_NE(count, nullptr) << counter.toStdString();
    EXPECT_EQ(count->text(QAccessible::Description),
              "target reached after " + QString::number(GenerationCount) + " generations");

    // A run that stops at its limit says so.
    C<TEdit>("Offspring")->SetText("10");
    // With only 10 offspring over 5 generations the test expects the limit, not the target, to end
    // the run.
    C<TEdit>("MaxGen")->SetText("5");
    QTest::mouseClick(C<TButton>("RunButton")->PushButton(), Qt::LeftButton);
    ASSERT_TRUE(RunCompleted);
    EXPECT_EQ(Element("Generation: 5")->text(QAccessible::Description), "generation limit reached");
    // Counts the positions where the fittest phrase equals the target. The lambda's own index i
    // walks TargetPhrase in step with count_if. For example, a phrase matching in all but three
    // places gives 25, and the description then reads "25 of 28 letters match".
    const int matching = static_cast<int>(
        std::count_if(CurrentFittest.begin(), CurrentFittest.end(),
                      [&, i = 0](char c) mutable { return c == TargetPhrase[static_cast<size_t>(i++)]; }));
    EXPECT_EQ(fittest->text(QAccessible::Description), QString::number(matching) + " of 28 letters match");

    // Reset empties the fittest row and clears the counter's description, while the counter keeps
    // its name "Generation: 5".
    QTest::mouseClick(C<TButton>("ResetButton")->PushButton(), Qt::LeftButton);
    EXPECT_EQ(Text(fittest), "") << "an empty row reads as empty";
    EXPECT_EQ(Element("Generation: 5")->text(QAccessible::Description), "");
}

} // namespace
} // namespace vorlan
