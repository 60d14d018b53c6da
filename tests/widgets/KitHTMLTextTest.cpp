// The HTML text control's settings and its plain-text path.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "KitTestSupport.h"
#include "platform/paint/Canvas.h"
#include "widgets/KitHTMLText.h"

namespace vorlan::test {
namespace {

TEST(KitHTMLTextTest, StartsWithItsClassNameAndTheDefaults) {
    TKitHTMLText text;
    // A new control shows its own class name as text.
    EXPECT_EQ(text.Text(), "TKitHTMLText");
    EXPECT_EQ(text.URLColor(), 0xFF0000FF);
    EXPECT_EQ(text.ShadowOffset(), 1);
    EXPECT_EQ(text.ShadowColor(), 0xFF808080);
    EXPECT_EQ(text.BitmapContainer(), nullptr);
    // An event with no handler tests false.
    EXPECT_FALSE(text.OnAnchorClick);
    EXPECT_EQ(text.Fill()->Color(), 0xFF000000);
    EXPECT_TRUE(text.WordWrap());
    EXPECT_EQ(text.HorzTextAlign(), TTextAlign::Center);
    EXPECT_EQ(text.VertTextAlign(), TTextAlign::Center);
    EXPECT_EQ(text.Version(), "1.1.1.2");
}

TEST(KitHTMLTextTest, TellsMarkupFromPlainText) {
    const struct {
        const char* text;
        bool html;
    } cases[] = {
        {"M", false},
        {"", false},
        {"<b>bold", false}, // no closing tag
        {"a < b > c", false},
        {"<b>x</b>", true},
        {"<img src=\"x\"/>", true},
        {"line one<br>line two", true},
        {"line one<Br>line two", true},
        {"line one<br/>", true},
        {"<br >", false},
    };
    // The cases show the rule: a closing tag, or <br> or <br/> in any letter case, makes markup.
    // An opening tag alone, loose angle brackets, empty text and "<br >" with a space do not. One
    // control serves every case, so each SetText decides again.
    TKitHTMLText text;
    for (const auto& c : cases) {
        text.SetText(c.text);
        EXPECT_EQ(text.IsHTML(), c.html) << c.text;
    }
}

TEST(KitHTMLTextTest, PlainTextIsDrawnExactlyAsTheFrameworkDrawsText) {
    RegisterAllClasses();
    TKitHTMLText html;
    TText plain;
    // Both controls get the same settings through TText pointers. Plain text in the HTML control
    // must then paint pixel for pixel like the framework's TText.
    for (TText* t : {static_cast<TText*>(&html), &plain}) {
        t->SetSize(26, 26);
        t->SetText("M");
        t->Font()->SetSize(16);
        t->Font()->SetStyle(fsBold);
        t->Fill()->SetColor(0xFF206020);
    }
    auto draw = [](TText& t) {
        QImage image(26, 26, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        t.Paint(canvas);
        return image;
    };
    const QImage drawn = draw(html);
    EXPECT_EQ(drawn, draw(plain));
    QImage blank(26, 26, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    // Comparing with a blank image rules out both pictures matching only because nothing was
    // drawn.
    EXPECT_NE(drawn, blank);
}

TEST(KitHTMLTextTest, PlainTextMeasuresInItsFontAndStripsToItself) {
    TKitHTMLText text;
    text.SetText("<b>bold");
    text.Font()->SetSize(20);
    // Plain text is measured whole, "<b>" included, so it comes out wider than "bold".
    EXPECT_FLOAT_EQ(text.GetTextWidth(), MeasureText(*text.Font(), "<b>bold", false, 0).Width);
    EXPECT_GT(text.GetTextWidth(), MeasureText(*text.Font(), "bold", false, 0).Width);
    EXPECT_EQ(text.GetStrippedHTMLText(), "<b>bold");
}

TEST(KitHTMLTextTest, SettersRepaintOnlyOnAChange) {
    TKitHTMLText text;
    const struct {
        const char* name;
        std::function<void()> setSame;
        std::function<void()> setNew;
    } cases[] = {
        {"URLColor", [&] { text.SetURLColor(0xFF0000FF); }, [&] { text.SetURLColor(0xFFFF0000); }},
        {"ShadowColor", [&] { text.SetShadowColor(0xFF808080); }, [&] { text.SetShadowColor(0xFF000000); }},
        {"ShadowOffset", [&] { text.SetShadowOffset(1); }, [&] { text.SetShadowOffset(2); }},
    };
    // The same-value calls pass each property's default, as the defaults test shows. Rewriting it
    // must leave EffectDirty false; a new value must set it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text.ClearEffectDirty();
        c.setSame();
        EXPECT_FALSE(text.EffectDirty());
        c.setNew();
        EXPECT_TRUE(text.EffectDirty());
    }
    // After the loop each property keeps the new value its case wrote.
    EXPECT_EQ(text.URLColor(), 0xFFFF0000);
    EXPECT_EQ(text.ShadowColor(), 0xFF000000);
    EXPECT_EQ(text.ShadowOffset(), 2);
}

TEST(KitHTMLTextTest, ForgetsTheBitmapContainerWhenItGoesAway) {
    TKitHTMLText text;
    auto container = std::make_unique<TBaseObject>();
    text.SetBitmapContainer(container.get());
    EXPECT_EQ(text.BitmapContainer(), container.get());
    // Destroying the container must clear the control's reference without any call on the control.
    container.reset();
    EXPECT_EQ(text.BitmapContainer(), nullptr);
}

TEST(KitHTMLTextTest, AReplacedContainerNoLongerConcernsIt) {
    auto text = std::make_unique<TKitHTMLText>();
    auto first = std::make_unique<TBaseObject>();
    auto second = std::make_unique<TBaseObject>();
    text->SetBitmapContainer(first.get());
    text->SetBitmapContainer(second.get());
    // Destroying the replaced container must leave the current one in place.
    first.reset();
    EXPECT_EQ(text->BitmapContainer(), second.get());
    text.reset(); // the second must not tell a control that is gone
    second.reset();
}

} // namespace
} // namespace vorlan::test
