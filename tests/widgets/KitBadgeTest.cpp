// The badge: its Text in the style's "text" element, and its size around that text.

#include <gtest/gtest.h>

#include "KitTestSupport.h"
#include "platform/controls/Surface.h"
#include "platform/paint/Canvas.h"
#include "widgets/KitBadge.h"
#include "widgets/KitHTMLText.h"

namespace vorlan::test {
namespace {

// Every test gets a fresh badge created with window_ as its owner and set as its child. No style
// is applied here, so a test that needs the "text" element first calls ApplyStyleLookup or
// SetStyleLookup.
class KitBadgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllClasses();
        badge_ = new TKitBadge(&window_);
        badge_->SetParent(&window_);
    }

    // The default style's "text" element, once the style is applied.
    TKitHTMLText* TextElement() { return dynamic_cast<TKitHTMLText*>(badge_->GetText()); }

    // The width the sizing rule gives a text in the default style: measured width, padding 2 + 2,
    // plus 10, at least 27.
    float ExpectedWidth(const std::string& text) {
        // The text is measured in the element's own font, so the expected width follows whatever
        // the default style sets rather than a fixed number.
        const TSizeF size = MeasureText(*TextElement()->Font(), text, false, 0);
        // The 14 is the padding 2 + 2 plus the extra 10. A text measuring 10 wide gives max(24,
        // 27) = 27; one measuring 40 wide gives 54.
        return std::max(size.Width + 14, 27.0f);
    }

    // badge_ is a plain pointer to a badge made with window_ as its owner; the fixture never
    // deletes it.
    TStyleWindow window_;
    TKitBadge* badge_ = nullptr;
};

// These are the defaults before any style is applied; Version is a fixed string.
TEST_F(KitBadgeTest, ANewBadgeIs27By27WithAutoSizeAndNoText) {
    EXPECT_EQ(badge_->Width(), 27);
    EXPECT_EQ(badge_->Height(), 27);
    EXPECT_TRUE(badge_->AutoSize());
    EXPECT_EQ(badge_->Text(), "");
    EXPECT_EQ(badge_->GetText(), nullptr); // no style yet
    EXPECT_EQ(badge_->Version(), "1.0.0.1");
}

// The badge keeps its Text while it has no element and pushes it into the element once the style
// is applied.
TEST_F(KitBadgeTest, TextSetBeforeTheStyleIsShownWhenItArrives) {
    badge_->SetText("7");
    EXPECT_EQ(badge_->GetText(), nullptr);
    badge_->ApplyStyleLookup();
    ASSERT_NE(TextElement(), nullptr);
    EXPECT_EQ(TextElement()->Text(), "7");
}

TEST_F(KitBadgeTest, SizesItselfAroundItsText) {
    badge_->ApplyStyleLookup();
    ASSERT_NE(TextElement(), nullptr);
    const struct {
        const char* text;
        bool wider; // wider than the minimum
    } cases[] = {{"0", false}, {"7", false}, {"12345678", true}, {"a much longer badge text", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        badge_->SetText(c.text);
        EXPECT_EQ(TextElement()->Text(), c.text);
        // The width comes from a measured float, so it is compared with float tolerance rather
        // than exactly.
        EXPECT_FLOAT_EQ(badge_->Width(), ExpectedWidth(c.text));
        EXPECT_EQ(badge_->Width() > 27, c.wider);
        EXPECT_EQ(badge_->Height(), 27); // one line of 14-point text fits in 27 less the padding
    }
}

// Each case changes the element's font size and padding, then compares the badge's size with the
// measured "Wg" plus that padding.
TEST_F(KitBadgeTest, SizesByTheElementsFontAndPaddingWithTheExtraTenOnTheWidthOnly) {
    badge_->ApplyStyleLookup();
    ASSERT_NE(TextElement(), nullptr);
    const struct {
        float fontSize;
        TRectF padding; // left, top, right, bottom
    } cases[] = {
        {14, {2, 2, 2, 2}}, // the default style: 27 high
        {40, {2, 2, 2, 2}}, // a line taller than 23 grows the height
        {40, {1, 5, 3, 7}}, // left and right on the width, top and bottom on the height
        {6, {0, 0, 0, 0}},  // small: both at the minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSize);
        TextElement()->Font()->SetSize(c.fontSize);
        TextElement()->Padding()->SetRect(c.padding);
        // The text is cleared first and then set to "Wg" for each case. Setting an unchanged value
        // runs no refresh, and empty text keeps the size, so only the second call resizes under
        // the new font and padding.
        badge_->SetText("");
        badge_->SetText("Wg");
        const TSizeF text = MeasureText(*TextElement()->Font(), "Wg", false, 0);
        // Take the {1, 5, 3, 7} case: the width is text.Width + 1 + 3 + 10 and the height is
        // text.Height + 5 + 7, each at least 27.
        EXPECT_FLOAT_EQ(badge_->Width(), std::max(text.Width + c.padding.Left + c.padding.Right + 10, 27.0f));
        EXPECT_FLOAT_EQ(badge_->Height(), std::max(text.Height + c.padding.Top + c.padding.Bottom, 27.0f));
    }
}

// With AutoSize off the text still reaches the element, but the width stays 27. Turning AutoSize
// back on resizes the badge at once, with no further SetText.
TEST_F(KitBadgeTest, AutoSizeOffKeepsTheSizeAndOnAgainResizesAtOnce) {
    badge_->ApplyStyleLookup();
    badge_->SetAutoSize(false);
    badge_->SetText("12345678");
    EXPECT_EQ(TextElement()->Text(), "12345678");
    EXPECT_EQ(badge_->Width(), 27);
    badge_->SetAutoSize(true);
    EXPECT_FLOAT_EQ(badge_->Width(), ExpectedWidth("12345678"));
}

// Clearing the text empties the element but does not shrink the badge back to 27.
TEST_F(KitBadgeTest, EmptyTextClearsTheElementAndKeepsTheSize) {
    badge_->ApplyStyleLookup();
    badge_->SetText("12345678");
    const float width = badge_->Width();
    badge_->SetText("");
    EXPECT_EQ(TextElement()->Text(), "");
    EXPECT_EQ(badge_->Width(), width);
}

// The element's text is changed directly. If either repeated setter had refreshed, it would have
// overwritten that text with "5", so the unchanged text proves no refresh ran.
TEST_F(KitBadgeTest, SettingTheSameValuesRunsNoRefresh) {
    badge_->ApplyStyleLookup();
    badge_->SetText("5");
    TextElement()->SetText("changed behind the badge's back");
    badge_->SetText("5");
    badge_->SetAutoSize(true);
    EXPECT_EQ(TextElement()->Text(), "changed behind the badge's back");
}

// The size is forced back to 27 by hand. Applying the style again restores both the text and the
// auto-sized width.
TEST_F(KitBadgeTest, EveryStyleApplicationShowsTheTextAgain) {
    badge_->ApplyStyleLookup();
    badge_->SetText("12345678");
    badge_->SetSize(27, 27);
    badge_->ApplyStyleLookup();
    EXPECT_EQ(TextElement()->Text(), "12345678");
    EXPECT_FLOAT_EQ(badge_->Width(), ExpectedWidth("12345678"));
}

// This style has only a 'MyText' binding and no "text" element. GetText is therefore null and the
// 26 by 30 size survives a long text, which Text still keeps. The lowercase lookup 'mytext' finds
// the element declared as 'MyText'.
TEST_F(KitBadgeTest, AStyleWithoutTextElementKeepsTheOwnersSize) {
    window_.LoadStyles(R"(object _1: TLayout
  object TRoundRect
    StyleName = 'TileStyle'
    object TKitHTMLText
      BindingName = 'MyText'
    end
  end
end)");
    badge_->SetSize(26, 30);
    badge_->SetText("a text far wider than the tile");
    badge_->SetStyleLookup("TileStyle");
    ASSERT_NE(badge_->StyleObject(), nullptr);
    EXPECT_EQ(badge_->GetText(), nullptr);
    EXPECT_EQ(badge_->Width(), 26);
    EXPECT_EQ(badge_->Height(), 30);
    EXPECT_EQ(badge_->Text(), "a text far wider than the tile");
    // The elements a window fills through their binding names.
    EXPECT_NE(dynamic_cast<TKitHTMLText*>(badge_->FindBinding("mytext")), nullptr);
}

// Here "shadow" and "text" are plain rectangles. GetShadow and GetContent return null, GetText
// returns the rectangle, and the width stays 27.
TEST_F(KitBadgeTest, ElementsOfAnotherClassAreNotReturned) {
    window_.LoadStyles(R"(object _1: TLayout
  object TLayout
    StyleName = 'Odd'
    object TRectangle
      StyleName = 'shadow'
    end
    object TRectangle
      StyleName = 'text'
    end
  end
end)");
    badge_->SetStyleLookup("Odd");
    badge_->SetText("x");
    EXPECT_EQ(badge_->GetShadow(), nullptr);
    EXPECT_EQ(badge_->GetContent(), nullptr);
    EXPECT_NE(badge_->GetText(), nullptr); // any control named "text"
    EXPECT_EQ(badge_->Width(), 27);        // but not a text object: nothing to show or measure
}

} // namespace
} // namespace vorlan::test

namespace vorlan::test {
namespace {

TEST(KitBadgeLookTest, TheDefaultStyleIsARedRoundBadgeWithWhiteText) {
    RegisterAllClasses();
    TStyleWindow window;
    auto* badge = new TKitBadge(&window);
    badge->SetParent(&window);
    badge->SetText("8");
    // Rendered at scale 4, so the 27-pixel badge becomes 27 * 4 = 108 pixels square.
    const QImage image = RenderControl(*badge, 4).convertToFormat(QImage::Format_ARGB32);
    image.save(VORLAN_SCREENSHOT_DIR "/default-badge.png");
    ASSERT_EQ(image.size(), QSize(108, 108));

    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << "round, so the corners stay clear";
    EXPECT_EQ(image.pixel(54, 88), qRgb(255, 0, 0)) << "red below the gradient's step";
    EXPECT_EQ(image.pixel(54, 102), qRgb(255, 255, 255)) << "the white ring around the badge part";
    const QRgb top = image.pixel(54, 18);
    EXPECT_GE(qRed(top), 250);
    EXPECT_GT(qGreen(top), 100) << "lighter above the step";
    int white = 0;
    // The scan crosses the middle row at y 54 over x 30 to 77 and counts pure white pixels from
    // the digit.
    for (int x = 30; x < 78; ++x)
        white += image.pixel(x, 54) == qRgb(255, 255, 255);
    EXPECT_GT(white, 4) << "the white 8 across the middle";
}

} // namespace
} // namespace vorlan::test
