// Painted controls as a screen reader finds them under their surface: labels with their text, push
// buttons that can be pressed, nothing for hidden controls, decorations and style elements; and
// changes told without flooding.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QTest>
#include <cstdint>
#include <functional>

#include "platform/controls/ControlAccessible.h"
#include "platform/controls/Label.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/Text.h"
#include "tests/platform/controls/PaintTestWindow.h"

namespace vorlan {
namespace {

using testing::TTestWindow;

struct Seen {
    QAccessible::Role role;
    QString name;
    QString text; // through the text interface, where there is one
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{role " << s.role << ", '" << s.name.toStdString() << "', '" << s.text.toStdString()
               << "'}";
}

std::vector<Seen> ChildrenOf(QAccessibleInterface* parent) {
    std::vector<Seen> seen;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        EXPECT_EQ(parent->indexOfChild(child), i);
        QAccessibleTextInterface* text = child->textInterface();
        seen.push_back({child->role(), child->text(QAccessible::Name),
                        text ? text->text(0, text->characterCount()) : QString()});
    }
    return seen;
}

class ControlAccessibleTest : public ::testing::Test {
protected:
    TTestWindow window{300, 200};
};

TEST_F(ControlAccessibleTest, LabelsButtonsAndNothingElse) {
    window.Add<TText>(0, 0, 100, 20)->SetText("Hello");
    auto* frame = window.Add<TRectangle>(0, 30, 200, 60); // shows no text: its children stand in its place
    window.Add<TText>(10, 10, 80, 20, frame)->SetText("Inner");
    auto* hidden = window.Add<TText>(0, 100, 100, 20);
    hidden->SetText("Hidden");
    hidden->SetVisible(false);
    window.Add<TText>(0, 120, 100, 20);                // no text
    auto* label = window.Add<TLabel>(0, 140, 100, 20); // its style's text element is its own look
    label->SetText("Styled");
    auto* named = window.Add<TText>(0, 160, 100, 20);
    named->SetText("METHINKS");
    named->SetAccessibleName("Target");
    auto* silent = window.Add<TText>(0, 180, 100, 20);
    silent->SetText("decoration");
    silent->SetAccessibleRole(TAccessibleRole::Ignored);
    window.Surface().show();
    window.Grab(); // styles are placed when first painted

    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&window.Surface());
    ASSERT_NE(surface, nullptr);
    const std::vector<Seen> expected{
        {QAccessible::StaticText, "Hello", "Hello"},
        {QAccessible::StaticText, "Inner", "Inner"},
        {QAccessible::StaticText, "Styled", "Styled"},
        {QAccessible::StaticText, "Target", "METHINKS"},
    };
    EXPECT_EQ(ChildrenOf(surface), expected);
    QAccessibleInterface* inner = surface->child(1);
    EXPECT_EQ(inner->parent(), surface) << "a decoration lends its place";
    const QRect onScreen(window.Surface().mapToGlobal(QPoint(10, 40)), QSize(80, 20));
    EXPECT_EQ(inner->rect(), onScreen);
    EXPECT_EQ(surface->childAt(onScreen.center().x(), onScreen.center().y()), inner);
}

TEST_F(ControlAccessibleTest, APaintedButtonIsAPushButtonThatCanBePressed) {
    auto* button = window.Add<TSpeedButton>(10, 10, 60, 30);
    button->SetText("Go");
    int clicks = 0;
    button->OnClick.handler = [&](TBaseObject&) { ++clicks; };
    window.Surface().show();
    window.Grab();

    QWidget* stand = button->FocusWidget();
    ASSERT_NE(stand, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stand);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), "Go");
    button->SetAccessibleName("Start");
    EXPECT_EQ(iface->text(QAccessible::Name), "Start") << "a name given outranks the text";
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1) << "a disabled button is not pressed";
}

// A screen reader asks for each child in turn: the list of a thousand painted labels is worked out once
// for the whole walk, and again only after the painted tree changes, which the next walk then shows.
TEST_F(ControlAccessibleTest, AWalkWorksOutTheListOnceAndAChangeIsSeenAtTheNextWalk) {
    std::vector<TText*> labels;
    for (int i = 0; i < 1000; ++i) {
        labels.push_back(window.Add<TText>(0, static_cast<float>(i % 10) * 20, 100, 20));
        labels.back()->SetText("L" + std::to_string(i));
    }
    auto* frame = window.Add<TRectangle>(150, 0, 100, 100);
    auto* inner = window.Add<TText>(0, 0, 80, 20, frame);
    inner->SetText("Inner");
    window.Surface().show();
    window.Grab();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&window.Surface());
    ASSERT_NE(surface, nullptr);
    const auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < surface->childCount(); ++i)
            out.push_back(surface->child(i)->text(QAccessible::Name).toStdString());
        return out;
    };

    const std::uint64_t before = AccessibleElementListsCollected();
    std::vector<std::string> walked = names();
    ASSERT_EQ(walked.size(), 1001u);
    EXPECT_EQ(walked[999], "L999");
    EXPECT_EQ(walked[1000], "Inner");
    EXPECT_EQ(AccessibleElementListsCollected() - before, 1u) << "one list for a thousand and one children";

    // Each change is seen by the next walk.
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t count;
        std::string last;
    };
    const Case cases[] = {
        {"a label hidden", [&] { labels[0]->SetVisible(false); }, 1000, "Inner"},
        {"the frame hidden", [&] { frame->SetVisible(false); }, 999, "L999"},
        {"a label added", [&] { window.Add<TText>(0, 0, 10, 10)->SetText("New"); }, 1000, "New"},
        {"a text emptied", [&] { labels[999]->SetText(""); }, 999, "New"},
        {"a label set aside", [&] { labels[1]->SetAccessibleRole(TAccessibleRole::Ignored); }, 998, "New"},
        {"a label freed", [&] { delete labels[2]; }, 997, "New"},
    };
    for (const Case& c : cases) {
        c.change();
        walked = names();
        EXPECT_EQ(walked.size(), c.count) << c.what;
        EXPECT_EQ(walked.empty() ? "" : walked.back(), c.last) << c.what;
    }
}

// While something listens, a text that changes at every step is told at once, then at most every
// AccessibleChangeIntervalMs with its latest state; while nothing listens, nothing is told.
TEST_F(ControlAccessibleTest, ChangesAreToldAFewTimesASecondWithTheLatestText) {
    auto* counter = window.Add<TText>(0, 0, 100, 20);
    window.Surface().show();
    std::vector<std::string> told;
    ObserveAccessibleChanges([&](const TControl& c) { told.push_back(c.AccessibleText()); });
    SetAssistiveTechnologyListensForTests(true);

    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 40; ++i) { // 40 steps, 20 ms apart
        counter->SetText(std::to_string(i));
        QTest::qWait(20);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty() && told.back() == "40"; }, 2000))
        << "the last state";
    EXPECT_GE(told.size(), 2u);
    // However slowly this machine ran the steps: one at once, then one an interval at most.
    EXPECT_LE(told.size(), static_cast<size_t>(clock.elapsed() / AccessibleChangeIntervalMs + 2))
        << clock.elapsed() << " ms of changes";
    EXPECT_EQ(told.front(), "1") << "the first at once";

    SetAssistiveTechnologyListensForTests(false);
    told.clear();
    counter->SetText("41");
    QTest::qWait(AccessibleChangeIntervalMs * 2);
    EXPECT_TRUE(told.empty()) << "nothing listens";
    SetAssistiveTechnologyListensForTests(std::nullopt);
    ObserveAccessibleChanges({});
}

} // namespace
} // namespace vorlan
