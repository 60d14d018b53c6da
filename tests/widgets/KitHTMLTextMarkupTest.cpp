// The HTML text control's markup path: alignment by moving the top-left corner, anchors under the
// mouse, the bitmap container, and a look at real pictures.

#include <gtest/gtest.h>

#include <QImage>

#include "KitTestSupport.h"
#include "platform/controls/Surface.h"
#include "platform/objects/ObjectReader.h"
#include "platform/paint/RecordingCanvas.h"
#include "platform/windows/Form.h"
#include "tests/support/Fonts.h"
#include "tools/markup/MarkupInspector.h"
#include "widgets/KitHTMLText.h"

namespace vorlan::test {

// A component that answers picture names, as the kit's bitmap container will.
class TTestPictures : public TBaseObject, public TKitBitmapFinder {
    VORLAN_CLASS(TTestPictures, TBaseObject)
public:
    // Registers one 10 × 10 picture under the name "p", the name the container test's IMG tag asks
    // for.
    explicit TTestPictures(TBaseObject* owner = nullptr) : TBaseObject(owner) { pictures.Add("p", 10, 10); }
    // Lookups go straight to the named-bitmap list, so only "p" is found.
    TBitmap* FindBitmap(const std::string& name) const override { return pictures.FindBitmap(name); }
    markup::TNamedBitmaps pictures;
};

VORLAN_DEFINE_CLASS(TTestPictures, [](ClassInfo&) {})

// A window whose description binds an anchor-click handler.
class TAnchorForm : public TForm {
    VORLAN_FORM(TAnchorForm)
public:
    using TForm::TForm;
    // Has the shape the anchor event needs, a sender and the target's text. It records both as
    // "name target", so the description test can see that each one arrived.
    void HtmlAnchorClick(TBaseObject& sender, const std::string& anchor) {
        clicks.push_back(sender.Name() + " " + anchor);
    }
    // Takes only the sender. The description test binds it to show that a handler of the wrong
    // shape is refused.
    void ButtonClick(TBaseObject&) {}
    std::vector<std::string> clicks;
};

VORLAN_FORM_HANDLERS(TAnchorForm, VORLAN_HANDLER(HtmlAnchorClick), VORLAN_HANDLER(ButtonClick))

namespace {

// What Paint drew, with fixed metrics: 6 units a character and 14 a line at size 12.
std::vector<TRecordedCall> PaintCalls(TKitHTMLText& text) {
    // The canvas records Paint's drawing calls instead of drawing them, so the tests can compare
    // rectangles, styles and texts.
    TRecordingCanvas canvas(true);
    text.Paint(canvas);
    return canvas.Calls();
}

TEST(KitHTMLTextMarkup, TheBlockIsAlignedByMovingOnlyTheTopLeftCorner) {
    // Each box reads {left, top, right, bottom}. Bold "ab" is 14 units wide (two characters at 6,
    // plus 2) and 14 high. Centring it in 100 × 50 puts the corner at (100 − 14) / 2 = 43 and (50
    // − 14) / 2 = 18. The right edge stays at the control's 100, and the bottom is the top plus
    // one line: 18 + 14 = 32.
    const struct {
        TTextAlign horz, vert;
        float w, h;
        const char* text;
        TRectF box;
    } cases[] = {
        {TTextAlign::Center, TTextAlign::Center, 100, 50, "<b>ab</b>", {43, 18, 100, 32}},
        {TTextAlign::Leading, TTextAlign::Leading, 100, 50, "<b>ab</b>", {0, 0, 100, 14}},
        {TTextAlign::Trailing, TTextAlign::Trailing, 100, 50, "<b>ab</b>", {86, 36, 100, 50}},
        {TTextAlign::Center, TTextAlign::Leading, 100, 50, "<b>ab</b>", {43, 0, 100, 14}},
        // Larger than the control: the corner moves up and left, the narrower box keeps the word.
        {TTextAlign::Center, TTextAlign::Center, 10, 10, "<b>abcdef</b>", {-14, -2, 10, 12}},
    };
    // For the oversized case, "abcdef" in bold is 6 × 6 + 2 = 38 wide. The corner moves to (10 −
    // 38) / 2 = −14 and (10 − 14) / 2 = −2, and the bottom lands at −2 + 14 = 12.
    for (const auto& c : cases) {
        TKitHTMLText text;
        text.SetSize(c.w, c.h);
        text.Font()->SetSize(12);
        text.SetHorzTextAlign(c.horz);
        text.SetVertTextAlign(c.vert);
        text.SetText(c.text);
        const auto calls = PaintCalls(text);
        // Every case must draw its bold word as a single recorded call; on failure the message
        // names the text.
        ASSERT_EQ(calls.size(), 1u) << c.text;
        EXPECT_EQ(calls[0].rect, c.box) << static_cast<int>(c.horz) << "," << static_cast<int>(c.vert);
        // The bold tag reaches the canvas as the call's font style.
        EXPECT_EQ(calls[0].style, static_cast<unsigned>(fsBold));
    }
}

TEST(KitHTMLTextMarkup, PlainOrMarkupByIsHTML) {
    TKitHTMLText text;
    text.SetSize(200, 50);
    text.Font()->SetSize(12);
    // With no closing tag the text does not count as markup. It is drawn as one plain call, and
    // stripping leaves it unchanged.
    text.SetText("<b>x");
    auto calls = PaintCalls(text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "<b>x") << "no closing tag: plain text, brackets and all";
    EXPECT_EQ(text.GetStrippedHTMLText(), "<b>x");

    // The <br> alone makes this markup. The third recorded call lies one 14-unit line below the
    // first, and the stripped text marks the break with a carriage return.
    text.SetText("line one<br>line two");
    calls = PaintCalls(text);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].rect.Top - calls[0].rect.Top, 14) << "two lines";
    EXPECT_EQ(text.GetStrippedHTMLText(), "line one\rline two");

    text.SetText("<b>ab</b>");
    // A second canvas is given the control's font made bold. The markup width must equal that
    // canvas's width of "ab" plus 2.
    TRecordingCanvas bold(false);
    AssignFont(bold.Font(), *text.Font());
    bold.Font().SetStyle(fsBold);
    EXPECT_FLOAT_EQ(text.GetTextWidth(), bold.TextWidth("ab") + 2)
        << "the engine's width, in the control's font";
}

TEST(KitHTMLTextMarkup, StrippedTextBreaksItsLinesInTheControlsFont) {
    // Wrapped in the control's font the line ends between the two spaces, and the next line
    // starts without its leading space; in a smaller font both fit on one line.
    TKitHTMLText text;
    // The size is set before the font is copied to the measuring canvas, because the copy takes
    // the font as it is at that moment.
    text.Font()->SetSize(40);
    TRecordingCanvas big(false);
    AssignFont(big.Font(), *text.Font());
    // The control is wide enough for "aaaa " and half of one more space, so the second space
    // cannot stay on the first line.
    text.SetSize(big.TextWidth("aaaa ") + big.TextWidth(" ") / 2, 200);
    // The empty bold pair makes the text count as markup without drawing anything, so stripping
    // goes through the engine's line breaking.
    text.SetText("<b></b>aaaa  bbbb");
    EXPECT_EQ(text.GetStrippedHTMLText(), "aaaa bbbb");
    // Only the font changes after SetText, yet the stripped text changes with it, so the stripping
    // uses the font as it is now.
    text.Font()->SetSize(4);
    EXPECT_EQ(text.GetStrippedHTMLText(), "aaaa  bbbb");
}

TEST(KitHTMLTextMarkup, AnchorsSetTheCursorAndReportClicksOfAnyButton) {
    TKitHTMLText text;
    text.SetSize(200, 20);
    text.Font()->SetSize(12);
    text.SetHorzTextAlign(TTextAlign::Leading);
    text.SetVertTextAlign(TTextAlign::Leading);
    // With leading alignment the anchor starts at the top-left. (5, 7) falls on "link", (150, 7)
    // lies past all the text, and y 19 lies below the first line.
    text.SetText("<a href=\"Target\">link</a> and more");
    std::vector<std::string> clicks;
    // The handler checks that the control passes itself as the sender.
    text.OnAnchorClick.handler = [&](TBaseObject& sender, const std::string& anchor) {
        EXPECT_EQ(&sender, &text);
        clicks.push_back(anchor);
    };

    text.MouseMove({5, 7});
    EXPECT_EQ(text.Cursor(), TCursor::HandPoint);
    text.MouseMove({150, 7});
    EXPECT_EQ(text.Cursor(), TCursor::Default);
    text.MouseMove({5, 19});
    EXPECT_EQ(text.Cursor(), TCursor::Default) << "below the line";

    // Left, right and middle each report the target once. The press at (150, 7) misses the link
    // and reports nothing, which leaves three entries.
    for (const TMouseButton b : {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle})
        text.MouseButtonDown(b, {5, 7});
    text.MouseButtonDown(TMouseButton::Left, {150, 7});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Target", "Target", "Target"}));

    // The unquoted href gives an empty target: no hand cursor, and the click count stays at 3.
    text.SetText("<a href=x>link</a>");
    text.MouseMove({5, 7});
    text.MouseButtonDown(TMouseButton::Left, {5, 7});
    EXPECT_EQ(text.Cursor(), TCursor::Default) << "an empty target is no anchor";
    EXPECT_EQ(clicks.size(), 3u);

    // The cursor is set to the hand beforehand. The check then shows that moving over plain text
    // leaves the cursor as it was instead of resetting it.
    text.SetCursor(TCursor::HandPoint);
    text.SetText("plain text");
    text.MouseMove({5, 7});
    EXPECT_EQ(text.Cursor(), TCursor::HandPoint) << "plain text leaves the cursor alone";
}

TEST(KitHTMLTextMarkup, PicturesComeFromTheContainerUntilItGoes) {
    // The test class must be registered before reading, so the reader can build the "Pictures"
    // object.
    RegisterAllClasses();
    RegisterClasses<TTestPictures>();
    TControl form;
    std::string error;
    // The closing </b> makes the text markup, so the IMG tag is drawn. BitmapContainer names
    // Pictures before Pictures is read, so the reference is resolved only once reading ends.
    ASSERT_TRUE(ReadObjectInto(form,
                               "object Form: TControl\n"
                               "  object Html: TKitHTMLText\n"
                               "    Width = 100\n    Height = 30\n"
                               "    Text = '<IMG SRC=\"p\">x</b>'\n"
                               "    BitmapContainer = Pictures\n"
                               "    OnAnchorClick = HtmlAnchorClick\n"
                               "  end\n"
                               "  object Pictures: TTestPictures\n  end\n"
                               "end",
                               &error))
        << error;
    auto* html = form.FindComponent("Html")->As<TKitHTMLText>();
    auto* pictures = form.FindComponent("Pictures");
    ASSERT_TRUE(html && pictures);
    EXPECT_EQ(html->BitmapContainer(), pictures) << "named before it was declared";
    EXPECT_EQ(html->OnAnchorClick.handlerName, "HtmlAnchorClick");
    // Counts only the picture calls among the recorded drawing calls.
    auto bitmaps = [&] {
        int n = 0;
        for (const TRecordedCall& c : PaintCalls(*html))
            n += c.kind == TRecordedCall::Kind::Bitmap;
        return n;
    };
    EXPECT_EQ(bitmaps(), 1);
    // The flag is cleared first, so the check below depends on the setter alone.
    html->ClearEffectDirty();
    html->SetBitmapContainer(pictures);
    EXPECT_TRUE(html->EffectDirty()) << "setting the container, even the same one, updates the look";
    // The container is deleted directly, not through the control. The control drops its reference
    // and stops drawing the picture.
    delete pictures;
    EXPECT_EQ(html->BitmapContainer(), nullptr);
    EXPECT_EQ(bitmaps(), 0);
}

TEST(KitHTMLTextMarkup, AWindowDescriptionBindsTheAnchorClickToAHandlerTakingTheTarget) {
    RegisterAllClasses();
    const std::string description = "object F: TAnchorForm\n"
                                    "  object Html: TKitHTMLText\n"
                                    "    Width = 200\n    Height = 20\n"
                                    "    HorzTextAlign = taLeading\n    VertTextAlign = taLeading\n"
                                    "    Text = '<a href=\"Target\">link</a>'\n"
                                    "    OnAnchorClick = HANDLER\n"
                                    "  end\n"
                                    "end";
    // Replaces the 7-character placeholder with a handler name; the rest of the description stays
    // the same.
    auto with = [&](const char* handler) {
        std::string text = description;
        text.replace(text.find("HANDLER"), 7, handler);
        return text;
    };
    TAnchorForm form;
    form.LoadDescription(with("HtmlAnchorClick"));
    auto* html = form.FindComponent("Html")->As<TKitHTMLText>();
    ASSERT_TRUE(html);
    // A right-button press also reports. The handler receives the control named "Html" and the
    // target "Target".
    html->MouseButtonDown(TMouseButton::Right, {5, 7});
    EXPECT_EQ(form.clicks, std::vector<std::string>{"Html Target"});

    TAnchorForm wrongKind;
    EXPECT_THROW(wrongKind.LoadDescription(with("ButtonClick")), EFormError)
        << "a handler without the target's text cannot serve";
}

// Counts the pixels of a picture that a test accepts.
template <class F> int Count(const QImage& image, QRect area, F accept) {
    // QRect's right() and bottom() are inclusive (left + width − 1), so the loops visit exactly
    // width × height pixels. Each accepted pixel adds 1.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += accept(image.pixel(x, y));
    return n;
}

TEST(KitHTMLTextMarkup, ARealPictureShowsBoldColourAndAnUnderlinedAnchor) {
    // The pixel thresholds below assume this font, so the test stops at once if it is absent.
    ASSERT_TRUE(testing::FontInstalled("Liberation Sans"));
    RegisterAllClasses();
    TKitHTMLText text;
    text.SetSize(240, 60);
    text.Font()->SetFamily("Liberation Sans");
    text.Font()->SetSize(20);
    text.SetHorzTextAlign(TTextAlign::Leading);
    text.SetVertTextAlign(TTextAlign::Leading);
    text.SetText("<FONT COLOR=\"#ff0000\">MMM</FONT> <a href=\"x\">MMM</a><br>MMM <b>MMM</b>");
    QImage image = RenderControl(text);
    // The screenshot is saved only so a person can look at it; nothing reads it back.
    image.save(QString(VORLAN_SCREENSHOT_DIR) + "/html-text-markup.png");
    const QImage& img = image;
    // line is the rounded-up height of "M" and w3 the width of "MMM". Every sampled area is a
    // fraction of w3, so it stays inside one word.
    const int line = static_cast<int>(std::ceil(MeasureText(*text.Font(), "M", false, 0).Height));
    const int w3 = static_cast<int>(MeasureText(*text.Font(), "MMM", false, 0).Width);
    // Each colour test wants a mostly opaque pixel with its named channel strong and the others
    // weak; dark wants all three weak.
    auto red = [](QRgb p) { return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    auto blue = [](QRgb p) { return qAlpha(p) > 200 && qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    auto dark = [](QRgb p) { return qAlpha(p) > 200 && qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; };
    // first covers nine tenths of the first word on line one. anchor starts at 1.2 × w3, past the
    // first word, and spans 0.8 × w3.
    const QRect first(0, 0, w3 * 9 / 10, line), anchor(w3 * 12 / 10, 0, w3 * 8 / 10, line);
    EXPECT_GT(Count(img, first, red), 50) << "the first word is red";
    EXPECT_EQ(Count(img, first, blue), 0);
    EXPECT_GT(Count(img, anchor, blue), 50) << "the anchor is in the URL colour";
    // The underline: a row that is blue without a gap across the anchor.
    int longest = 0;
    // Rows run 4 pixels past the line height to reach an underline drawn below the glyphs. A run
    // resets at any pixel that is not blue, and longest keeps the widest run found in any row.
    for (int y = 0; y < line + 4; ++y) {
        int run = 0;
        for (int x = anchor.left(); x <= anchor.right(); ++x) {
            run = blue(img.pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    // One pixel of the sampled width may be missing from the underline.
    EXPECT_GE(longest, anchor.width() - 1) << "an underlined anchor";
    // On line two the plain word is sampled from 0 over w3. The bold word is sampled from 1.1 × w3
    // over 1.4 × w3 to take in its greater width, and it must have over 20 % more dark pixels.
    const int plain = Count(img, QRect(0, line, w3, line), dark);
    const int bold = Count(img, QRect(w3 * 11 / 10, line, w3 * 14 / 10, line), dark);
    EXPECT_GT(bold, plain * 1.2) << "the bold word has thicker strokes";
}

TEST(KitHTMLTextMarkup, AChunkRunningPastItsBoxIsDrawnOnOneLine) {
    // Each text is one chunk wider than the control: its spaces are no breaks to the engine, and
    // the canvas must not wrap it over the lines below either.
    const struct {
        const char* name;
        bool wordWrap;
        const char* text;
    } cases[] = {
        {"word wrap off", false, "<b>MM MM MM MM</b>"},
        {"&nbsp; joins words", true, "<b>MM&nbsp;MM&nbsp;MM&nbsp;MM</b>"},
    };
    ASSERT_TRUE(testing::FontInstalled("Liberation Sans"));
    for (const auto& c : cases) {
        TKitHTMLText text;
        text.SetSize(60, 120);
        text.Font()->SetFamily("Liberation Sans");
        text.Font()->SetSize(20);
        text.SetHorzTextAlign(TTextAlign::Leading);
        text.SetVertTextAlign(TTextAlign::Leading);
        text.SetWordWrap(c.wordWrap);
        text.SetText(c.text);
        // Any pixel with alpha above 100 counts as drawn.
        const QImage image = RenderControl(text);
        const int line = static_cast<int>(std::ceil(MeasureText(*text.Font(), "M", false, 0).Height));
        auto ink = [](QRgb p) { return qAlpha(p) > 100; };
        // The first line must carry ink. From two pixels below it down to the control's height of
        // 120, nothing may be drawn.
        EXPECT_GT(Count(image, QRect(0, 0, 60, line), ink), 50) << c.name << ": the first line is drawn";
        EXPECT_EQ(Count(image, QRect(0, line + 2, 60, 120 - line - 2), ink), 0)
            << c.name << ": nothing below it";
    }
}

} // namespace
} // namespace vorlan::test
