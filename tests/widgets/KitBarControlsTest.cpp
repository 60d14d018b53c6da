// The kit's progress bar and bar button: their resource styles, the bar filled in proportion, the
// percentage, the bar-button shape, and a click through a painting surface as a user makes it.

#include <gtest/gtest.h>

#include <QTest>

#include "KitTestSupport.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/controls/Surface.h"
#include "platform/controls/Text.h"
#include "tests/platform/fx/AnimationTestClock.h"
#include "widgets/KitBarButton.h"
#include "widgets/KitBitmap.h"
#include "widgets/KitProgressBar.h"

namespace vorlan::test {
namespace {

// The tests below drive the glow and press animations to set times with StepTo.
class KitBarControlsTest : public vorlan::testing::AnimationClockTest {
protected:
    KitBarControlsTest() { RegisterAllClasses(); }

    // Creates a control owned and parented by window_, with its style applied so its named
    // elements exist.
    template <class T> T* Styled() {
        auto* control = new T(&window_);
        control->SetParent(&window_);
        control->ApplyStyleLookup();
        return control;
    }
    // Returns null when the style has no resource of that name.
    template <class T> static T* Element(const TControl& control, const char* name) {
        TBaseObject* found = control.FindStyleResource(name);
        return found ? found->As<T>() : nullptr;
    }

    TStyleWindow window_;
};

TEST_F(KitBarControlsTest, ProgressBarDefaultsAndStyle) {
    auto* bar = Styled<TKitProgressBar>();
    EXPECT_EQ(bar->Width(), 200);
    EXPECT_EQ(bar->Height(), 20);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_TRUE(bar->ShowText());
    // The Version property ignores what is written: it reads back 1.1.1.1.
    bar->SetPropertyPath("Version", Value::Str("2.0.0.0"));
    EXPECT_EQ(bar->GetPropertyPath("Version")->text, "1.1.1.1");
    ASSERT_NE(bar->StyleObject(), nullptr);
    EXPECT_EQ(bar->StyleObject()->StyleName(), "kitprogressbarstyle");
    EXPECT_FALSE(Element<TControl>(*bar, "progress")->Visible()) << "nothing to show at 0";
    EXPECT_EQ(Element<TText>(*bar, "text")->Text(), "0%");
}

TEST_F(KitBarControlsTest, ProgressBarFillsInProportion) {
    struct Case {
        float min, max, value;
        float barWidth; // of the 196-wide track
        const char* text;
    };
    // The track is 196 wide, 4 less than the bar, as the resize test shows with 104 becoming 100.
    // The -10..10 case is 15/20 = 0.75 of 196 = 147. An empty range such as 7..7 gives 0 and "0%".
    const Case cases[] = {
        {0, 100, 25, 49, "25%"},      {0, 100, 50, 98, "50%"},    {0, 100, 100, 196, "100%"},
        {0, 100, -10, 0, "0%"},       {0, 100, 150, 196, "100%"}, {50, 150, 100, 98, "50%"},
        {0, 3, 1, 196.0f / 3, "33%"}, {-10, 10, 5, 147, "75%"},   {7, 7, 7, 0, "0%"},
    };
    for (const Case& c : cases) {
        auto* bar = Styled<TKitProgressBar>();
        bar->SetMax(c.max);
        bar->SetMin(c.min);
        // Value is set last so it is clamped against the final range; for example, 150 in 0..100
        // shows as full, 196 wide.
        bar->SetValue(c.value);
        auto* progress = Element<TControl>(*bar, "progress");
        EXPECT_NEAR(progress->Width(), c.barWidth, 1e-3) << c.min << ".." << c.max << ": " << c.value;
        EXPECT_EQ(progress->Visible(), c.barWidth > 0);
        EXPECT_EQ(Element<TText>(*bar, "text")->Text(), c.text);
    }
}

TEST_F(KitBarControlsTest, ProgressBarKeepsItsValueInRangeAndItsProportionOnResize) {
    auto* bar = Styled<TKitProgressBar>();
    // Trace: Value 80, then Max 40 pulls Value to 40. Min 60 then lifts Max to 60 and Value with
    // it.
    bar->SetValue(80);
    bar->SetMax(40);
    EXPECT_EQ(bar->Value(), 40) << "pulled down with Max";
    bar->SetMin(60);
    EXPECT_EQ(bar->Max(), 60) << "Max follows a Min above it";
    EXPECT_EQ(bar->Value(), 60);
    bar->SetMin(0);
    bar->SetMax(100);
    bar->SetValue(50);
    // The track becomes 104 - 4 = 100, and half of it gives the 50 checked below.
    bar->SetWidth(104);
    EXPECT_EQ(Element<TControl>(*bar, "progress")->Width(), 50) << "half of the 100-wide track";
    bar->SetShowText(false);
    EXPECT_FALSE(Element<TText>(*bar, "text")->Visible());
}

// A screen reader reads the bar as a label with its percentage (told as it changes: the Experiment
// window's tests listen).
TEST_F(KitBarControlsTest, ProgressBarReadsAsItsPercentage) {
    auto* bar = Styled<TKitProgressBar>();
    EXPECT_EQ(EffectiveAccessibleRole(*bar), TAccessibleRole::Label);
    EXPECT_EQ(bar->AccessibleText(), "0%");
    bar->SetValue(37.2f);
    // A value of 37.2 is told as the whole percentage 37.
    EXPECT_EQ(bar->AccessibleText(), "37%");
}

// The body is filled over the full 120 by 32. The outline rectangle is inset by half a pixel on
// each side, so a one-pixel line stays inside the shape.
TEST_F(KitBarControlsTest, BarButtonShapePaintsItsRoundedBodyThenItsOutline) {
    TKitBarButtonShape shape;
    shape.SetSize(120, 32);
    RecordingCanvas canvas;
    shape.Paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].what, "FillRect");
    EXPECT_EQ(canvas.calls[0].rect, (TRectF{0, 0, 120, 32}));
    EXPECT_EQ(canvas.calls[1].what, "DrawRect");
    EXPECT_EQ(canvas.calls[1].rect, (TRectF{0.5f, 0.5f, 119.5f, 31.5f})) << "the outline lies inside";
    EXPECT_EQ(shape.Radius(), 3);
}

// The picture element stays hidden until a bitmap is set. Applying the style again passes both
// caption and picture to the new elements.
TEST_F(KitBarControlsTest, BarButtonShowsItsCaptionAndPicture) {
    auto* button = Styled<TKitBarButton>();
    EXPECT_EQ(button->Width(), 120);
    EXPECT_EQ(button->Height(), 32);
    EXPECT_EQ(button->Version(), "1.1.2.1");
    EXPECT_EQ(button->StyleObject()->StyleName(), "kitbarbuttonstyle");
    EXPECT_NE(Element<TKitBarButtonShape>(*button, "shape"), nullptr);
    button->SetText("Open");
    EXPECT_EQ(Element<TText>(*button, "text")->Text(), "Open");
    auto* image = Element<TKitBitmap>(*button, "image");
    EXPECT_FALSE(image->Visible()) << "no picture";
    QImage red(8, 8, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    button->Bitmap()->SetImage(red);
    EXPECT_TRUE(image->Visible());
    EXPECT_EQ(image->Bitmap()->Width(), 8);
    button->ApplyStyleLookup();
    EXPECT_EQ(Element<TText>(*button, "text")->Text(), "Open") << "a new style gets them again";
    EXPECT_TRUE(Element<TKitBitmap>(*button, "image")->Visible());
}

// The button sits at (10, 10) and is 120 by 32, so it covers x 10 to 130 and y 10 to 42. The point
// (50, 20) lies on it, and (300, 200) lies off it.
TEST_F(KitBarControlsTest, BarButtonClicksLikeAButtonAndGlowsUnderTheMouse) {
    auto* button = Styled<TKitBarButton>();
    button->Position()->SetPoint({10, 10});
    int clicks = 0;
    button->OnClick.handler = [&](TBaseObject&) { ++clicks; };
    PaintSurface surface(window_);
    surface.resize(400, 300);
    surface.show();
    // The mouse events below are sent only once the surface is exposed on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

    QTest::mouseMove(&surface, QPoint(50, 20));
    EXPECT_TRUE(button->IsMouseOver());
    // Advancing the clock lets the glow finish fading in before its opacity is read.
    StepTo(0.5);
    EXPECT_EQ(Element<TControl>(*button, "glow")->Opacity(), 1);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE(button->IsPressed());
    StepTo(1);
    EXPECT_EQ(Element<TControl>(*button, "pressed")->Opacity(), 1);
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_FALSE(button->IsPressed());
    // A press and a release both over the button count as one click.
    EXPECT_EQ(clicks, 1);

    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(50, 20));
    // The press lands on the button but the release is away from it, so the click count stays at
    // 1.
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(clicks, 1) << "released away from the button: no click";
}

} // namespace
} // namespace vorlan::test
