// Every tag through the inspector with fixed metrics: at font size 12 a character is 6 units wide
// and any text 14 units high, so a line is 14 units tall.

#include <gtest/gtest.h>

#include "tests/markup/MarkupTestSupport.h"

namespace vorlan::markup::test {
namespace {

// A drawn text line's colour, styles, size and family, before its string.
std::string Look(const char* color = "#FF000000", const char* style = "----", const char* size = "12",
                 const char* family = "Liberation Sans") {
    // Builds the look that the inspector prints before each text run: colour, then four style
    // slots in the order b, i, u, s with '-' for a slot that is off, then size and quoted family.
    // It ends in a space so the quoted string can follow directly.
    return std::string(color) + " " + style + " " + size + " \"" + family + "\" ";
}
// The expected look of every run with no tag in force, used wherever a case checks that a tag has
// ended or never took effect.
const std::string Plain = Look();

// Each case gives the output of one painting run. A text line is "text left top right bottom look
// string", where right is the bounds' right edge (300 unless --bounds says otherwise) and bottom
// is the line's bottom. The run ends with width, height, plain and anchor. Width is the content
// width plus 2, so "xy" gives 6 + 6 + 2 = 14. In a painting run plain holds each line's text
// twice, as "xyxy" for "xy". Under --measure it holds the text once.
TEST(MarkupTags, FontStyles) {
    // A second <B> sets the same flag again, so a single </B> turns bold off. A </UL> with no list
    // open ends underlining.
    RunCases({
        {"<b>", {"<b>x</b>y"}, "text 0 0 300 14 " + Look("#FF000000", "b---") + "\"x\"\ntext 6 0 300 14 " + Plain + "\"y\"\nwidth 14\nheight 14\nplain \"xyxy\"\nanchor \"\"\n"},
        {"<B>", {"<B>x</B>y"}, "text 0 0 300 14 " + Look("#FF000000", "b---") + "\"x\"\ntext 6 0 300 14 " + Plain + "\"y\"\nwidth 14\nheight 14\nplain \"xyxy\"\nanchor \"\"\n"},
        {"<bold> is a body tag, not bold", {"<bold>x</bold>y"}, "text 0 0 300 14 " + Plain + "\"x\"\ntext 6 0 300 14 " + Plain + "\"y\"\nwidth 14\nheight 14\nplain \"xyxy\"\nanchor \"\"\n"},
        {"styles are flags, not a stack", {"<B><B>x</B>y"}, "text 0 0 300 14 " + Look("#FF000000", "b---") + "\"x\"\ntext 6 0 300 14 " + Plain + "\"y\"\nwidth 14\nheight 14\nplain \"xyxy\"\nanchor \"\"\n"},
        {"<I> <U> <S>", {"<I>a</I><U>b</U><S>c</S>"}, "text 0 0 300 14 " + Look("#FF000000", "-i--") + "\"a\"\ntext 6 0 300 14 " + Look("#FF000000", "--u-") + "\"b\"\ntext 12 0 300 14 " + Look("#FF000000", "---s") + "\"c\"\nwidth 20\nheight 14\nplain \"abcabc\"\nanchor \"\"\n"},
        {"</UL> outside a list clears underlining", {"<U>a</UL>b"}, "text 0 0 300 14 " + Look("#FF000000", "--u-") + "\"a\"\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
    });
}

// A shadow is drawn before its text in the shadow colour, with both corners moved by the offset.
// The default offset 1 gives 1 1 301 15 against the text's 0 0 300 14, and --shadow-offset 3 gives
// 3 3 303 17.
TEST(MarkupTags, ShadowsSubscriptsAndSuperscripts) {
    // A subscript lowers the line's bottom by a quarter of 14, to 14 + 3.5 = 17.5. With <SUP>, the
    // line's earlier text "a" is drawn down to 17.5 while "x" ends at 14, so the superscript sits
    // 3.5 higher. "<SUB >" with a space is no tag, so the text stays at 14.
    RunCases({
        {"<SHADOW>", {"<SHADOW>s</SHADOW>t"}, "text 1 1 301 15 " + Look("#FF808080") + "\"s\"\ntext 0 0 300 14 " + Plain + "\"s\"\ntext 6 0 300 14 " + Plain + "\"t\"\nwidth 14\nheight 14\nplain \"stst\"\nanchor \"\"\n"},
        {"shadow offset and colour", {"--shadow-offset", "3", "--shadow-color", "#FF00FF00", "<SH>s"}, "text 3 3 303 17 " + Look("#FF00FF00") + "\"s\"\ntext 0 0 300 14 " + Plain + "\"s\"\nwidth 8\nheight 14\nplain \"ss\"\nanchor \"\"\n"},
        {"<SUB> drops a quarter of its height", {"<SUB>x</SUB>"}, "text 0 0 300 17.5 " + Plain + "\"x\"\nwidth 8\nheight 17.5\nplain \"xx\"\nanchor \"\"\n"},
        {"<sub>", {"<sub>x</sub>"}, "text 0 0 300 17.5 " + Plain + "\"x\"\nwidth 8\nheight 17.5\nplain \"xx\"\nanchor \"\"\n"},
        {"<SUB > is not a subscript", {"<SUB >x"}, "text 0 0 300 14 " + Plain + "\"x\"\nwidth 8\nheight 14\nplain \"xx\"\nanchor \"\"\n"},
        {"<SUP> raises", {"a<SUP>x</SUP>"}, "text 0 0 300 17.5 " + Plain + "\"a\"\ntext 6 0 300 14 " + Plain + "\"x\"\nwidth 14\nheight 17.5\nplain \"axax\"\nanchor \"\"\n"},
    });
}

TEST(MarkupTags, FontColoursAndSizes) {
    // BGCOLOR fills a rectangle behind each run only as far as that run's right edge (0 to 6, then
    // 6 to 12), and it still applies after </FONT>. <HI> fills behind "ab" and draws it white.
    // Hidden <Z> text takes no width, so "b" stays at 6, but the first copy in plain still holds
    // "hid".
    RunCases({
        {"</FONT> gives back the colour in force before", {"<FONT COLOR=\"clared\">a</FONT>b"}, "text 0 0 300 14 " + Look("#FFFF0000") + "\"a\"\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"#ff0000", {"<FONT COLOR=\"#ff0000\">a"}, "text 0 0 300 14 " + Look("#FFFF0000") + "\"a\"\nwidth 8\nheight 14\nplain \"aa\"\nanchor \"\"\n"},
        {"red is no colour name", {"<FONT COLOR=\"red\">a"}, "text 0 0 300 14 " + Look("#FF000000") + "\"a\"\nwidth 8\nheight 14\nplain \"aa\"\nanchor \"\"\n"},
        {"an empty colour leaves it", {"--color", "#FF112233", "<FONT COLOR=\"\">a"}, "text 0 0 300 14 " + Look("#FF112233") + "\"a\"\nwidth 8\nheight 14\nplain \"aa\"\nanchor \"\"\n"},
        {"BGCOLOR outlives </FONT> and needs no COLOR", {"<FONT BGCOLOR=\"clayellow\">a</FONT>b"}, "rect 0 0 6 14 #FFFFFF00\ntext 0 0 300 14 " + Plain + "\"a\"\nrect 6 0 12 14 #FFFFFF00\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"SIZE 5 is 16, </FONT> takes the size back", {"<FONT SIZE=\"5\" FACE=\"Mono\">a</FONT>b"}, "text 0 0 300 18 " + Look("#FF000000", "----", "16", "MONO") + "\"a\"\ntext 8 0 300 18 " + Plain + "\"b\"\nwidth 16\nheight 18\nplain \"abab\"\nanchor \"\"\n"},
        {"SIZE=3 without quotes", {"--measure", "--font-size", "20", "<FONT SIZE=3>ab"}, "width 14\nheight 22\nplain \"ab\"\nanchor \"\"\n"},
        {"other sizes are the size", {"--measure", "<FONT SIZE=\"7\">ab"}, "width 9\nheight 14\nplain \"ab\"\nanchor \"\"\n"},
        {"<BL> takes the entry colour, </BL> the restore colour", {"--color", "#FF112233", "<FONT COLOR=\"clared\">a<BL>b</BL>c"}, "text 0 0 300 14 " + Look("#FFFF0000") + "\"a\"\ntext 6 0 300 14 " + Look("#FF112233") + "\"b\"\ntext 12 0 300 14 " + Look("#FF112233") + "\"c\"\nwidth 20\nheight 14\nplain \"abcabc\"\nanchor \"\"\n"},
        {"<HI> white on blue, </HI> back", {"<HI>ab</HI>c"}, "rect 0 0 12 14 #FF0000FF\ntext 0 0 300 14 " + Look("#FFFFFFFF") + "\"ab\"\ntext 12 0 300 14 " + Plain + "\"c\"\nwidth 20\nheight 14\nplain \"abcabc\"\nanchor \"\"\n"},
        {"</HI> without <HI> changes nothing", {"a</HI>b"}, "text 0 0 300 14 " + Plain + "\"a\"\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"<Z> hides", {"a<Z>hid</Z>b"}, "text 0 0 300 14 " + Plain + "\"a\"\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"ahidbab\"\nanchor \"\"\n"},
    });
}

// An anchor's text is split at its space into "go " and "now", at 0 and 18 (three characters of
// 6). "!" follows at 36, and the width is 7 × 6 + 2 = 44. A hit at x 20 falls inside "now" (18 to
// 36) and yields the target. A hit at x 40 falls on "!" (36 to 42) and yields none.
TEST(MarkupTags, Anchors) {
    // In the ALT case the reported size, 32 by 30, is that of the 30 by 30 ALT picture, while the
    // hit at 5,5 still finds the anchor.
    RunCases({
        {"drawn in the URL colour, underlined, a trailing space kept by U+0000", {"<a href=\"Tgt\">go now</a>!"},
         "text 0 0 300 14 " + Look("#FF0000FF", "--u-") + "\"go \\0\"\ntext 18 0 300 14 " + Look("#FF0000FF", "--u-") + "\"now\"\ntext 36 0 300 14 " + Plain + "\"!\"\nwidth 44\nheight 14\nplain \"go now!go now!\"\nanchor \"\"\n"},
        {"hit", {"--hit", "20,7", "<a href=\"Tgt\">go now</a>!"}, "width 44\nheight 14\nplain \"go now!go now!\"\nanchor \"Tgt\"\n"},
        {"not hit past it", {"--hit", "40,7", "<a href=\"Tgt\">go now</a>!"}, "width 44\nheight 14\nplain \"go now!go now!\"\nanchor \"\"\n"},
        {"an image in an anchor", {"--bitmap", "p=10x10", "--hit", "5,5", "<a href=\"Img\"><IMG SRC=\"p\"></a>"}, "width 12\nheight 14\nplain \"\"\nanchor \"Img\"\n"},
        {"ALT names the image under the mouse", {"--bitmap", "p=10x10", "--bitmap", "q=30x30", "--hit", "5,5", "<a href=\"Img\"><IMG SRC=\"p\" ALT=\"q\"></a>"}, "width 32\nheight 30\nplain \"\"\nanchor \"Img\"\n"},
        // A block larger than its control starts above and left of it, so a paint's point (-1, -1)
        // can lie on an image; a paint still draws the image itself, not its ALT picture.
        {"a paint never takes ALT", {"--bounds", "-20,-20,300,200", "--bitmap", "p=30x30", "--bitmap", "q=50x50", "<a href=\"Img\"><IMG SRC=\"p\" ALT=\"q\"></a>"}, "bitmap p -20 -20 10 10\nwidth 32\nheight 30\nplain \"\"\nanchor \"\"\n"},
    });
}

// A scaled picture keeps its ratio. WIDTH 40 of 100 by 50 gives 40 × 50 / 100 = 20 high, and
// HEIGHT 25 gives 50 wide. SRC "LOGO" finds the bitmap named "logo".
TEST(MarkupTags, Images) {
    // A picture that is missing, has no container or is 0 by 0 takes no room, so "x" starts at 0.
    // After "abc " (24 wide) in a 100-wide line, a 100-wide picture stays at 24 although it runs
    // past the edge. A 90-wide one does not fit (24 + 90 = 114) but is narrower than the line, so
    // it moves to the next line at 14 to 24, making the height 28. A picture after text sets the
    // line to its own height, 50, and the text is drawn down to that bottom unless ALIGN says
    // otherwise. With WRAP the line stays 14 high beside a 40-high picture, and "b" starts at 14.
    RunCases({
        {"WIDTH alone keeps the proportions", {"--bitmap", "logo=100x50", "<IMG SRC=\"logo\" WIDTH=\"40\">"}, "bitmap logo 0 0 40 20\nwidth 42\nheight 20\nplain \"\"\nanchor \"\"\n"},
        {"HEIGHT alone", {"--bitmap", "logo=100x50", "<IMG SRC=\"logo\" HEIGHT=\"25\">"}, "bitmap logo 0 0 50 25\nwidth 52\nheight 25\nplain \"\"\nanchor \"\"\n"},
        {"its own size after text, at the top of the line", {"--bitmap", "logo=100x50", "ab<img src=\"LOGO\">"}, "text 0 0 300 50 " + Plain + "\"ab\"\nbitmap logo 12 0 112 50\nwidth 114\nheight 50\nplain \"abab\"\nanchor \"\"\n"},
        {"not found: no room", {"--bitmap", "logo=100x50", "<IMG SRC=\"nope\">x"}, "text 0 0 300 14 " + Plain + "\"x\"\nwidth 8\nheight 14\nplain \"xx\"\nanchor \"\"\n"},
        {"no container", {"<IMG SRC=\"logo\">x"}, "text 0 0 300 14 " + Plain + "\"x\"\nwidth 8\nheight 14\nplain \"xx\"\nanchor \"\"\n"},
        {"an empty picture", {"--bitmap", "logo=0x0", "<IMG SRC=\"logo\">x"}, "text 0 0 300 14 " + Plain + "\"x\"\nwidth 8\nheight 14\nplain \"xx\"\nanchor \"\"\n"},
        {"as wide as the line: stays", {"--bounds", "0,0,100,200", "--bitmap", "p=100x10", "abc <IMG SRC=\"p\">"}, "text 0 0 100 14 " + Plain + "\"abc \"\nbitmap p 24 0 124 10\nwidth 120\nheight 14\nplain \"abc abc \"\nanchor \"\"\n"},
        {"narrower but not fitting: next line", {"--bounds", "0,0,100,200", "--bitmap", "p=90x10", "abc <IMG SRC=\"p\">"}, "text 0 0 100 14 " + Plain + "\"abc \"\nbitmap p 0 14 90 24\nwidth 92\nheight 28\nplain \"abc abc \"\nanchor \"\"\n"},
        {"ALIGN=\"TOP\" raises the line's text", {"--bitmap", "p=10x40", "a<IMG SRC=\"p\" ALIGN=\"TOP\">"}, "text 0 0 300 14 " + Plain + "\"a\"\nbitmap p 6 0 16 40\nwidth 18\nheight 40\nplain \"aa\"\nanchor \"\"\n"},
        // The line is 40 high and its text 14: MIDDLE raises the text's bottom by half of the 26
        // between, from 40 to 27.
        {"ALIGN=\"MIDDLE\" raises the line's text halfway", {"--bitmap", "p=10x40", "a<IMG SRC=\"p\" ALIGN=\"MIDDLE\">"}, "text 0 0 300 27 " + Plain + "\"a\"\nbitmap p 6 0 16 40\nwidth 18\nheight 40\nplain \"aa\"\nanchor \"\"\n"},
        {"any other ALIGN keeps the text at the bottom", {"--bitmap", "p=10x40", "a<IMG SRC=\"p\" ALIGN=\"BOTTOM\">"}, "text 0 0 300 40 " + Plain + "\"a\"\nbitmap p 6 0 16 40\nwidth 18\nheight 40\nplain \"aa\"\nanchor \"\"\n"},
        {"WRAP keeps the line low", {"--bitmap", "p=10x40", "a<IMG SRC=\"p\" WRAP><BR>b"}, "text 0 0 300 14 " + Plain + "\"a\"\nbitmap p 6 0 16 40\ntext 0 14 300 28 " + Plain + "\"b\"\nwidth 18\nheight 28\nplain \"a\\ra\\rbb\"\nanchor \"\"\n"},
    });
}

// Each <UL> ends the current line, so the first item of one list is on the second line (14 to 28)
// and two nested lists start on the third (28 to 42). A bullet is drawn at the level's indent,
// with the item's text 12 further right. Each level adds 12.
TEST(MarkupTags, Lists) {
    // Expected look of glyph bullets, which are drawn in the Symbol family at size 12.
    const std::string symbol = Look("#FF000000", "----", "12", "Symbol");
    RunCases({
        {"one item per line, text 12 right of its bullet", {"<UL><LI>a<LI>b</UL>"},
         "text 0 14 300 28 " + symbol + "\"\xC2\xB7\"\ntext 12 14 300 28 " + Plain + "\"a\"\ntext 0 28 300 42 " + symbol + "\"\xC2\xB7\"\ntext 12 28 300 42 " + Plain + "\"b\"\nwidth 32\nheight 42\nplain \"aabb\"\nanchor \"\"\n"},
        {"the second level: o, 12 further", {"<UL><UL><LI>a</UL></UL>"},
         "text 12 28 300 42 " + symbol + "\"o\"\ntext 24 28 300 42 " + Plain + "\"a\"\nwidth 32\nheight 42\nplain \"aa\"\nanchor \"\"\n"},
        {"</LI> ends the line", {"<UL><LI>a</LI>b</UL>"},
         "text 0 14 300 28 " + symbol + "\"\xC2\xB7\"\ntext 12 14 300 28 " + Plain + "\"a\"\ntext 0 28 300 42 " + Plain + "\"b\"\nwidth 20\nheight 42\nplain \"aabb\"\nanchor \"\"\n"},
        {"outside a list: 12 to the left, no room", {"<LI>a"}, "text -12 0 300 14 " + symbol + "\"o\"\ntext 0 0 300 14 " + Plain + "\"a\"\nwidth 8\nheight 14\nplain \"aa\"\nanchor \"\"\n"},
        {"square", {"<UL><LI TYPE=\"square\" COLOR=\"clared\">a</UL>"}, "rect 0 16 8 24 #FFFF0000\ntext 12 14 300 28 " + Plain + "\"a\"\nwidth 20\nheight 28\nplain \"aa\"\nanchor \"\"\n"},
        {"circle", {"<UL><LI TYPE=\"circle\" COLOR=\"#00ff00\">a</UL>"}, "ellipse 0 16 8 24 #FF00FF00\ntext 12 14 300 28 " + Plain + "\"a\"\nwidth 20\nheight 28\nplain \"aa\"\nanchor \"\"\n"},
        {"coloured glyph", {"<UL><LI COLOR=\"#00ff00\">a</UL>"}, "text 0 14 300 28 " + Look("#FF00FF00", "----", "12", "Symbol") + "\"\xC2\xB7\"\ntext 12 14 300 28 " + Plain + "\"a\"\nwidth 20\nheight 28\nplain \"aa\"\nanchor \"\"\n"},
    });
}

// <OF> shifts the lines it covers, including the line on which </OF> stands ("c"), but not the
// next one ("d"). The painted width 58 = 50 + 6 + 2 includes the offset. The measured width 74 =
// 12 × 6 + 2 of the longest line does not.
TEST(MarkupTags, IndentsAndOffsets) {
    // <IN> moves the pen to x counted from the line's start, but only forward. At x 4 the pen is
    // already at 6, so "b" stays there. In a centred line in 300, the line is 40 + 6 = 46 wide and
    // starts at (300 − 46) / 2 = 127, so "b" lands at 127 + 40 = 167. With INDENT 50, "b" lands at
    // 50 + 65 = 115 after the 60-wide run. Under <OF x=30>, "d" goes to 30 + 20 = 50.
    RunCases({
        {"<OF> moves the following lines when painting", {"<OF x=\"50\">a<BR>b<BR></OF>c<BR>d"},
         "text 50 0 300 14 " + Plain + "\"a\"\ntext 50 14 300 28 " + Plain + "\"b\"\ntext 50 28 300 42 " + Plain + "\"c\"\ntext 0 42 300 56 " + Plain + "\"d\"\nwidth 58\nheight 56\nplain \"a\\ra\\rb\\rb\\rc\\rc\\rdd\"\nanchor \"\"\n"},
        {"but not when measuring", {"--measure", "<OF x=\"50\">a<BR>bbbbbbbbbbbb"}, "width 74\nheight 28\nplain \"a\\rbbbbbbbbbbbb\"\nanchor \"\"\n"},
        {"<IN> moves forward", {"a<IN x=\"40\">b"}, "text 0 0 300 14 " + Plain + "\"a\"\ntext 40 0 300 14 " + Plain + "\"b\"\nwidth 48\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"<IN> never backwards, also when drawing", {"a<IN x=\"4\">b"}, "text 0 0 300 14 " + Plain + "\"a\"\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"<IN> ignores a value with other characters", {"a<IN x=\"40px\">b"}, "text 0 0 300 14 " + Plain + "\"a\"\ntext 6 0 300 14 " + Plain + "\"b\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        // A line that starts elsewhere than the rectangle's left edge is drawn as it was measured:
        // the position counts from where the line starts.
        {"<IN> in a centred line", {"<P ALIGN=\"CENTER\">a<IN x=\"40\">b"}, "text 127 0 300 14 " + Plain + "\"a\"\ntext 167 0 300 14 " + Plain + "\"b\"\nwidth 48\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"<IN> in an indented line", {"<P INDENT=\"50\">abcdefghij<IN x=\"65\">b"}, "text 50 0 300 14 " + Plain + "\"abcdefghij\"\ntext 115 0 300 14 " + Plain + "\"b\"\nwidth 73\nheight 14\nplain \"abcdefghijbabcdefghijb\"\nanchor \"\"\n"},
        {"<IN> in a line moved by <OF>", {"<OF x=\"30\">a<BR>bc<IN x=\"20\">d"}, "text 30 0 300 14 " + Plain + "\"a\"\ntext 30 14 300 28 " + Plain + "\"bc\"\ntext 50 14 300 28 " + Plain + "\"d\"\nwidth 38\nheight 28\nplain \"a\\ra\\rbcdbcd\"\nanchor \"\"\n"},
    });
}

// A rule is drawn one unit below its line's bottom (y 15 for a line ending at 14) across the
// bounds, in the canvas stroke, which is "none" unless --stroke sets it. The rule adds no width.
// The error zigzag under "ab" steps 2 units at a time from 0 to 12, alternating between y 15 and
// 13, in #FFFF0000. It leaves the stroke solid, and the later rule is drawn with that stroke.
TEST(MarkupTags, RulesAndParagraphs) {
    // In 100-wide bounds, right alignment puts the 12-wide "ab" at 100 − 12 = 88, and centring
    // puts it at (100 − 12) / 2 = 44. Alignment and INDENT stay in force after </P>. A BGCOLOR
    // fill spans the full line width until </P>. A gradient <P> leaves the earlier red on its own
    // line, paints nothing itself, and later lines are unfilled. A tiled body covers whole tiles:
    // 25 by 10 with 10 by 6 tiles gives 3 × 2 tiles, 30 by 12. BGTOPRIGHT draws one copy ending at
    // the right edge, from 15 to 25.
    RunCases({
        {"<HR> with the canvas stroke, invisible by default", {"a<HR>b"}, "text 0 0 300 14 " + Plain + "\"a\"\nline 0 15 300 15 #FF000000 none 1\ntext 0 14 300 28 " + Plain + "\"b\"\nwidth 8\nheight 28\nplain \"aabb\"\nanchor \"\"\n"},
        {"<HR> with a visible stroke and a colour", {"--stroke", "solid", "<HR COLOR=\"#00ff00\">"}, "line 0 15 300 15 #FF00FF00 solid 1\nwidth 0\nheight 14\nplain \"\"\nanchor \"\"\n"},
        {"an error zigzag leaves the stroke solid for a later rule", {"<E>ab</E><HR>"},
         "text 0 0 300 14 " + Plain + "\"ab\"\nline 0 15 2 13 #FFFF0000 solid 1\nline 2 13 4 15 #FFFF0000 solid 1\nline 4 15 6 13 #FFFF0000 solid 1\nline 6 13 8 15 #FFFF0000 solid 1\nline 8 15 10 13 #FFFF0000 solid 1\nline 10 13 12 15 #FFFF0000 solid 1\nline 0 15 300 15 #FF000000 solid 1\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"ALIGN right", {"--bounds", "0,0,100,200", "<P ALIGN=\"right\">ab</P>cd"}, "text 88 0 100 14 " + Plain + "\"ab\"\ntext 88 14 100 28 " + Plain + "\"cd\"\nwidth 14\nheight 28\nplain \"ababcdcd\"\nanchor \"\"\n"},
        {"ALIGN left ends an earlier right", {"--bounds", "0,0,100,200", "<P ALIGN=\"right\">ab<BR><P ALIGN=\"LEFT\">cd"}, "text 88 0 100 14 " + Plain + "\"ab\"\ntext 0 14 100 28 " + Plain + "\"cd\"\nwidth 14\nheight 28\nplain \"ab\\rab\\rcdcd\"\nanchor \"\"\n"},
        {"LEFT is read after RIGHT", {"--bounds", "0,0,100,200", "<P ALIGN=\"RIGHT LEFT\">ab"}, "text 0 0 100 14 " + Plain + "\"ab\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"ALIGN center", {"--bounds", "0,0,100,200", "<P ALIGN=\"center\">ab"}, "text 44 0 100 14 " + Plain + "\"ab\"\nwidth 14\nheight 14\nplain \"abab\"\nanchor \"\"\n"},
        {"INDENT shifts every later line", {"--bounds", "0,0,100,200", "<P INDENT=\"10\">ab</P>cd"}, "text 10 0 100 14 " + Plain + "\"ab\"\ntext 10 14 100 28 " + Plain + "\"cd\"\nwidth 14\nheight 28\nplain \"ababcdcd\"\nanchor \"\"\n"},
        {"BGCOLOR fills this line and the next ones until </P>", {"--bounds", "0,0,100,200", "<P BGCOLOR=\"#ff0000\">ab<BR>cd</P>ef"},
         "rect 0 0 100 14 #FFFF0000\ntext 0 0 100 14 " + Plain + "\"ab\"\nrect 0 14 100 28 #FFFF0000\ntext 0 14 100 28 " + Plain + "\"cd\"\ntext 0 28 100 42 " + Plain + "\"ef\"\nwidth 14\nheight 42\nplain \"ab\\rab\\rcdcdefef\"\nanchor \"\"\n"},
        {"a gradient paragraph ends an earlier paragraph background", {"--bounds", "0,0,100,200", "<P BGCOLOR=\"#ff0000\">ab<BR><P BGCOLOR=\"#00ff00\" BGCOLORTO=\"#0000ff\">cd<BR>ef"},
         "rect 0 0 100 14 #FFFF0000\ntext 0 0 100 14 " + Plain + "\"ab\"\nrect 0 14 100 28 #FFFF0000\ntext 0 14 100 28 " + Plain + "\"cd\"\ntext 0 28 100 42 " + Plain + "\"ef\"\nwidth 14\nheight 42\nplain \"ab\\rab\\rcd\\rcd\\refef\"\nanchor \"\"\n"},
        {"<BODY BGCOLOR> paints the whole rectangle", {"<BODY BGCOLOR=\"#0000ff\">x"}, "rect -2 0 300 200 #FF0000FF\ntext 0 0 300 14 " + Plain + "\"x\"\nwidth 8\nheight 14\nplain \"xx\"\nanchor \"\"\n"},
        {"<BODY BACKGROUND> tiles", {"--bounds", "0,0,25,10", "--bitmap", "t=10x6", "<BODY BACKGROUND=\"t\" BGTOPRIGHT=\"t\">"},
         "tiles t 0 0 30 12\nbitmap t 15 0 25 6\nwidth 0\nheight 14\nplain \"\"\nanchor \"\"\n"},
        {"a gradient is left unpainted", {"<BODY BGCOLOR=\"#0000ff\" BGCOLORTO=\"#ff0000\">"}, "width 0\nheight 14\nplain \"\"\nanchor \"\"\n"},
    });
}

} // namespace
} // namespace vorlan::markup::test
