/*
 * Reads descriptions that put TFloatAnimation, TColorAnimation and TGaussianBlurEffect objects
 * under a TProbe. It checks how each animation binds to its parent's property path and starts when
 * enabled or triggered. It also checks that an animation is held while the nearest control is
 * hidden. The fixture registers the test and fx classes, and time moves only through the shared
 * hand-moved clock. Find searches the tree by name without regard to case. WithVisible fills the
 * placeholder in SpinAndSlide. Cloned trees and style templates are covered too: templates never
 * run, while their copies do.
 */
#include "platform/controls/PaintClasses.h"
#include "platform/controls/StyleBook.h"
#include "platform/fx/Animation.h"
#include "platform/fx/FxClasses.h"
#include "platform/fx/GaussianBlurEffect.h"
#include "platform/objects/ObjectReader.h"
#include "tests/platform/controls/TestClasses.h"
#include "tests/platform/fx/AnimationTestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vorlan {
namespace {

using testing::TProbe;

class AnimationObjectTest : public testing::AnimationClockTest {
protected:
    // Registration is done in the constructor, so every test can read TProbe and the animation
    // classes.
    AnimationObjectTest() {
        testing::RegisterTestClasses();
        RegisterFxClasses();
    }

    std::unique_ptr<TProbe> Read(const std::string& text) {
        std::unique_ptr<TBaseObject> root = ReadObjectFromText(text);
        EXPECT_NE(root, nullptr) << text;
        // A failed read is reported with its text and yields null.
        return std::unique_ptr<TProbe>(root ? root.release()->As<TProbe>() : nullptr);
    }
    // Depth-first: a child is checked before its own descendants. The first name match ends the
    // search, whatever As<T> gives for it.
    template <class T> static T* Find(TBaseObject& root, std::string_view name) {
        for (TBaseObject* child : root.Children()) {
            if (SameText(child->Name(), name)) {
                return child->As<T>();
            }
            if (T* found = Find<T>(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

// Rotation enabled in the description, slide disabled, as the About window has them.
constexpr const char* SpinAndSlide = R"(object Root: TProbe
  Visible = %s
  object Spin: TFloatAnimation
    PropertyName = 'RotationAngle'
    StopValue = 360.000000000000000000
    Duration = 12.000000000000000000
    Loop = True
    Enabled = True
  end
  object Slide: TFloatAnimation
    PropertyName = 'Position.Y'
    StartValue = 280.000000000000000000
    StopValue = 50.000000000000000000
    Duration = 4.000000000000000000
  end
end)";

std::string WithVisible(bool visible) {
    std::string text = SpinAndSlide;
    // Only the first %s is replaced, the one on the Visible line.
    text.replace(text.find("%s"), 2, visible ? "True" : "False");
    return text;
}

TEST_F(AnimationObjectTest, OneEnabledInTheDescriptionStartsAtConstruction) {
    auto root = Read(WithVisible(true));
    auto* spin = Find<TFloatAnimation>(*root, "Spin");
    auto* slide = Find<TFloatAnimation>(*root, "Slide");
    ASSERT_TRUE(spin && slide);
    // Enabled = True in the description starts Spin once reading ends. Slide has no Enabled line,
    // so it stays idle.
    EXPECT_TRUE(spin->Running());
    EXPECT_FALSE(slide->Running());
    StepTo(3);
    // 360 degrees over 12 s, so at 3 s the angle is 3/12 of 360, which is 90.
    EXPECT_FLOAT_EQ(root->RotationAngle(), 90);
    EXPECT_EQ(root->Position()->Y(), 0) << "a disabled animation leaves its property alone";

    slide->SetEnabled(true);
    // Enabling sets the start value 280 at once.
    EXPECT_EQ(root->Position()->Y(), 280);
    StepTo(4);
    // Slide started at 3 s. One second of a linear 4 s run from 280 to 50 gives 280 - 230/4 =
    // 222.5.
    EXPECT_FLOAT_EQ(root->Position()->Y(), 222.5f);
    slide->SetEnabled(false);
    // Disabling ends the run at the stop value of its current direction.
    EXPECT_EQ(root->Position()->Y(), 50);
}

TEST_F(AnimationObjectTest, NothingStartsOrRunsWhileTheParentIsInvisible) {
    auto hidden = Read(WithVisible(false));
    auto* spin = Find<TFloatAnimation>(*hidden, "Spin");
    EXPECT_FALSE(spin->Running());
    EXPECT_TRUE(spin->Enabled());

    auto shown = Read(WithVisible(true));
    StepTo(1.5);
    shown->SetVisible(false);
    // Hiding the control of the only running animation leaves nothing to step.
    EXPECT_FALSE(AnimationDriver::Instance().TimerActive()) << "nothing may move, so the timer rests";
    StepTo(9);
    // At 1.5 s the spin stood at 1.5/12 of 360, which is 45. The time up to 9 s passes while
    // hidden.
    EXPECT_FLOAT_EQ(shown->RotationAngle(), 45) << "held while hidden";
    shown->SetVisible(true);
    EXPECT_TRUE(AnimationDriver::Instance().TimerActive());
    StepTo(10);
    // Shown again at 9 s, the spin resumes from 45. One more second adds 30, giving 75.
    EXPECT_FLOAT_EQ(shown->RotationAngle(), 75) << "goes on from where it stood";
}

TEST_F(AnimationObjectTest, OneEnabledWhileHiddenStartsWhenItsControlIsShown) {
    auto root = Read(WithVisible(false));
    auto* spin = Find<TFloatAnimation>(*root, "Spin");
    auto* slide = Find<TFloatAnimation>(*root, "Slide");
    // Two seconds pass while hidden. The checks after showing prove they are not counted.
    StepTo(2);
    slide->SetEnabled(true);
    EXPECT_FALSE(slide->Running()) << "enabled while hidden";
    root->SetVisible(true);
    EXPECT_TRUE(spin->Running()) << "enabled in the description";
    EXPECT_TRUE(slide->Running());
    EXPECT_TRUE(AnimationDriver::Instance().TimerActive());
    StepTo(5);
    // Both start when shown at 2 s. Three seconds later the spin is at 3/12 of 360, which is 90.
    EXPECT_FLOAT_EQ(root->RotationAngle(), 90) << "from its start value when shown, not from loading";
    StepTo(6);
    // The 4 s slide, started at 2 s, is past its end at 6 s.
    EXPECT_EQ(root->Position()->Y(), 50) << "the slide ran once to its end";

    // Hiding and showing again neither restarts a finished one nor one that runs.
    root->SetVisible(false);
    root->SetVisible(true);
    EXPECT_FALSE(slide->Running());
    EXPECT_EQ(root->Position()->Y(), 50);
    StepTo(7);
    // Hiding and showing again at 6 s do not restart the spin. It has run 5 s since first shown,
    // so the angle is 150.
    EXPECT_FLOAT_EQ(root->RotationAngle(), 150);

    // Disabled while hidden, it stays off when shown.
    root->SetVisible(false);
    spin->SetEnabled(false);
    root->SetVisible(true);
    EXPECT_FALSE(spin->Running());
}

// Triggers and the start on showing need no registration call: making an animation connects them.
TEST_F(AnimationObjectTest, AnAnimationMadeInCodeWorksWithoutRegistration) {
    // Clearing both hooks means no hook left by an earlier registration can be what reacts below.
    TControl::SetStateChangedHook(nullptr);
    TControl::SetVisibilityChangedHook(nullptr);
    TProbe root;
    root.SetVisible(false);
    auto* glow = new TFloatAnimation(nullptr);
    glow->SetParent(&root);
    glow->SetPropertyName("Opacity");
    glow->SetStartValue(0);
    glow->SetStopValue(1);
    // Glow is never enabled, so only IsMouseOver turning true can start it.
    glow->SetTrigger("IsMouseOver=true");
    auto* spin = new TFloatAnimation(nullptr);
    spin->SetParent(&root);
    spin->SetPropertyName("RotationAngle");
    spin->SetStopValue(360);
    spin->SetDuration(12);
    spin->SetEnabled(true);
    EXPECT_FALSE(spin->Running()) << "enabled while hidden";
    root.SetVisible(true);
    EXPECT_TRUE(spin->Running()) << "started when shown";
    EXPECT_FALSE(glow->Running());
    root.SetIsMouseOver(true);
    EXPECT_TRUE(glow->Running()) << "started by its trigger";
}

TEST_F(AnimationObjectTest, DrivesColoursAndPropertiesOfOwnedSubObjects) {
    // Nowhere's path names no property. Starting it must leave the other two unaffected.
    auto root = Read(R"(object Root: TProbe
  object Tint: TColorAnimation
    PropertyName = 'Color'
    StartValue = xFFEFEFEF
    StopValue = xFFFFD541
    Duration = 0.2
  end
  object Grow: TFloatAnimation
    PropertyName = 'Sample.Size'
    StartValue = 10
    StopValue = 20
  end
  object Nowhere: TFloatAnimation
    PropertyName = 'No.Such.Path'
    StopValue = 1
  end
end)");
    for (TBaseObject* child : root->Children()) {
        // Every child in this description is an animation, so each is started by hand.
        child->As<TAnimation>()->Start();
    }
    StepTo(0.1);
    // Halfway, each channel is midway: EF to FF gives F7, EF to D5 gives E2, and EF to 41 gives
    // 98.
    EXPECT_EQ(root->Color(), 0xFFF7E298u);
    // Grow has no Duration line. The expected 15 at 0.1 s is halfway from 10 to 20, which ties it
    // to a 0.2 s span.
    EXPECT_FLOAT_EQ(root->Sample()->Size(), 15);
    StepTo(1);
    // At 1 s both are past their ends and hold their stop values.
    EXPECT_EQ(root->Color(), 0xFFFFD541u);
    EXPECT_FLOAT_EQ(root->Sample()->Size(), 20);
}

TEST_F(AnimationObjectTest, ThePathIsBoundOnceAndFollowedWhenItOrTheParentChanges) {
    auto root = Read(R"(object Root: TProbe
  object Move: TFloatAnimation
    PropertyName = 'Ratio'
    StartValue = 0
    StopValue = 10
    Duration = 1
  end
  object Steps: TFloatAnimation
    PropertyName = 'Count'
    StartValue = 0
    StopValue = 10
    Duration = 1
  end
end)");
    auto* move = Find<TFloatAnimation>(*root, "Move");
    move->Start();
    Find<TFloatAnimation>(*root, "Steps")->Start();
    // One fifth of a 1 s run from 0 to 10 gives 2 for both.
    StepTo(0.2);
    EXPECT_DOUBLE_EQ(root->Ratio(), 2);
    EXPECT_EQ(root->Count(), 2); // a property without a typed setter still takes each step
    // Rebinding keeps the run's time. At 0.4 s the value is 4 and lands in Sample.Size, while
    // Ratio keeps its last 2.
    move->SetPropertyName("Sample.Size");
    StepTo(0.4);
    EXPECT_DOUBLE_EQ(root->Ratio(), 2);
    EXPECT_FLOAT_EQ(root->Sample()->Size(), 4);
    TProbe other;
    move->SetParent(&other);
    // The new parent is bound on restart. Started at 0.4 s, the run is 0.1 s in at 0.5 s, giving
    // 1.
    move->Start();
    StepTo(0.5);
    EXPECT_FLOAT_EQ(other.Sample()->Size(), 1);
    EXPECT_FLOAT_EQ(root->Sample()->Size(), 4);
    // Moved back so the animation is not a child of other when other is destroyed first at the end
    // of the scope.
    move->SetParent(root.get()); // back before `other` goes
}

TEST_F(AnimationObjectTest, AnAnimationOfAnEffectPulsesItsBlur) {
    auto root = Read(R"(object Root: TProbe
  object GaussianBlurEffect1: TGaussianBlurEffect
    BlurAmount = 1.000000000000000000
    Enabled = False
    object FloatAnimation2: TFloatAnimation
      PropertyName = 'BlurAmount'
      StopValue = 3.000000000000000000
      Duration = 4.000000000000000000
      Loop = True
      AutoReverse = True
      Interpolation = itSinusoidal
    end
  end
end)");
    auto* blur = Find<TGaussianBlurEffect>(*root, "GaussianBlurEffect1");
    auto* pulse = Find<TFloatAnimation>(*root, "FloatAnimation2");
    // Effect and animation are both disabled in the description, so both are enabled here, at time
    // 0.
    blur->SetEnabled(true);
    pulse->SetEnabled(true);
    // With no StartValue the run starts from 0, replacing the 1 read for BlurAmount.
    EXPECT_EQ(blur->BlurAmount(), 0) << "the description's 1 gives way to the start value";
    StepTo(6);
    // The pulse ran forward for 4 s and then 2 s back, so at 6 s it lies 2 s along the forward
    // curve. That gives 3 times (1 - cos(pi/2 * 2/4)).
    EXPECT_NEAR(blur->BlurAmount(), 3 * (1 - std::cos(std::numbers::pi / 2 * 2 / 4)), 1e-5);
    root->SetVisible(false);
    StepTo(7);
    // Hiding root, the control above the effect, holds the blur where it stood.
    EXPECT_NEAR(blur->BlurAmount(), 3 * (1 - std::cos(std::numbers::pi / 2 * 2 / 4)), 1e-5)
        << "the nearest control governs an effect's animation";
}

TEST_F(AnimationObjectTest, ADetachedAnimationStopsAndLetsTheTimerRest) {
    auto root = Read(WithVisible(true));
    auto* spin = Find<TFloatAnimation>(*root, "Spin");
    EXPECT_TRUE(AnimationDriver::Instance().TimerActive());
    // Detaching removes the animation from root, and the test takes ownership so it is freed.
    spin->SetParent(nullptr);
    std::unique_ptr<TBaseObject> owned(spin);
    EXPECT_FALSE(spin->Running());
    EXPECT_FALSE(AnimationDriver::Instance().TimerActive());
}

TEST_F(AnimationObjectTest, AnEnabledAnimationInACopiedTreeStartsOncePlaced) {
    auto original = Read(WithVisible(true));
    // The copy's spin starts its own run at the time of cloning.
    std::unique_ptr<TBaseObject> copy = original->Clone();
    auto* spin = copy->Children().empty() ? nullptr : copy->Children().front()->As<TFloatAnimation>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->Running());
    StepTo(6);
    // Cloned at 0, so at 6 s the copy is half of 12 s around: 180.
    EXPECT_FLOAT_EQ(copy->As<TControl>()->RotationAngle(), 180);
}

// An enabled animation in a style template once ran inside the template: the shared timer never
// rested, and copies took the template's values from wherever it had got to.
TEST_F(AnimationObjectTest, TemplatesNeverAnimateAndTheirCopiesDo) {
    RegisterPaintClasses();
    // The probe carries only a StyleName. Both lookups below use "spinning" in lower case and
    // still expect to find it.
    const std::string spinning = "object _1: TLayout\n object TProbe\n  StyleName = 'Spinning'\n"
                                 "  object Spin: TFloatAnimation\n   PropertyName = 'RotationAngle'\n"
                                 "   StopValue = 360\n   Duration = 12\n   Loop = True\n   Enabled = True\n"
                                 "  end\n end\nend";
    for (const bool inDefaults : {false, true}) {
        SCOPED_TRACE(inDefaults ? "the default styles" : "a style book");
        TStyleBook book;
        TBaseObject* style = nullptr;
        if (inDefaults) {
            SetDefaultStyleText(spinning);
            style = FindDefaultStyle("spinning");
        } else {
            ASSERT_TRUE(book.LoadFromText(spinning));
            style = book.FindStyle("spinning");
        }
        ASSERT_NE(style, nullptr);
        auto* spin = Find<TFloatAnimation>(*style, "Spin");
        ASSERT_NE(spin, nullptr);
        EXPECT_FALSE(spin->Running());
        // Enabled = True inside a template starts nothing, so the driver's timer stays off.
        EXPECT_FALSE(AnimationDriver::Instance().TimerActive());
        StepTo(6);
        EXPECT_FLOAT_EQ(style->As<TControl>()->RotationAngle(), 0);

        // Cloned at 6 s, so the copy's run starts then, not at loading.
        std::unique_ptr<TBaseObject> copy = style->Clone();
        auto* copied = copy->Children().empty() ? nullptr : copy->Children().front()->As<TFloatAnimation>();
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->Running());
        StepTo(12);
        // Six seconds after the copy, half of 12 s, gives 180 counted from 0.
        EXPECT_FLOAT_EQ(copy->As<TControl>()->RotationAngle(), 180) << "from the start, 6 s after the copy";
        copy.reset();
        // The default styles are reset each round so nothing of the spinning style outlives the
        // round. The book goes out of scope at the same point.
        ResetDefaultStyles();
    }
}

} // namespace
} // namespace vorlan
