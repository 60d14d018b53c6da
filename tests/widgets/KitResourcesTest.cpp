// The kit's default-style texts as the program carries them, and finding them by name.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "KitTestSupport.h"
#include "platform/controls/Shapes.h"
#include "platform/fx/ShadowEffect.h"
#include "platform/objects/ObjectReader.h"
#include "widgets/KitHTMLText.h"
#include "widgets/KitResources.h"

namespace vorlan::test {
namespace {

// Stand-ins for kit classes that are written later, so that the texts naming them can be read here.
class TKitBitmap : public TControl {
    VORLAN_CLASS(TKitBitmap, TControl)
public:
    using TControl::TControl;
    // Version reads empty and ignores writes. The property registered below does the same for the
    // object reader.
    std::string Version() const { return {}; }
    void SetVersion(const std::string&) {}
};
class TKitBarButtonShape : public TRectangle {
    VORLAN_CLASS(TKitBarButtonShape, TRectangle)
public:
    using TRectangle::TRectangle;
};

VORLAN_DEFINE_CLASS(TKitBitmap, [](ClassInfo& c) {
    // The setter accepts any value and reports success, and the getter gives an empty string, so a
    // Version line in a style text reads without error.
    c.Add({"Version",
           [](TPersistent&, const Value&) { return true; },
           [](const TPersistent&) -> std::optional<Value> { return Value::Str(""); },
           {},
           {}});
})
VORLAN_DEFINE_CLASS(TKitBarButtonShape, [](ClassInfo&) {})

std::string Resource(std::string_view name) {
    // A missing resource gives an empty string; the tests that need text assert it is not empty.
    const std::optional<QByteArray> bytes = MainInstance().FindResource(name);
    return bytes ? bytes->toStdString() : std::string();
}

// Reads a default style, with stand-ins for the kit classes that are not registered yet.
std::unique_ptr<TBaseObject> ReadStyleText(std::string_view name) {
    RegisterAllClasses();
    const bool standInBitmap = !FindClass("TKitBitmap");
    const bool standInShape = !FindClass("TKitBarButtonShape");
    if (standInBitmap)
        RegisterClass(TKitBitmap::StaticClass());
    if (standInShape)
        RegisterClass(TKitBarButtonShape::StaticClass());
    std::unique_ptr<TBaseObject> tree = ReadObjectFromText(Resource(name));
    if (standInBitmap)
        UnregisterClass("TKitBitmap");
    if (standInShape)
        UnregisterClass("TKitBarButtonShape");
    return tree;
}

// The tree's classes and style names: "TLayout(name)[child, child]".
std::string Outline(const TBaseObject& o) {
    // For example, a root with a child TRoundRect named badge and an unnamed TShadowEffect gives
    // "TRoundRect(kitbadgestyle)[TRoundRect(badge),TShadowEffect]". A comma separates siblings,
    // with none after the last child.
    std::string s = o.ClassName();
    if (!o.StyleName().empty())
        s += "(" + o.StyleName() + ")";
    if (!o.Children().empty()) {
        s += "[";
        for (const TBaseObject* c : o.Children())
            s += Outline(*c) + (c == o.Children().back() ? "" : ",");
        s += "]";
    }
    return s;
}

// firstLine is the text's opening line without its CR LF. tabLines is how many lines contain a
// tab. rootClass and rootStyleName describe the expected root object.
struct StyleText {
    const char* name;
    const char* firstLine;
    int tabLines;
    const char* rootClass;
    const char* rootStyleName;
};

const StyleText kStyleTexts[] = {
    {"KITBADGESTYLE", "  object TRoundRect", 1, "TRoundRect", "kitbadgestyle"},
    {"KITSPEEDBUTTONSTYLE", "object TLayout", 0, "TLayout", "kitspeedbuttonstyle"},
    {"KITBARBUTTONSTYLE", "  object TRectangle", 0, "TRectangle", "kitbarbuttonstyle"},
    {"KITPROGRESSBARSTYLE", "  object TRectangle", 0, "TRectangle", "kitprogressbarstyle"},
};

// Lets googletest print a parameter as its resource name in failure messages.
void PrintTo(const StyleText& s, std::ostream* os) {
    *os << s.name;
}

class KitStyleTextTest : public ::testing::TestWithParam<StyleText> {};

TEST_P(KitStyleTextTest, IsSevenBitTextWithCrLfAndNoFinalLineEnd) {
    const StyleText& s = GetParam();
    const std::string text = Resource(s.name);
    ASSERT_FALSE(text.empty());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Every byte must be below 0x80.
        ASSERT_LT(byte, 0x80) << "at " << i; // also rules out a byte-order mark
        // Each LF must follow a CR, and each CR must precede an LF, so CR LF pairs are the only
        // line ends.
        if (byte == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (byte == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    EXPECT_TRUE(text.starts_with(std::string(s.firstLine) + "\r\n"));
    // The outermost block keeps the first line's indentation down to its final "end"; only the
    // TAB lines break the rule.
    const std::string indent(s.firstLine, std::string_view(s.firstLine).find("object"));
    EXPECT_TRUE(text.ends_with("\r\n" + indent + "end"));
    EXPECT_FALSE(text.ends_with("\n"));

    int tabLines = 0;
    for (size_t start = 0; start < text.size();) {
        // After the last CR LF, find returns npos, and min turns it into the text's size, so the
        // final line without a line end is still read. start = end + 2 then passes the end and
        // stops the loop.
        const size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        // Lines with a tab are counted instead of checked, since they break the indentation rule.
        if (line.find('\t') != std::string::npos)
            ++tabLines;
        else
            EXPECT_TRUE(line.starts_with(indent)) << "'" << line << "'";
        start = end + 2;
    }
    EXPECT_EQ(tabLines, s.tabLines);
}

TEST_P(KitStyleTextTest, ReadsIntoATreeWithTheNamedRoot) {
    const StyleText& s = GetParam();
    const std::unique_ptr<TBaseObject> tree = ReadStyleText(s.name);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->ClassName(), s.rootClass);
    EXPECT_EQ(tree->StyleName(), s.rootStyleName);
    // Every default style must have an element with the style name "text".
    EXPECT_NE(tree->FindStyleResource("text"), nullptr);
}

// Each instance is named by its resource name.
INSTANTIATE_TEST_SUITE_P(All, KitStyleTextTest, ::testing::ValuesIn(kStyleTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KitResourceTest, FindsResourcesByNameWithoutRegardToCase) {
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"KITBADGESTYLE", true},       {"kitbadgestyle", true},
        {"KitBadgestyle", true},       {"KitSpeedButtonStyle", true},
        {"kitprogressbarstyle", true}, {"KITBARBUTTONSTYLE", true},
        {"KitBadge", false},           {"KITBADGESTYLE.style", false},
        {"MyBadgestyle", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainInstance().FindResource(c.name).has_value(), c.found) << c.name;
}

TEST(KitResourceTest, AModuleWithoutTheFolderHasNoResources) {
    // A module rooted at a Qt resource folder that does not exist finds nothing, even under a name
    // the main module has.
    EXPECT_FALSE(TResourceModule(":/no-such-folder").FindResource("KITBADGESTYLE"));
}

TEST(KitResourceTest, BadgeTextCarriesTheDesignValues) {
    const std::unique_ptr<TBaseObject> root = ReadStyleText("KITBADGESTYLE");
    ASSERT_NE(root, nullptr);
    // The outline fixes the whole tree's shape: the frame, the badge holding the text, then the
    // shadow.
    EXPECT_EQ(Outline(*root),
              "TRoundRect(kitbadgestyle)[TRoundRect(badge)[TKitHTMLText(text)],TShadowEffect(shadow)]");
    auto* frame = root->As<TRoundRect>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), 30);
    EXPECT_EQ(frame->Fill()->Color(), 0xFFFFFFFF);
    EXPECT_EQ(frame->Stroke()->Color(), 0xFFADADAD);

    auto* badge = root->FindStyleResource("badge")->As<TRoundRect>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Parent(), root.get());
    EXPECT_EQ(badge->Align(), TAlignLayout::Client);
    // Padding of 3 on each side.
    EXPECT_EQ(badge->Padding()->Rect(), (TRectF{3, 3, 3, 3}));
    EXPECT_EQ(badge->Fill()->Kind(), TBrushKind::Gradient);
    const std::vector<TGradientPoint> points{{0xFFFF0000, 0.0f},
                                             {0xFFFF0000, 0.471153855323791500f},
                                             {0xFFFD7E7E, 0.474358975887298600f},
                                             {0xFFFEA7A7, 1.0f}};
    EXPECT_EQ(badge->Fill()->Gradient()->Points(), points);
    EXPECT_EQ(badge->Fill()->Gradient()->StartPosition()->Point(), (TPointF{0.5f, 1}));
    EXPECT_EQ(badge->Fill()->Gradient()->StopPosition()->Point(), (TPointF{0.5f, 0}));
    EXPECT_EQ(badge->Stroke()->Color(), 0xFFFD0000);

    auto* text = root->FindStyleResource("text")->As<TKitHTMLText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Parent(), badge);
    EXPECT_EQ(text->Text(), "0");
    EXPECT_EQ(text->Fill()->Color(), 0xFFFFFFFF);
    EXPECT_EQ(text->Font()->Size(), 14);
    EXPECT_EQ(text->Font()->Style(), unsigned{fsBold});
    EXPECT_FALSE(text->WordWrap());
    EXPECT_EQ(text->Padding()->Rect(), (TRectF{2, 2, 2, 2}));

    auto* shadow = root->FindStyleResource("shadow")->As<TShadowEffect>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Parent(), root.get());
    EXPECT_EQ(shadow->Distance(), 1);
    EXPECT_EQ(shadow->Direction(), 90);
    EXPECT_FLOAT_EQ(shadow->Softness(), 0.05f);
    EXPECT_FLOAT_EQ(shadow->Opacity(), 0.6f);
    EXPECT_EQ(shadow->ShadowColor(), 0xFF000000);
}

TEST(KitResourceTest, SpeedButtonTextCarriesTheDesignValues) {
    const std::unique_ptr<TBaseObject> root = ReadStyleText("KITSPEEDBUTTONSTYLE");
    ASSERT_NE(root, nullptr);
    // The outline fixes the order of the background's children, which the index checks below rely
    // on.
    EXPECT_EQ(Outline(*root), "TLayout(kitspeedbuttonstyle)[TLayout(layoutoverride),TRectangle(background)["
                              "TRectangle,TFloatAnimation,TColorAnimation,TColorAnimation,TColorAnimation,"
                              "TColorAnimation,TRectangle],TKitHTMLText(text),TKitBitmap(image)]");
    EXPECT_FALSE(root->FindStyleResource("layoutoverride")->As<TControl>()->Visible());

    auto* background = root->FindStyleResource("background")->As<TRectangle>();
    EXPECT_EQ(background->Align(), TAlignLayout::Contents);
    EXPECT_FLOAT_EQ(background->Opacity(), 0.0001f);
    EXPECT_EQ(background->Fill()->Color(), 0xFFEFEFEF);
    EXPECT_EQ(background->Stroke()->Kind(), TBrushKind::None);
    EXPECT_EQ(background->XRadius(), 2);
    // Following the outline: 0 is the gloss rectangle, 1 the opacity animation, 2 to 5 the colour
    // animations and 6 the frame rectangle.
    const std::vector<TBaseObject*>& parts = background->Children();
    auto* gloss = parts[0]->As<TRectangle>();
    const std::vector<TGradientPoint> points{
        {0x24F4F4F4, 0.0f}, {0x24EAEAEA, 0.499000012874603300f}, {0x4E868686, 0.5f}};
    EXPECT_EQ(gloss->Fill()->Gradient()->Points(), points);
    EXPECT_EQ(gloss->Stroke()->Color(), 0x484F4F4Fu);

    // The opacity animation fades to 1 while the mouse is over, and runs back when the mouse is
    // neither over nor pressing.
    EXPECT_EQ(parts[1]->GetPropertyPath("Trigger")->text, "IsMouseOver=true");
    EXPECT_EQ(parts[1]->GetPropertyPath("TriggerInverse")->text, "IsMouseOver=false;IsPressed=false");
    EXPECT_EQ(parts[1]->GetPropertyPath("PropertyName")->text, "Opacity");
    EXPECT_EQ(parts[1]->GetPropertyPath("StopValue")->AsFloat(), 1.0);
    const struct {
        const char* trigger;
        TAlphaColor from;
        TAlphaColor to;
        bool inverse;
    } colours[] = {
        {"IsMouseOver=true;IsPressed=false", 0xFFEFEFEF, 0xFFFFD541, false},
        {"IsMouseOver=false;IsPressed=false", 0xFFFFD541, 0xFFEFEFEF, false},
        {"IsMouseOver=false;IsPressed=true", 0xFFDCAE0D, 0xFFFFD541, true},
        {"IsMouseOver=true;IsPressed=true", 0xFFDCAE0D, 0xFFFFD541, false},
    };
    // The colour animations are entries 2 to 5. Each one drives Fill.Color over 0.2 s, and only
    // the third runs inverted.
    for (size_t i = 0; i < std::size(colours); ++i) {
        SCOPED_TRACE(colours[i].trigger);
        TBaseObject* a = parts[2 + i];
        EXPECT_EQ(a->GetPropertyPath("Trigger")->text, colours[i].trigger);
        EXPECT_EQ(a->GetPropertyPath("StartValue")->AsColor(), colours[i].from);
        EXPECT_EQ(a->GetPropertyPath("StopValue")->AsColor(), colours[i].to);
        EXPECT_EQ(a->GetPropertyPath("Inverse")->AsBool(), colours[i].inverse);
        EXPECT_EQ(a->GetPropertyPath("PropertyName")->text, "Fill.Color");
        EXPECT_FLOAT_EQ(static_cast<float>(*a->GetPropertyPath("Duration")->AsFloat()), 0.2f);
    }
    auto* frame = parts[6]->As<TRectangle>();
    EXPECT_EQ(frame->Fill()->Kind(), TBrushKind::None);
    EXPECT_EQ(frame->Stroke()->Color(), 0x96FCFCFCu);
    EXPECT_EQ(frame->Padding()->Rect(), (TRectF{1, 1, 1, 1}));

    auto* text = root->FindStyleResource("text")->As<TKitHTMLText>();
    EXPECT_EQ(text->Text(), "button");
    EXPECT_EQ(text->Padding()->Rect(), (TRectF{6, 2, 6, 2}));
    // The caption does not take hit tests, so presses fall through to the button.
    EXPECT_FALSE(text->HitTest());
    auto* image = root->FindStyleResource("image")->As<TControl>();
    EXPECT_EQ(image->Align(), TAlignLayout::Left);
    EXPECT_FALSE(image->Visible());
    EXPECT_EQ(image->Padding()->Rect(), (TRectF{3, 3, 3, 3}));
}

} // namespace
} // namespace vorlan::test
