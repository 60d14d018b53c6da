/*
 * Reads the speed button's style from text and places it under a probe control as the framework
 * places a style. It collects the five animations under the style's background rectangle, then
 * drives the probe's mouse-over, pressed and focused states. After each change it checks which
 * animations run, and what colour and opacity they leave once the test clock has passed their
 * ends. The small brush, layout and rectangle classes exist only so that the reader can build the
 * style and set Fill.Color through a registered property. The fixture registers them for each test
 * and unregisters them afterwards.
 */
#include "platform/ObjectReader.h"
#include "platform/animation/Animation.h"
#include "platform/animation/FxClasses.h"
#include "tests/platform/AnimationTestClock.h"
#include "tests/platform/TestClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorlan {
namespace {

// Just enough of a layout and a rectangle to read the speed button's style.
class TTestBrush : public TPersistent {
    VORLAN_CLASS(TTestBrush, TPersistent)
public:
    TAlphaColor Color() const { return color_; }
    void SetColor(TAlphaColor c) { color_ = c; }

private:
    // White until the style's Fill.Color line sets it, and then changed by the colour animations
    // through the "Fill.Color" property path.
    TAlphaColor color_ = 0xFFFFFFFF;
};

class TLayout : public TControl {
    VORLAN_CLASS(TLayout, TControl)
public:
    using TControl::TControl;
};

class TRectangle : public TControl {
    VORLAN_CLASS(TRectangle, TControl)
public:
    using TControl::TControl;
    // Gives the member's address so that the "Fill" object property, and the animations'
    // "Fill.Color", reach the rectangle's own brush.
    TTestBrush* Fill() { return &fill_; }

private:
    TTestBrush fill_;
};

VORLAN_DEFINE_CLASS(TTestBrush,
                    [](ClassInfo& c) { c.Color("Color", &TTestBrush::Color, &TTestBrush::SetColor); })
VORLAN_DEFINE_CLASS(TLayout, [](ClassInfo&) {})
VORLAN_DEFINE_CLASS(TRectangle, [](ClassInfo& c) { c.Object("Fill", &TRectangle::Fill); })

// The speed button's default style, its five triggered animations as they are written there.
constexpr const char* SpeedButtonStyle = R"(object TLayout
  StyleName = 'kitspeedbuttonstyle'
  Width = 73.000000000000000000
  Height = 26.000000000000000000
  object TLayout
    StyleName = 'layoutoverride'
    Visible = False
  end
  object TRectangle
    StyleName = 'background'
    Align = alContents
    Width = 73.000000000000000000
    Height = 26.000000000000000000
    Opacity = 0.000099999997473788
    HitTest = False
    Fill.Color = xFFEFEFEF
    object TFloatAnimation
      Duration = 0.200000002980232200
      Trigger = 'IsMouseOver=true'
      TriggerInverse = 'IsMouseOver=false;IsPressed=false'
      StopValue = 1.000000000000000000
      PropertyName = 'Opacity'
    end
    object TColorAnimation
      Duration = 0.200000000000000000
      Trigger = 'IsMouseOver=true;IsPressed=false'
      StartValue = xFFEFEFEF
      StopValue = xFFFFD541
      PropertyName = 'Fill.Color'
    end
    object TColorAnimation
      Duration = 0.200000000000000000
      Trigger = 'IsMouseOver=false;IsPressed=false'
      StartValue = xFFFFD541
      StopValue = xFFEFEFEF
      PropertyName = 'Fill.Color'
    end
    object TColorAnimation
      Duration = 0.200000000000000000
      Inverse = True
      Trigger = 'IsMouseOver=false;IsPressed=true'
      StartValue = xFFDCAE0D
      StopValue = xFFFFD541
      PropertyName = 'Fill.Color'
    end
    object TColorAnimation
      Duration = 0.200000000000000000
      Trigger = 'IsMouseOver=true;IsPressed=true'
      StartValue = xFFDCAE0D
      StopValue = xFFFFD541
      PropertyName = 'Fill.Color'
    end
  end
  object TRectangle
    Align = alClient
    Locked = True
    HitTest = False
  end
end)";

// Each test gets a freshly read style under its own probe, so animation state does not carry over
// between tests.
class TriggerAnimationTest : public testing::AnimationClockTest {
protected:
    TriggerAnimationTest() {
        testing::RegisterTestClasses();
        RegisterFxClasses();
        RegisterClasses<TLayout, TRectangle>();
        std::unique_ptr<TBaseObject> style = ReadObjectFromText(SpeedButtonStyle);
        EXPECT_NE(style, nullptr);
        // Placed as the framework places a style: first child, locked, not hit-testable.
        auto* root = style.release()->As<TControl>();
        root->SetLocked(true);
        root->SetHitTest(false);
        button.InsertObject(0, root);
        // The rectangle is found by its StyleName 'background'. All of its children are
        // animations, so the five entries follow the style's order, and each Running() vector is
        // indexed in that order.
        background = root->FindStyleResource("background")->As<TRectangle>();
        for (TBaseObject* child : background->Children()) {
            animations.push_back(child->As<TAnimation>());
        }
    }
    ~TriggerAnimationTest() override {
        UnregisterClass("TLayout");
        UnregisterClass("TRectangle");
    }

    // One flag per animation, in the order they were collected.
    std::vector<bool> Running() const {
        std::vector<bool> running;
        for (const TAnimation* animation : animations) {
            running.push_back(animation->Running());
        }
        return running;
    }

    testing::TProbe button;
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
    // Each step lists the running flags, the colour read at once (an animation sets its start
    // value when it starts), and the colour and opacity after 0.5, which is past every 0.2
    // duration. On Leave while pressed, only the fourth animation matches; it has Inverse set, so
    // it starts at its StopValue 0xFFFFD541 and ends at 0xFFDCAE0D. On Release, not over and not
    // pressed, the fade's TriggerInverse matches, so the fade runs back to 0 opacity together with
    // the third colour animation.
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
        // Adding 0.5 to the clock carries every started animation past its end, so the values
        // checked next are the final ones.
        StepTo(Now() + 0.5);
        EXPECT_EQ(background->Fill()->Color(), step.colourAfter) << std::hex << "step " << index;
        EXPECT_NEAR(background->Opacity(), step.opacityAfter, 1e-4) << "step " << index;
        ++index;
    }
}

// At 0.1 the 0.2 fade-in is halfway, so opacity is near 0.5. Pressing then jumps the fade to its
// end value 1 before the press animation starts and applies its StartValue.
TEST_F(TriggerAnimationTest, AStateChangeStopsRunningTriggeredAnimationsAtTheirEnds) {
    button.SetIsMouseOver(true);
    StepTo(0.1);
    EXPECT_NEAR(background->Opacity(), 0.5, 0.01);
    button.SetIsPressed(true);
    EXPECT_EQ(background->Opacity(), 1) << "the fade-in stopped at its end";
    EXPECT_EQ(background->Fill()->Color(), 0xFFDCAE0Du) << "the press animation started after the stop";
}

// Both the trigger and the inverse of the first animation match, and since it runs with Inverse
// set, the inverse was chosen; the lower-case "isfocused=TRUE" also matches. Of the three
// children, only the locked, non-hit-testable one has its animation started. An animation whose
// condition holds, but which does not name IsFocused, is not started by a focus change.
TEST_F(TriggerAnimationTest, TriggerInverseIsTestedFirstAndOnlyLockedNonHitTestableChildrenAreSearched) {
    auto add = [](TBaseObject& parent, const char* trigger, const char* inverse) {
        auto* animation = new TFloatAnimation;
        animation->SetTrigger(trigger);
        animation->SetTriggerInverse(inverse);
        animation->SetPropertyName("Opacity");
        animation->SetStopValue(0.5f);
        animation->SetParent(&parent);
        return animation;
    };
    auto child = [this](bool locked, bool hitTest) {
        auto* control = new testing::TProbe;
        control->SetLocked(locked);
        control->SetHitTest(hitTest);
        control->SetParent(&button);
        return control;
    };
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
    EXPECT_FALSE(otherState->Running()) << "holds, but does not name the state that changed";
}

// The background is hidden before the hover, so none of its five animations start even though
// their triggers match.
TEST_F(TriggerAnimationTest, NothingStartsWhileTheAnimationsParentIsHidden) {
    background->SetVisible(false);
    button.SetIsMouseOver(true);
    EXPECT_EQ(Running(), std::vector<bool>(5, false));
}

} // namespace
} // namespace vorlan
