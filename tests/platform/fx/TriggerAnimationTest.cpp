/*
 * Drives a styled control whose style is read from the kit's speed-button style file, then checks
 * the animations under its "background" rectangle as hover, press and focus change. The fixture
 * registers the paint and fx classes before ApplyStyleLookup reads the style text, then finds the
 * background and collects its animation children in order. Time moves only through the clock
 * test's StepTo and Now, so colours can be read at the moment of a state change and again after
 * it. The tests also check which children are searched for animations, and that a hidden parent
 * starts none.
 */
#include "platform/controls/PaintClasses.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/StyledControl.h"
#include "platform/controls/Surface.h"
#include "platform/fx/Animation.h"
#include "platform/fx/FxClasses.h"
#include "platform/objects/ObjectReader.h"
#include "tests/platform/fx/AnimationTestClock.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace vorlan {
namespace {

// The speed button's default style as the kit ships it, less its caption and picture elements,
// whose classes belong to the kit.
std::string SpeedButtonStyle() {
    // The macro holds a string literal, and the path is joined to it at compile time.
    QFile file(VORLAN_SOURCE_DIR "/resources/kit/KITSPEEDBUTTONSTYLE.style");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string text = file.readAll().toStdString();
    // Everything from the first kit element onward is dropped, and "end" closes the outer object
    // again. If the text is missing, npos keeps the whole file, but the EXPECT_NE flags it.
    const size_t kitElements = text.find("  object TKitHTMLText");
    EXPECT_NE(kitElements, std::string::npos);
    return text.substr(0, kitElements) + "end";
}

// A button-like control whose style is that text.
class TStyleProbe : public TStyledControl {
public:
    // Every style lookup reads and parses the file again.
    std::unique_ptr<TBaseObject> ResolveStyleObject() override {
        return ReadObjectFromText(SpeedButtonStyle());
    }
};

class TriggerAnimationTest : public testing::AnimationClockTest {
protected:
    TriggerAnimationTest() {
        // The classes are registered before the lookup so that the style text's objects can be
        // built.
        RegisterPaintClasses();
        RegisterFxClasses();
        button.SetSize(39, 36);
        button.ApplyStyleLookup();
        background = button.FindStyleResource("background")->As<TRectangle>();
        // Running() reports animations in this child order, so each step's vector indexes them by
        // position.
        for (TBaseObject* child : background->Children()) {
            if (auto* animation = child->As<TAnimation>()) {
                animations.push_back(animation);
            }
        }
    }

    std::vector<bool> Running() const {
        std::vector<bool> running;
        for (const TAnimation* animation : animations) {
            running.push_back(animation->Running());
        }
        return running;
    }

    TStyleProbe button;
    TRectangle* background = nullptr;
    std::vector<TAnimation*> animations;
};

TEST_F(TriggerAnimationTest, HoverPressLeaveAndReleaseRunTheMatchingAnimations) {
    ASSERT_EQ(animations.size(), 5u);
    enum Event { Enter, Leave, Press, Release };
    struct Step {
        Event event;
        std::vector<bool> running;
        TAlphaColor colourAtOnce;
        TAlphaColor colourAfter;
        float opacityAfter;
    };
    // colourAtOnce is read straight after the event, and colourAfter and opacityAfter after the
    // clock moves 0.5 on.
    const Step steps[] = {
        {Enter, {true, true, false, false, false}, 0xFFEFEFEF, 0xFFFFD541, 1},
        {Press, {false, false, false, false, true}, 0xFFDCAE0D, 0xFFFFD541, 1},
        {Leave, {false, false, false, true, false}, 0xFFFFD541, 0xFFDCAE0D, 1},  // the inverse one, backwards
        {Release, {true, false, true, false, false}, 0xFFFFD541, 0xFFEFEFEF, 0}, // TriggerInverse of the fade
        {Enter, {true, true, false, false, false}, 0xFFEFEFEF, 0xFFFFD541, 1},
        {Leave, {true, false, true, false, false}, 0xFFFFD541, 0xFFEFEFEF, 0},
    };
    int index = 0;
    for (const Step& step : steps) {
        switch (step.event) {
        case Enter:
            button.SetIsMouseOver(true);
            break;
        case Leave:
            button.SetIsMouseOver(false);
            break;
        case Press:
            button.SetIsPressed(true);
            break;
        case Release:
            button.SetIsPressed(false);
            break;
        }
        EXPECT_EQ(Running(), step.running) << "step " << index;
        EXPECT_EQ(background->Fill()->Color(), step.colourAtOnce) << std::hex << "step " << index;
        // StepTo takes an absolute time, so the clock is advanced from Now.
        StepTo(Now() + 0.5);
        EXPECT_EQ(background->Fill()->Color(), step.colourAfter) << std::hex << "step " << index;
        EXPECT_NEAR(background->Opacity(), step.opacityAfter, 1e-4) << "step " << index;
        ++index;
    }
}

TEST_F(TriggerAnimationTest, TheHoveredButtonLightsUpYellowOnScreen) {
    // Pixel (20, 18) is near the middle of the 39 x 36 button.
    const QColor before = RenderControl(button).pixelColor(20, 18);
    EXPECT_LT(before.alpha(), 8) << "the background is all but transparent at rest";
    button.SetIsMouseOver(true);
    StepTo(0.5);
    const QColor lit = RenderControl(button).pixelColor(20, 18);
    EXPECT_EQ(lit.alpha(), 255);
    EXPECT_GT(lit.red(), 200);
    EXPECT_GT(lit.green(), 170);
    EXPECT_LT(lit.blue(), 120) << "yellow";
}

TEST_F(TriggerAnimationTest, AStateChangeStopsRunningTriggeredAnimationsAtTheirEnds) {
    button.SetIsMouseOver(true);
    // After 0.1 the fade-in is about halfway, at an opacity near 0.5.
    StepTo(0.1);
    EXPECT_NEAR(background->Opacity(), 0.5, 0.01);
    // Pressing first stops the running hover animations at their end values, then starts the press
    // one, so both the stopped opacity and the new colour show at once.
    button.SetIsPressed(true);
    EXPECT_EQ(background->Opacity(), 1) << "the fade-in stopped at its end";
    EXPECT_EQ(background->Fill()->Color(), 0xFFDCAE0Du) << "the press animation started after the stop";
}

TEST_F(TriggerAnimationTest, TriggerInverseIsTestedFirstAndOnlyLockedNonHitTestableChildrenAreSearched) {
    // Each animation sets Opacity to a stop value of 0.5 and is started by the states named in its
    // trigger strings.
    auto add = [](TBaseObject& parent, const char* trigger, const char* inverse) {
        auto* animation = new TFloatAnimation;
        animation->SetTrigger(trigger);
        animation->SetTriggerInverse(inverse);
        animation->SetPropertyName("Opacity");
        animation->SetStopValue(0.5f);
        animation->SetParent(&parent);
        return animation;
    };
    // Each child is a TLayout under the button with the given Locked and HitTest flags, so only
    // that child's flags decide whether its animation is found.
    auto child = [this](bool locked, bool hitTest) {
        auto* control = new TLayout;
        control->SetLocked(locked);
        control->SetHitTest(hitTest);
        control->SetParent(&button);
        return control;
    };
    // Both strings name focus in different letter case. The test expects the inverse trigger to
    // match first, so the animation runs backwards.
    TFloatAnimation* both = add(button, "isfocused=TRUE", "IsFocused=true");
    TFloatAnimation* inLocked = add(*child(true, false), "IsFocused=true", "");
    TFloatAnimation* inHitTestable = add(*child(true, true), "IsFocused=true", "");
    TFloatAnimation* inUnlocked = add(*child(false, false), "IsFocused=true", "");
    TFloatAnimation* otherState = add(button, "IsMouseOver=false", "");

    button.SetIsFocused(true);
    EXPECT_TRUE(both->Running());
    EXPECT_TRUE(both->Inverse()) << "ran backwards";
    EXPECT_TRUE(inLocked->Running());
    EXPECT_FALSE(inHitTestable->Running());
    EXPECT_FALSE(inUnlocked->Running());
    // Its condition holds while the mouse is away, but focus is the state that changed, so it does
    // not start.
    EXPECT_FALSE(otherState->Running()) << "holds, but does not name the state that changed";
}

TEST_F(TriggerAnimationTest, NothingStartsWhileTheAnimationsParentIsHidden) {
    // A hidden background blocks all five of its animations, even though the button's state
    // changes.
    background->SetVisible(false);
    button.SetIsMouseOver(true);
    EXPECT_EQ(Running(), std::vector<bool>(5, false));
}

} // namespace
} // namespace vorlan
