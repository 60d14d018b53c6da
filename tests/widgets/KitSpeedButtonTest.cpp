// The kit's speed button: construction, where its style comes from, the picture and caption
// layouts, the disabled look, checked groups, StaysPressed, the faulty-style error, and the hover
// and press colours of its default style on the animation layer's test clock.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include "KitTestSupport.h"
#include "platform/windows/Dialogs.h"
#include "platform/controls/Image.h"
#include "platform/objects/InvalidCast.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/Surface.h"
#include "tests/platform/fx/AnimationTestClock.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitBitmapContainer.h"
#include "widgets/KitHTMLText.h"
#include "widgets/KitSpeedButton.h"

namespace vorlan::test {
namespace {

// BareLayout is a TLayout root without "layoutoverride", while MarkedLayout has one. RectangleRoot
// is not a layout. WrongImage's "image" element is a TText. MarkedLayout and RectangleRoot carry
// "mine", so a test can tell whether the looked-up tree was used.
constexpr std::string_view kStyleBook = R"(object _1: TLayout
  object TLayout
    StyleName = 'BareLayout'
    object TRectangle
      StyleName = 'background'
    end
  end
  object TLayout
    StyleName = 'MarkedLayout'
    object TLayout
      StyleName = 'layoutoverride'
    end
    object TRectangle
      StyleName = 'mine'
    end
  end
  object TRectangle
    StyleName = 'RectangleRoot'
    object TRectangle
      StyleName = 'mine'
    end
  end
  object TRectangle
    StyleName = 'WrongImage'
    object TText
      StyleName = 'image'
    end
  end
end)";

// StepTo moves the animation test clock, so animations advance only when a test steps it.
class KitSpeedButtonTest : public vorlan::testing::AnimationClockTest {
protected:
    KitSpeedButtonTest() {
        // Classes are registered and the style book is loaded before any button exists, so every
        // lookup can find these styles.
        RegisterAllClasses();
        window_.LoadStyles(kStyleBook);
    }

    TKitSpeedButton* NewButton(const std::string& group = {}, const std::string& name = {}) {
        // The window owns and parents each button. Tests leave the buttons to it or delete one on
        // purpose, which removes it from the window.
        auto* b = new TKitSpeedButton(&window_);
        b->SetParent(&window_);
        b->SetName(name);
        b->SetGroupName(group);
        return b;
    }

    // 39 × 36 is the size the layout cases measure against.
    TKitSpeedButton* StyledButton(float w = 39, float h = 36) {
        TKitSpeedButton* b = NewButton();
        b->SetSize(w, h);
        b->ApplyStyleLookup();
        return b;
    }

    TStyleWindow window_;
};

TEST_F(KitSpeedButtonTest, ANewButtonShowsItsCaptionOnlyAndIsUnchecked) {
    TKitSpeedButton* b = NewButton();
    EXPECT_EQ(b->Width(), 140);
    EXPECT_EQ(b->Height(), 30);
    EXPECT_TRUE(b->ShowText());
    EXPECT_FALSE(b->ShowImage());
    EXPECT_FALSE(b->IsChecked());
    EXPECT_FALSE(b->StaysPressed());
    EXPECT_TRUE(b->CanFocus());
    EXPECT_TRUE(b->Bitmap()->IsEmpty());
    EXPECT_EQ(b->GroupName(), "");
    // The write is ignored; the property always reads back its fixed value.
    b->SetPropertyPath("Version", Value::Str("1.1.0.3"));
    EXPECT_EQ(b->GetPropertyPath("Version")->text, "1.0.0.1");
    EXPECT_EQ(b->GetStyleBaseName(), "TKitSpeedButton");
    // The resource name differs in case from KITSPEEDBUTTONSTYLE. It is still found, because
    // resources are matched without regard to case.
    EXPECT_EQ(b->GetStyleResourceName(), "KitSpeedButtonstyle");
}

TEST_F(KitSpeedButtonTest, StyleReplacementRule) {
    struct Case {
        const char* lookup;
        const char* rootStyleName; // "kitspeedbuttonstyle": the resource's own tree
        bool hasMine;
    };
    // An empty or unknown lookup, and a TLayout root without "layoutoverride", all give the
    // resource's own tree. A TLayout with "layoutoverride", or a root that is not a layout, is
    // used as it is, "mine" included.
    const Case cases[] = {
        {"", "kitspeedbuttonstyle", false},           // the framework's bare speed-button layout
        {"NoSuchStyle", "kitspeedbuttonstyle", false}, // falls through to the default names
        {"BareLayout", "kitspeedbuttonstyle", false},
        {"MarkedLayout", "", true},
        {"RectangleRoot", "", true},
    };
    for (const Case& c : cases) {
        TKitSpeedButton* b = NewButton();
        b->SetStyleLookup(c.lookup);
        b->ApplyStyleLookup();
        ASSERT_NE(b->StyleObject(), nullptr) << c.lookup;
        EXPECT_EQ(b->StyleObject()->StyleName(), c.rootStyleName) << c.lookup;
        EXPECT_EQ(b->FindStyleResource("mine") != nullptr, c.hasMine) << c.lookup;
    }
}

TEST_F(KitSpeedButtonTest, WithoutTheFrameworksDefaultStylesNothingIsFound) {
    // The default styles are reduced to an empty layout. ResetDefaultStyles restores them for
    // later tests, and it still runs, because a failed EXPECT does not end the test.
    SetDefaultStyleText("object _1: TLayout\nend");
    TKitSpeedButton* b = NewButton();
    b->ApplyStyleLookup();
    EXPECT_EQ(b->StyleObject(), nullptr) << "nothing found stays nothing: no resource fallback";
    ResetDefaultStyles();
}

TEST_F(KitSpeedButtonTest, TheDefaultStyleCarriesTheCaptionAndPicture) {
    TKitSpeedButton* b = NewButton();
    // Text set before the style is applied reaches the caption at application, and later writes go
    // straight through.
    b->SetText("<b>Go</b>");
    b->ApplyStyleLookup();
    ASSERT_NE(b->GetText(), nullptr);
    EXPECT_NE(b->GetText()->As<TKitHTMLText>(), nullptr);
    EXPECT_EQ(b->GetText()->Text(), "<b>Go</b>");
    b->SetText("Stop");
    EXPECT_EQ(b->GetText()->Text(), "Stop");
    ASSERT_NE(b->GetImage(), nullptr);
    EXPECT_FALSE(b->GetImage()->Visible());
    ASSERT_NE(b->GetBackGround(), nullptr);
    // The background stays invisible while the button is neither checked nor pressed.
    EXPECT_EQ(b->GetBackGround()->Opacity(), 0) << "unchecked, not pressed";
}

TEST_F(KitSpeedButtonTest, PictureAndCaptionLayouts) {
    struct Case {
        bool showImage, showText;
        bool imageVisible, textVisible;
        TRectF image; // position and size within the 39 x 36 button
    };
    // The picture alone fills the button inside 3 units on each side: 39 − 6 = 33 by 36 − 6 = 30.
    // With the caption it sits on the left, 20 wide.
    const Case cases[] = {
        {true, false, true, false, {3, 3, 33, 30}}, // the help button: the picture fills it inside 3 units
        {true, true, true, true, {3, 3, 20, 30}},   // picture on the left, 20 wide; caption beside it
        {false, true, false, true, {}},
    };
    for (const Case& c : cases) {
        TKitSpeedButton* b = NewButton();
        b->SetSize(39, 36);
        b->SetShowImage(c.showImage);
        b->SetShowText(c.showText);
        b->ApplyStyleLookup();
        TKitBitmap* image = b->GetImage();
        EXPECT_EQ(image->Visible(), c.imageVisible);
        EXPECT_EQ(b->GetText()->Visible(), c.textVisible);
        if (!c.imageVisible)
            continue;
        EXPECT_EQ((TRectF{image->Position()->X(), image->Position()->Y(), image->Width(), image->Height()}), c.image)
            << c.showText;
        if (c.showText) {
            // The picture's left padding 3, its width 20 and its right padding 3 come first, then
            // the caption's own left padding of 6 from the default style.
            EXPECT_EQ(b->GetText()->Position()->X(), 3 + 20 + 3 + 6) << "the caption keeps clear of the picture";
        }
    }
}

TEST_F(KitSpeedButtonTest, LaterWritesReachTheStyle) {
    TKitSpeedButton* b = StyledButton();
    b->SetShowImage(true);
    EXPECT_TRUE(b->GetImage()->Visible());
    // The picture's alignment follows whether the caption is shown: Left beside it, Client alone.
    EXPECT_EQ(b->GetImage()->Align(), TAlignLayout::Left) << "the caption is still shown";
    b->SetShowText(false);
    EXPECT_FALSE(b->GetText()->Visible());
    EXPECT_EQ(b->GetImage()->Align(), TAlignLayout::Client);

    TKitBitmapContainer container;
    TImage linked;
    QImage red(4, 4, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    // The button's picture is copied into the image element, which keeps its own bitmap object.
    b->Bitmap()->SetImage(red);
    EXPECT_EQ(b->GetImage()->Bitmap()->Width(), 4) << "a copy of the button's picture";
    EXPECT_NE(b->GetImage()->Bitmap(), b->Bitmap());
    b->SetBitmapName("logo");
    b->SetBitmapContainer(&container);
    b->SetLinkedImage(&linked);
    EXPECT_EQ(b->GetImage()->BitmapName(), "logo");
    EXPECT_EQ(b->GetImage()->BitmapContainer(), &container);
    EXPECT_EQ(b->GetImage()->LinkedImage(), &linked);
    // The picture element gets the container at once; the caption gets it only when the style is
    // next applied.
    EXPECT_EQ(b->GetText()->As<TKitHTMLText>()->BitmapContainer(), nullptr)
        << "the caption gets the container at the next style application";
    b->ApplyStyleLookup();
    EXPECT_EQ(b->GetText()->As<TKitHTMLText>()->BitmapContainer(), &container);
    EXPECT_EQ(b->GetImage()->Bitmap()->Width(), 4);
    EXPECT_EQ(b->GetImage()->LinkedImage(), &linked);
}

TEST_F(KitSpeedButtonTest, ReferencesAreForgottenWhenTheirObjectsGo) {
    TKitSpeedButton* b = StyledButton();
    auto container = std::make_unique<TKitBitmapContainer>();
    auto linked = std::make_unique<TImage>();
    b->SetBitmapContainer(container.get());
    b->SetLinkedImage(linked.get());
    // Destroying the container and the image clears both references, and a fresh style application
    // passes no image on.
    container.reset();
    linked.reset();
    EXPECT_EQ(b->BitmapContainer(), nullptr);
    EXPECT_EQ(b->LinkedImage(), nullptr);
    b->ApplyStyleLookup();
    EXPECT_EQ(b->GetImage()->LinkedImage(), nullptr);
}

TEST_F(KitSpeedButtonTest, ADisabledButtonShowsItsPictureAtHalfOpacity) {
    TKitSpeedButton* b = StyledButton();
    EXPECT_EQ(b->GetImage()->Opacity(), 1);
    b->SetEnabled(false);
    // Disabling halves the picture's opacity; the value holds after a new style and returns to 1
    // on enabling.
    EXPECT_EQ(b->GetImage()->Opacity(), 0.5f);
    b->ApplyStyleLookup();
    EXPECT_EQ(b->GetImage()->Opacity(), 0.5f) << "also in a new style";
    b->SetEnabled(true);
    EXPECT_EQ(b->GetImage()->Opacity(), 1);
}

// RectangleRoot has neither an image nor a text element, so these setters only store their values.
TEST_F(KitSpeedButtonTest, WithoutImageOrTextElementsWritesOnlyStore) {
    TKitSpeedButton* b = NewButton();
    b->SetStyleLookup("RectangleRoot");
    b->ApplyStyleLookup();
    b->SetShowImage(true);
    b->SetShowText(false);
    b->SetEnabled(false);
    EXPECT_TRUE(b->ShowImage());
    EXPECT_FALSE(b->ShowText());
    EXPECT_EQ(b->GetImage(), nullptr);
}

class Changes {
public:
    // Replaces any OnChange handler with one that logs the button's name and checked state at each
    // change.
    void Watch(TKitSpeedButton& b) {
        b.OnChange.handler = [this](TBaseObject& sender) {
            auto& button = static_cast<TKitSpeedButton&>(sender);
            log.push_back(button.Name() + (button.IsChecked() ? "+" : "-"));
        };
    }
    std::vector<std::string> log;
};

TEST_F(KitSpeedButtonTest, CheckingOneButtonOfAGroupUnchecksTheOthers) {
    Changes changes;
    TKitSpeedButton* a = NewButton("a", "A");
    TKitSpeedButton* b = NewButton("a", "B");
    TKitSpeedButton* c = NewButton("a", "C");
    TKitSpeedButton* other = NewButton("b", "Other");
    TKitSpeedButton* ungrouped = NewButton("", "Ungrouped");
    for (TKitSpeedButton* x : {a, b, c, other, ungrouped})
        changes.Watch(*x);
    // Each group gets one checked button first, so the test starts with A as group "a"'s checked
    // button.
    other->SetIsChecked(true);
    ungrouped->SetIsChecked(true);
    a->SetIsChecked(true);
    changes.log.clear();

    b->SetIsChecked(true);
    EXPECT_FALSE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    EXPECT_FALSE(c->IsChecked());
    EXPECT_TRUE(other->IsChecked()) << "another group";
    EXPECT_TRUE(ungrouped->IsChecked()) << "buttons without a group form their own";
    // A and C, unchecked by the group, each report before B reports its own check.
    EXPECT_EQ(changes.log, (std::vector<std::string>{"A-", "C-", "B+"})) << "the companions first";

    changes.log.clear();
    b->SetIsChecked(false);
    EXPECT_FALSE(b->IsChecked());
    // Unchecking when no companion is checked fires nothing.
    EXPECT_TRUE(changes.log.empty()) << "unchecking the only checked button fires nothing";

    changes.log.clear();
    a->SetIsChecked(true);
    // Writing IsChecked through the property path takes the same group rule: A is unchecked and C
    // reports last.
    c->SetPropertyPath("IsChecked", Value::Bool(true));
    EXPECT_FALSE(a->IsChecked());
    EXPECT_EQ(changes.log.back(), "C+");
}

TEST_F(KitSpeedButtonTest, ACompanionsOnChangeMayFreeOtherButtonsOfTheGroup) {
    // Run under the address sanitizer or memcheck: nothing freed is touched.
    struct Case {
        const char* name;           // also the group
        bool freesTheCheckedButton; // else the companion after A
        std::vector<std::string> log;
    };
    // In the first case A's handler deletes C, so only A and X report. In the second it deletes X,
    // the button being checked, so nothing reports after A.
    const Case cases[] = {
        {"A frees a later companion", false, {"A-", "X+"}},
        {"A frees the button being checked", true, {"A-"}},
    };
    for (const Case& c : cases) {
        Changes changes;
        TKitSpeedButton* a = NewButton(c.name, "A");
        TKitSpeedButton* x = NewButton(c.name, "X");
        TKitSpeedButton* later = NewButton(c.name, "C");
        a->SetIsChecked(true);
        for (TKitSpeedButton* b : {a, x, later})
            changes.Watch(*b);
        TKitSpeedButton* freed = c.freesTheCheckedButton ? x : later;
        // Replaces Watch's handler on A, so the deletion happens inside the group's unchecking of
        // A.
        a->OnChange.handler = [&changes, freed](TBaseObject& sender) {
            changes.log.push_back(sender.Name() + "-");
            delete freed;
        };
        x->SetIsChecked(true);
        EXPECT_EQ(changes.log, c.log) << c.name;
    }
}

TEST_F(KitSpeedButtonTest, InvisibleOrDisabledCompanionsAreNeitherUncheckedNorCounted) {
    Changes changes;
    TKitSpeedButton* a = NewButton("a", "A");
    TKitSpeedButton* hidden = NewButton("a", "Hidden");
    TKitSpeedButton* disabled = NewButton("a", "Disabled");
    TKitSpeedButton* unfocusable = NewButton("a", "Unfocusable");
    auto* panel = new TLayout(&window_);
    panel->SetParent(&window_);
    TKitSpeedButton* inHiddenPanel = NewButton("a", "InHiddenPanel");
    inHiddenPanel->SetParent(panel);
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    unfocusable->SetCanFocus(false);
    panel->SetVisible(false);
    // None of these counts as another's companion, so checking each in turn leaves all of them
    // checked; a is checked last.
    for (TKitSpeedButton* x : {hidden, disabled, unfocusable, inHiddenPanel, a}) {
        changes.Watch(*x);
        x->SetIsChecked(true);
    }
    changes.log.clear();

    // a is already checked, yet writing true reports "A+" again, and the four others are left
    // alone.
    a->SetIsChecked(true);
    EXPECT_TRUE(hidden->IsChecked());
    EXPECT_TRUE(disabled->IsChecked());
    EXPECT_TRUE(unfocusable->IsChecked()) << "one that cannot take focus is no companion either";
    EXPECT_TRUE(inHiddenPanel->IsChecked());
    EXPECT_EQ(changes.log, (std::vector<std::string>{"A+"}));
    changes.log.clear();
    // Unchecking a fires nothing, since only hidden, disabled or unfocusable buttons remain
    // checked.
    a->SetIsChecked(false);
    EXPECT_TRUE(changes.log.empty()) << "the checked but hidden or disabled ones do not count";
}

TEST_F(KitSpeedButtonTest, EachStyleApplicationWritesIsCheckedAgain) {
    // So a checked button fires OnChange again; an unchecked one without checked companions not.
    const struct {
        bool checked;
        std::vector<std::string> log;
    } cases[] = {{true, {"B+"}}, {false, {}}};
    for (const auto& c : cases) {
        TKitSpeedButton* b = StyledButton();
        b->SetName("B");
        // Both cases' buttons share one window, so distinct groups keep the checked case from
        // touching the other.
        b->SetGroupName(c.checked ? "checked" : "unchecked");
        b->SetStaysPressed(true);
        // The state is set before Watch, so the log holds only what the style application writes.
        b->SetIsChecked(c.checked);
        Changes changes;
        changes.Watch(*b);
        b->ApplyStyleLookup();
        EXPECT_EQ(changes.log, c.log) << c.checked;
        EXPECT_EQ(b->GetBackGround()->Opacity(), c.checked ? 1 : 0) << "the new style shows the state";
    }
}

TEST_F(KitSpeedButtonTest, StaysPressedTogglesAndIsCheckedFollowsOnRelease) {
    TKitSpeedButton* b = StyledButton();
    b->MouseDown({5, 5});
    EXPECT_TRUE(b->IsPressed());
    b->MouseUp({5, 5});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_FALSE(b->IsChecked()) << "a plain button does not check";

    b->SetStaysPressed(true);
    // With StaysPressed each press toggles IsPressed: true, false, true. IsChecked keeps its old
    // value until the release copies IsPressed into it, and the background's opacity follows.
    const bool expected[] = {true, false, true};
    for (bool pressed : expected) {
        b->MouseDown({5, 5});
        EXPECT_EQ(b->IsPressed(), pressed);
        EXPECT_EQ(b->IsChecked(), !pressed) << "not yet";
        b->MouseUp({5, 5});
        EXPECT_EQ(b->IsPressed(), pressed) << "stays";
        EXPECT_EQ(b->IsChecked(), pressed);
        EXPECT_EQ(b->GetBackGround()->Opacity(), pressed ? 1 : 0);
    }
}

TEST_F(KitSpeedButtonTest, AClickOfAButtonThatStaysPressedComesBeforeItsChange) {
    // The click belongs to the inherited release handling; IsChecked follows IsPressed after it.
    TKitSpeedButton* b = StyledButton();
    b->SetName("B");
    b->SetStaysPressed(true);
    Changes log;
    log.Watch(*b);
    b->OnClick.handler = [&](TBaseObject&) {
        log.log.push_back(std::string("click, checked ") + (b->IsChecked() ? "+" : "-"));
    };
    // Real Qt mouse events go through the surface to the window. (20, 18) is the middle of the 39
    // × 36 button.
    PaintSurface surface(window_);
    auto mouse = [&](QEvent::Type type) {
        const QPointF at(20, 18);
        QMouseEvent e(type, at, at, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &e);
    };
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    // Unchecking a button without checked companions fires no change.
    EXPECT_EQ(log.log, (std::vector<std::string>{"click, checked -", "B+", "click, checked +"}));

    // So a click handler may free its button: nothing of it is touched afterwards.
    b->OnClick.handler = [&](TBaseObject&) { delete b; };
    // The click handler deletes the button; it is then gone from the window's components.
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(window_.FindComponent("B"), nullptr);
}

TEST_F(KitSpeedButtonTest, AnElementOfTheWrongClassIsReportedAndTheProgramGoesOn) {
    std::vector<std::string> shown;
    SetMessagePresenter([&](const std::string& text, TMsgDlgType) { shown.push_back(text); });
    TKitSpeedButton* b = NewButton();
    // WrongImage's "image" element is a TText. Applying that style directly throws EInvalidCast,
    // and so does asking for the image.
    EXPECT_THROW(b->SetStyleLookup("WrongImage"), EInvalidCast) << "inside a handler, its error box reports it";
    EXPECT_THROW(b->GetImage(), EInvalidCast);

    // On the way to painting, the error is reported once the event loop is back.
    TKitSpeedButton* painted = NewButton();
    // While loading, the bad style is held back. ApplyPendingStyles only queues the error, and the
    // presenter shows it after processEvents.
    painted->BeginLoading();
    painted->SetStyleLookup("WrongImage");
    painted->EndLoading();
    ApplyPendingStyles(window_);
    EXPECT_TRUE(shown.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<std::string>{"Invalid class typecast."}));
    // b still has the faulty style, so a setter that reaches the image element throws.
    EXPECT_THROW(b->SetShowImage(true), EInvalidCast);
    // Puts the default message presenter back for later tests.
    SetMessagePresenter({});
}

TEST_F(KitSpeedButtonTest, HoverLightsUpYellowAndPressDarkens) {
    TKitSpeedButton* b = StyledButton();
    TRectangle* background = b->GetBackGround();
    b->SetIsMouseOver(true);
    // After 0.1 s the background is partway through its fade in.
    StepTo(0.1);
    EXPECT_GT(background->Opacity(), 0.3f) << "fading in";
    EXPECT_LT(background->Opacity(), 0.7f);
    StepTo(0.3);
    EXPECT_EQ(background->Fill()->Color(), 0xFFFFD541u);
    EXPECT_EQ(background->Opacity(), 1);
    // The middle pixel of the rendered button must show the hover colour.
    const QColor lit = RenderControl(*b).pixelColor(20, 18);
    EXPECT_GT(lit.red(), 200);
    EXPECT_GT(lit.green(), 170);
    EXPECT_LT(lit.blue(), 120) << "yellow";

    b->MouseDown({20, 18});
    // Pressing while the mouse is over sets the darker colour at once, the start value of the
    // over-and-pressed animation.
    EXPECT_EQ(background->Fill()->Color(), 0xFFDCAE0Du) << "the darker press colour at once";
    b->MouseUp({20, 18});
    b->SetIsMouseOver(false);
    // Once the mouse leaves and the clock reaches 1 s, the background has faded out completely.
    StepTo(1);
    EXPECT_EQ(background->Opacity(), 0);
}

} // namespace
} // namespace vorlan::test
