// The engine's layout, through the inspector with fixed metrics: at font size 12 a character is 6
// units wide and any text 14 units high.

#include <gtest/gtest.h>


#include "tests/markup/MarkupTestSupport.h"
#include "widgets/markup/KitHTMLEngine.h"
#include "platform/objects/NamedColors.h"
#include "widgets/markup/MarkupValues.h"

namespace vorlan::markup::test {
namespace {

// The colour, style, size and family fields that each drawn chunk's "text" line carries between
// its rectangle and its quoted text, with the default black fill and size 12 used by these cases.
const std::string Font = "#FF000000 ---- 12 \"Liberation Sans\" ";

// Each character is 6 units wide and a measured width is the widest line plus 2, so "<" gives 8
// and the six characters of "&NBSP;" give 6 * 6 + 2 = 38. In drawing mode the plain text holds
// each drawn chunk twice ("xx"); measuring gives it once.
TEST(MarkupEngine, EntitiesLineBreaksAndBadEnds) {
    RunCases({
        {"entity rounds, then the chunk's &lt;", {"--measure", "&amp;lt;"}, "width 8\nheight 14\nplain \"<\"\nanchor \"\"\n"},
        {"&amp;quot;", {"--measure", "&amp;quot;"}, "width 8\nheight 14\nplain \"\\\"\"\nanchor \"\"\n"},
        {"upper-case &NBSP; alone stays", {"--measure", "&NBSP;"}, "width 38\nheight 14\nplain \"&NBSP;\"\nanchor \"\"\n"},
        {"&nbsp; is a space that never breaks",
         {"--measure", "--bounds", "0,0,30,200", "ab&nbsp;cd"},
         "width 32\nheight 14\nplain \"ab cd\"\nanchor \"\"\n"},
        {"the other entities, in any case",
         {"--measure", "&SECT;&permil;&reg;&copy;&para;&trade;&euro;"},
         "width 44\nheight 14\nplain \"\xC2\xA7\xE2\x80\xB0\xC2\xAE\xC2\xA9\xC2\xB6\xE2\x84\xA2\xE2\x82\xAC\"\nanchor \"\"\n"},
        {"CR LF is one break", {"--measure", "a\r\nb"}, "width 8\nheight 28\nplain \"a\\rb\"\nanchor \"\"\n"},
        {"a lone LF joins the words", {"--measure", "a\nb"}, "width 14\nheight 14\nplain \"ab\"\nanchor \"\"\n"},
        {"the first <# loses its brackets", {"--measure", "<#ab>c<#d>"}, "width 26\nheight 14\nplain \"#abc\"\nanchor \"\"\n"},
        {"<B at the very end is dropped", {"<B"}, "width 0\nheight 14\nplain \"\"\nanchor \"\"\n"},
        {"x<B draws x", {"x<B"}, "text 0 0 300 14 " + Font + "\"x\"\nwidth 8\nheight 14\nplain \"xx\"\nanchor \"\"\n"},
        {"a tag without > ends the text", {"a<FONT COLOR=\"clared\" b"}, "text 0 0 300 14 " + Font + "\"a\"\nwidth 8\nheight 14\nplain \"aa\"\nanchor \"\"\n"},
        {"empty markup is one line", {""}, "width 0\nheight 14\nplain \"\"\nanchor \"\"\n"},
        {"spaces only are one line", {"   "}, "width 0\nheight 14\nplain \"\"\nanchor \"\"\n"},
    });
}

// The three lines are 100, 101 and 103 characters long, so each line beats the one before it; the
// expected width 105 is the last line's 103 plus 2.
TEST(MarkupEngine, WordWrapAndContentWidth) {
    const std::string w100(100, 'a'), w101(101, 'b'), w103(103, 'c');
    // In the over-wide case "ab " takes 18 units, and the long word, drawn at 18 although the
    // bounds are 60 wide, adds 16 * 6 = 96 without its trailing space, giving 114 + 2 = 116. The
    // hidden chunk adds no width: 32 - 2 = 30 is "ab" and " cd". Without wrap, 22 characters give
    // 132 + 2 = 134.
    RunCases({
        {"the widest line plus 2, counted only when a line beats it",
         {"--measure", "--font-size", "2", "--bounds", "0,0,1000,200", w100 + "<BR>" + w101 + "<BR>" + w103},
         "width 105\nheight 12\nplain \"" + w100 + "\\r" + w101 + "\\r" + w103 + "\"\nanchor \"\"\n"},
        {"an over-wide word stays where it starts; the next word starts a line",
         {"--bounds", "0,0,60,200", "ab abcdefghijklmnop cd"},
         "text 0 0 60 14 " + Font + "\"ab \"\ntext 18 0 60 14 " + Font +
             "\"abcdefghijklmnop \"\ntext 0 14 60 28 " + Font +
             "\"cd\"\nwidth 116\nheight 28\nplain \"ab abcdefghijklmnop ab abcdefghijklmnop cdcd\"\nanchor "
             "\"\"\n"},
        {"measuring gives each chunk once, also one that moves to the next line",
         {"--measure", "--bounds", "0,0,60,200", "ab abcdefghijklmnop cd"},
         "width 116\nheight 28\nplain \"ab abcdefghijklmnop cd\"\nanchor \"\"\n"},
        {"a hidden chunk is given once too",
         {"--measure", "--bounds", "0,0,60,200", "ab<Z>abcdefghijklmnop</Z> cd"},
         "width 32\nheight 14\nplain \"ababcdefghijklmnop cd\"\nanchor \"\"\n"},
        {"without word wrap one line",
         {"--measure", "--no-wrap", "--bounds", "0,0,60,200", "ab abcdefghijklmnop cd"},
         "width 134\nheight 14\nplain \"ab abcdefghijklmnop cd\"\nanchor \"\"\n"},
    });
}

// With a bottom of 30, the third line would run from 28 to 42, so drawing stops after "b" and
// reports 28. Measuring counts all three lines of 14, giving 42.
TEST(MarkupEngine, DrawingStopsAtTheBottomMeasuringDoesNot) {
    RunCases({
        {"drawing", {"--bounds", "0,0,300,30", "a<BR>b<BR>c"},
         "text 0 0 300 14 " + Font + "\"a\"\ntext 0 14 300 28 " + Font + "\"b\"\nwidth 8\nheight 28\nplain \"a\\ra\\rb\\rb\\r\"\nanchor \"\"\n"},
        {"measuring", {"--measure", "--bounds", "0,0,300,30", "a<BR>b<BR>c"},
         "width 8\nheight 42\nplain \"a\\rb\\rc\"\nanchor \"\"\n"},
    });
}

TEST(MarkupEngine, AnchorsAreHitOnlyInTheTextBandOfTheirLine) {
    const std::string markup = "<IMG SRC=\"p\"><a href=\"Target\">x</a>";
    const struct {
        int x, y;
        const char* anchor;
    } cases[] = {
        {12, 30, "Target"}, // in the band: the bottom 14 units of the 40-unit line
        {10, 30, "Target"}, // the chunk's start is included
        {16, 30, "Target"}, // and its end
        {17, 30, ""},       // right of it
        {12, 10, ""},       // the same x, above the band
        {12, 26, ""},       // the band's edges are not in it
        {12, 40, ""},
        {12, 50, ""}, // below the line
    };
    // Each run draws with the picture given and the mouse at the case's point, then looks for the
    // anchor line the inspector prints.
    for (const auto& c : cases) {
        const std::string out = Inspect({"--bitmap", "p=10x40", "--hit", std::to_string(c.x) + "," + std::to_string(c.y), markup});
        EXPECT_NE(out.find(std::string("anchor \"") + c.anchor + "\"\n"), std::string::npos) << c.x << "," << c.y << "\n" << out;
    }
    // Without --hit there is no mouse point, so even text inside a link reports an empty anchor.
    EXPECT_NE(Inspect({"<a href=\"t\">x</a>"}).find("anchor \"\"\n"), std::string::npos) << "painting finds no anchor";
}

// The markup sets a face, a size, a colour, bold and a rule; after the call every font and fill
// setting must be back to what the caller set.
TEST(MarkupEngine, CanvasComesBackAsItWas) {
    TRecordingCanvas canvas(true);
    canvas.Font().SetFamily("Serif");
    canvas.Font().SetSize(9);
    canvas.Fill().SetColor(0xFF123456);
    canvas.Stroke().SetColor(0xFF654321);
    canvas.Stroke().SetKind(TBrushKind::None);
    std::string anchor = "kept", plain;
    float w = 0, h = 0;
    // The mouse at -1,-1 with hit-testing off is the same drawing call the fuzz target makes for
    // mode 0.
    RenderMarkup(canvas, "<FONT FACE=\"Mono\" SIZE=\"5\" COLOR=\"clared\"><B><E>x</E><HR>", {0, 0, 100, 100}, -1, -1, 1,
                 false, false, true, 0xFF0000FF, 0xFF808080, nullptr, 1, anchor, plain, w, h);
    EXPECT_EQ(canvas.Font().Family(), "Serif");
    EXPECT_EQ(canvas.Font().Size(), 9);
    EXPECT_EQ(canvas.Font().Style(), 0u);
    EXPECT_EQ(canvas.Fill().Color(), 0xFF123456u);
    EXPECT_EQ(canvas.Stroke().Color(), 0xFF654321u);
    EXPECT_EQ(canvas.Stroke().Kind(), TBrushKind::Solid) << "the zigzag's kind is left as it set it";
    EXPECT_EQ(anchor, "kept") << "no anchor found leaves it as it was";
}

// Every ";" asks whether an entity ends there; only the last few characters can hold its "&". The
// time this text takes (milliseconds, where a search back to the first "&" took seconds) is
// measured by markup_bench's EngineEntityRounds; here, what comes out.
TEST(MarkupValues, HostileEntityTextKeepsItsSemicolonsAndLaterEntities) {
    // One "&", 300,000 semicolons, then "&amp;": only the final entity is replaced, turning its
    // five characters into one, so the result is the text without its last 4 characters.
    const std::string text = "&" + std::string(300000, ';') + "&amp;";
    EXPECT_EQ(PreprocessMarkup(text), text.substr(0, text.size() - 4)) << "the entity at the end is still replaced";
}

// Hex digits are read in pairs, so "#12345" keeps 12 and 34 and leaves the rest zero, and a pair
// that is not hex such as "GG" reads as zero. Names need the "cla" prefix but not its case; a
// plain "red" or an unknown name gives opaque black.
TEST(MarkupValues, Colours) {
    const struct {
        const char* value;
        TAlphaColor color;
    } cases[] = {
        {"#ff0000", 0xFFFF0000}, {"#FF0000", 0xFFFF0000}, {"claRed", 0xFFFF0000},   {"clared", 0xFFFF0000},
        {"red", 0xFF000000},     {"#12345", 0xFF123400},  {"#1", 0xFF000000},        {"#GG8000", 0xFF008000},
        {"claNoSuch", 0xFF000000}, {"clatransparent", 0xFF000000}, {"claRebeccaPurple", 0xFF000000},
        {"claGrey", 0xFF808080}, {"claGray", 0xFF808080}, {"claYellowGreen", 0xFF9ACD32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMarkupColor(c.value), c.color) << c.value;
    // Each name of NamedColorNames, prefixed with "cla", must be found by FindMarkupColorName.
    int keywords = 0;
    for (const std::string_view name : NamedColorNames())
        keywords += FindMarkupColorName("cla" + std::string(name)).has_value();
    EXPECT_EQ(keywords, 147);
}

// Leading spaces and a sign are allowed, and "$", "x" and "0x" select hex. Trailing text keeps the
// number read so far but marks it incomplete, and out-of-range values clamp to the 32-bit limits.
TEST(MarkupValues, NumbersAndQuotedValues) {
    const struct {
        const char* text;
        int value;
        bool complete;
    } numbers[] = {
        {"12", 12, true},   {"  -7", -7, true}, {"+3", 3, true},      {"$1F", 31, true},  {"x10", 16, true},
        {"0x10", 16, true}, {"0X1f", 31, true}, {"12px", 12, false},  {"", 0, false},     {"px", 0, false},
        {"99999999999", 2147483647, true},      {"-99999999999", -2147483647 - 1, true}, {"0", 0, true},
    };
    for (const auto& n : numbers) {
        const MarkupNumber r = ReadMarkupNumber(n.text);
        EXPECT_EQ(r.value, n.value) << n.text;
        EXPECT_EQ(r.complete, n.complete) << n.text;
    }
    // The attribute name is matched as a plain substring, so "BGCOLORTO" is found before
    // "BGCOLOR".
    EXPECT_EQ(ExtractQuotedValue("<P BGCOLORTO=\"A\" BGCOLOR=\"B\">", "BGCOLOR"), "A") << "a plain substring";
    EXPECT_EQ(ExtractQuotedValue("<P ALIGN=RIGHT>", "ALIGN"), "");
    EXPECT_EQ(ExtractQuotedValue("<P ALIGN=\"RIGHT>", "ALIGN"), "") << "one quote is no value";
}

} // namespace
} // namespace vorlan::markup::test
