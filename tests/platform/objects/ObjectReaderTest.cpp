/*
 * Tests reading object descriptions and writing them back. ReadObjectFromText builds a new tree
 * and gives nothing on any failure. ReadObjectInto reads onto an existing root and reports a
 * message, and WriteObjectToText and WriteValue produce text that the reader takes back.
 * Round-trip cases check that writing, reading and writing again settles on the same text. Each
 * fixture test registers the test classes first, because a description names classes that the
 * reader must find.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/objects/NamedColors.h"
#include "platform/objects/ObjectReader.h"
#include "platform/objects/ObjectWriter.h"
#include "platform/controls/PaintClasses.h"
#include "platform/controls/StyleBook.h"
#include "platform/controls/StyledControl.h"
#include "tests/platform/controls/TestClasses.h"

namespace vorlan {
namespace {

using testing::TProbe;

class ObjectReaderTest : public ::testing::Test {
protected:
    // Registering in SetUp means every fixture test can name TProbe and the other test classes in
    // its text.
    void SetUp() override { testing::RegisterTestClasses(); }
};

TEST_F(ObjectReaderTest, ReadsEveryValueForm) {
    // Mixed CR LF and tab indentation, a string joined with '+' across lines, hex data split by a
    // line end, sub-properties, a collection, a list and a point and rect given as strings are all
    // read in one description.
    const char* text =
        "object Probe1: TProbe\r\n"
        "  Count = -12\r\n"
        "\tRatio = 0.050000000745058060\r\n"
        "  Text = 'it''s'#13#10'two' +\r\n"
        "    ' lines'\r\n"
        "  Color = claDarkseagreen\r\n"
        "  Flag = True\r\n"
        "  Data = {89504E47\r\n 0D0A}\r\n"
        "  Sample.Size = 16.000000000000000000\r\n"
        "  Sample.Style = [fsBold, fsUnderline]\r\n"
        "  Points = <\r\n"
        "    item\r\n      Color = claRed\r\n      Offset = 0.471153855323791500\r\n    end\r\n"
        "    item\r\n      Color = xFFFD7E7E\r\n      Offset = 1\r\n    end>\r\n"
        "  Lines = (\r\n    'first'\r\n    'second')\r\n"
        "  Position.Point = '(3,4.5)'\r\n"
        "  Padding.Rect = '(1,2,3,4)'\r\n"
        "  Align = alClient\r\n"
        "end"; // no line end after the final "end"
    auto obj = ReadObjectFromText(text);
    ASSERT_TRUE(obj);
    auto* p = obj->As<TProbe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Name(), "Probe1");
    EXPECT_EQ(p->Count(), -12);
    EXPECT_NEAR(p->Ratio(), 0.05, 1e-9);
    // '' is one quote, #13#10 adds the two characters carriage return and line feed, and '+' joins
    // ' lines' onto the text.
    EXPECT_EQ(p->Text(), "it's\r\ntwo lines");
    EXPECT_EQ(p->Color(), 0xFF8FBC8Fu);
    EXPECT_TRUE(p->Flag());
    // Whitespace and the line end inside the braces are skipped, so the two hex runs give six
    // bytes.
    EXPECT_EQ(p->Data(), (std::vector<uint8_t>{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A}));
    EXPECT_EQ(p->Sample()->Size(), 16.0f);
    // The set is kept as a bit mask, and this pair of members gives 5.
    EXPECT_EQ(p->Sample()->Style(), 5u);
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->points[0].first, 0xFFFF0000u);
    EXPECT_NEAR(p->points[0].second, 0.4711538, 1e-6);
    EXPECT_EQ(p->points[1].first, 0xFFFD7E7Eu);
    EXPECT_EQ(p->lines, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(p->Position()->X(), 3.0f);
    EXPECT_EQ(p->Position()->Y(), 4.5f);
    EXPECT_EQ(p->Padding()->Rect(), (TRectF{1, 2, 3, 4}));
    EXPECT_EQ(p->Align(), TAlignLayout::Client);
    // The loaded step runs exactly once, after the whole description is read.
    EXPECT_EQ(p->loadedCalls, 1);
}

TEST(ObjectWriter, WritesEachValueFormAsTheReaderReadsIt) {
    Value collection;
    collection.kind = Value::Kind::Collection;
    collection.items = {{{"Color", Value::Ident("claRed")}, {"Offset", Value::Float(0.5)}}};
    Value list;
    list.kind = Value::Kind::List;
    list.list = {Value::Str("a"), Value::Str("")};
    // Each case shows one form the writer produces. Float(3) keeps ".0" so it reads back as a
    // float rather than an integer. A lone tab becomes "#9" with no quotes around it. The empty
    // string is written as two quotes. List items are separated by single spaces. A collection
    // puts each item and its properties on their own lines with two-space indents.
    const std::pair<Value, const char*> cases[] = {
        {Value::Int(-12), "-12"},
        {Value::Float(0.05), "0.05"},
        {Value::Float(3), "3.0"},
        {Value::Float(1e20), "1e+20"},
        {Value::Ident("alClient"), "alClient"},
        {Value::Str("it's\r\ntwo"), "'it''s'#13#10'two'"},
        {Value::Str("\t"), "#9"},
        {Value::Str(""), "''"},
        {Value::SetOf({"fsBold", "fsItalic"}), "[fsBold, fsItalic]"},
        {Value::SetOf({}), "[]"},
        {Value::Binary({0x89, 0x0A}), "{890A}"},
        {list, "('a' '')"},
        {collection, "<\n  item\n    Color = claRed\n    Offset = 0.5\n  end>"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WriteValue(value), text) << text;
}

// The writer is the fuzzer's check on the reader: what it writes reads back to a tree that writes
// the same text.
// Points and rectangles are written as the shortest text that reads back as the same numbers.
TEST(ObjectWriter, PointsAndRectanglesReadBackExactly) {
    // The values include zero, a float with no short decimal form (0.1f), the largest integer a
    // float holds exactly, the largest finite float and a tiny negative value. Each must come back
    // bit for bit.
    const float values[] = {0, 160, 0.5f, 0.1f, -3.25f, 4.8979615e15f, 16777215.0f, 1e-7f, 3.4028235e38f, -1.17549435e-38f};
    for (float x : values) {
        // Using -x as the second coordinate also covers -0.
        const TPointF p{x, -x};
        EXPECT_EQ(ParsePoint(FormatPoint(p)), p) << FormatPoint(p);
        const TRectF r{x, 1, -x, 2};
        EXPECT_EQ(ParseRect(FormatRect(r)), r) << FormatRect(r);
    }
    EXPECT_EQ(FormatPoint({160, 240}), "(160,240)") << "whole numbers stay short";
    EXPECT_EQ(FormatRect({0.5f, 1, 2, 3}), "(0.5,1,2,3)");
}

TEST_F(ObjectReaderTest, ATreeWrittenBackReadsAgainToTheSameText) {
    RegisterPaintClasses();
    ResetDefaultStyles();
    // The default style text read below comes from the Qt resource ":/styles/DefaultStyle.style".
    ASSERT_TRUE(HasDefaultStyles()); // starts the resource
    QFile defaults(":/styles/DefaultStyle.style");
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    // The cases are the default styles, a nested probe with unnamed children, a style book holding
    // lines, a point coordinate beyond the integer range, an aligned hidden child, and text using
    // bare CR line ends, leading indentation and "-0".
    const std::string texts[] = {
        defaults.readAll().toStdString(),
        "object Probe1: TProbe\n  Count = -12\n  Text = 'it''s'#13#10'two'\n  Sample.Size = 16\n"
        "  Sample.Style = [fsBold]\n  Points = <\n    item\n      Color = claRed\n      Offset = 0.5\n"
        "    end>\n  Lines = ('first' 'second')\n  Data = {89504E47}\n"
        "  object Inner: TProbe\n    Align = alClient\n  end\n  object TProbe\n  end\nend",
        "object B: TStyleBook\n  Lines = (\n    'object _1: TLayout'\n    ' object TLayout'\n"
        "    '  StyleName = ''x'''\n    ' end'\n    'end')\nend",
        "object TProbe\n  Position.Point = '(4897961520886972416,0.1)'\n  Name = 'Named_2'\n  object TProbe\n    Name = ''\n  end\nend",
        // An aligned child sized after its Align and hidden: its size is not the alignment's.
        "object TRectangle\n  Width = 120\n  Height = 32\n  object TRectangle\n    Align = alContents\n"
        "    Width = 0\n    Height = 0\n    Visible = False\n  end\nend",
        "  object TRectangle\r Padding.Rect = '(0,0,422,-0)'\r\n    object TRectangle  Width = 120 end\n \n  end",
    };
    for (const std::string& text : texts) {
        const auto tree = ReadObjectFromText(text);
        ASSERT_TRUE(tree) << text.substr(0, 60);
        // The first write may differ from the input in layout, so the later write is compared with
        // it, not with the source text. Once written, the text must be stable.
        const std::string once = WriteObjectToText(*tree);
        const auto again = ReadObjectFromText(once);
        ASSERT_TRUE(again) << once;
        EXPECT_EQ(WriteObjectToText(*again), once);
        // Comparing child counts catches a read that adds or drops children, for example a style
        // tree added on each read.
        EXPECT_EQ(again->Children().size(), tree->Children().size());
    }
}

// A styled control puts its style tree in among its children; a written description holds only the
// children it was read with, so reading it again does not add a second tree.
TEST_F(ObjectReaderTest, AStyledControlIsWrittenWithoutItsStyleTree) {
    RegisterPaintClasses();
    ResetDefaultStyles();
    const std::string text = "object L: TLabel\n  Name = 'L'\n  Text = 'x'\n  object Inner: TRectangle\n"
                             "    Name = 'Inner'\n  end\nend\n";
    const auto label = ReadObjectFromText(text);
    ASSERT_TRUE(label);
    auto* styled = label->As<TStyledControl>();
    ASSERT_TRUE(styled);
    // Applying the style lookup adds the style tree as a second child, next to Inner. The written
    // text must still equal the input exactly, trailing line end included.
    styled->ApplyStyleLookup();
    ASSERT_NE(styled->StyleObject(), nullptr);
    ASSERT_EQ(label->Children().size(), 2u);
    EXPECT_EQ(WriteObjectToText(*label), text);
}

// Children are aligned once the whole description is read, so the result does not hang on the
// order of the lines; a hidden child is not aligned and keeps the size it was given.
TEST_F(ObjectReaderTest, ChildrenAreAlignedOnceTheDescriptionIsRead) {
    RegisterPaintClasses();
    struct Case {
        const char* child;
        float width, height;
    };
    // With alContents the child takes the parent's 120 by 32 wherever the Align line stands. When
    // the child is hidden it keeps Width 5 from its text, and its height stays 0 because none is
    // given.
    const Case cases[] = {
        {"Align = alContents\n Width = 5\n", 120, 32},
        {"Width = 5\n Align = alContents\n", 120, 32},
        {"Align = alContents\n Width = 5\n Visible = False\n", 5, 0},
        {"Visible = False\n Align = alContents\n Width = 5\n", 5, 0},
        {"Width = 5\n Align = alContents\n Visible = False\n", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        const auto tree = ReadObjectFromText(
            std::string("object TRectangle\n Width = 120\n Height = 32\n object TRectangle\n ") + c.child + " end\nend");
        ASSERT_TRUE(tree);
        // at(0) throws if the read created no child, so the test fails instead of reading a
        // missing element.
        const auto* child = tree->Children().at(0)->As<TControl>();
        EXPECT_EQ(child->Width(), c.width);
        EXPECT_EQ(child->Height(), c.height);
    }
}

TEST_F(ObjectReaderTest, NestsChildrenInTextOrderWithNamesAndOwner) {
    TProbe owner(nullptr);
    const char* text = "object _1: TControl\n"
                       "  object A: TProbe\n"
                       "    StyleName = 'first'\n"
                       "    object Inner: TProbe\n"
                       "      BindingName = 'MyText'\n"
                       "    end\n"
                       "  end\n"
                       "  object TProbe\n"
                       "  end\n"
                       "end\n";
    // Passing an owner makes it own every object below the root, which is why owner.FindComponent
    // reaches Inner two levels down.
    auto root = ReadObjectFromText(text, &owner);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "_1");
    ASSERT_EQ(root->Children().size(), 2u);
    EXPECT_EQ(root->Children()[0]->Name(), "A");
    // A child written as "object TProbe" with no name reads with an empty name.
    EXPECT_EQ(root->Children()[1]->Name(), "");
    EXPECT_EQ(root->Children()[0]->Children()[0]->Name(), "Inner");
    // Component, style-resource and binding lookups all match names without regard to case.
    EXPECT_EQ(owner.FindComponent("inner"), root->Children()[0]->Children()[0]);
    EXPECT_EQ(root->FindStyleResource("FIRST"), root->Children()[0]);
    EXPECT_EQ(root->FindBinding("mytext"), root->Children()[0]->Children()[0]);
}

TEST_F(ObjectReaderTest, BadTextGivesNothing) {
    // Every case must give nothing and not a partial tree: a missing or extra end, unregistered
    // classes or properties, a value of the wrong form, out-of-range numbers, bad hex, an
    // unterminated string, and names that could not be written back in an object line.
    const char* cases[] = {
        "",
        "object P: TProbe\n",                              // no end
        "object P: TProbe\nend\nend",                      // text after the final end
        "object P: TUnknown\nend",                         // unregistered class
        "object P: TProbe\n  object Q: TNope\n  end\nend", // unregistered child class
        "object P: TProbe\n  Bogus = 1\nend",              // unknown property
        "object P: TProbe\n  Sample.Bogus = 1\nend",       // unknown sub-property
        "object P: TProbe\n  Count = 'x'\nend",            // value of the wrong form
        "object P: TProbe\n  Color = claNoSuchColour\nend",
        "object P: TProbe\n  Align = alSideways\nend",
        "object P: TProbe\n  Sample.Style = [fsWobbly]\nend",
        "object P: TProbe\n  Text = 'open\nend",   // unterminated string
        "object P: TProbe\n  Data = {8950F}\nend", // odd number of hex digits
        "object P: TProbe\n  Data = {89ZZ}\nend",
        "object P: TProbe\n  Count = \nend",
        "object P: TProbe\n  Count = 1.2.3\nend",
        "object P: TProbe\n  Count = 99999999999\nend", // out of the property's range
        "object P: TProbe\n  Position.Point = '(1,2,3)'\nend",
        "object P: TProbe\n  Text = #99999999\nend",
        "object : TProbe\nend",
        "end",
        // A name that "object Name: TClass" could not carry back.
        "object P: TProbe\n  Name = 'two words'\nend",
        "object P: TProbe\n  Name = '1st'\nend",
        "object P: TProbe\n  Name = 'dotted.name'\nend",
        "object P: TProbe\n  Name = 'caf\xC3\xA9'\nend",
        "object Dotted.Name: TProbe\nend",
        "object P: TProbe\n  object a.b: TProbe\n  end\nend",
    };
    for (const char* text : cases)
        EXPECT_FALSE(ReadObjectFromText(text)) << text;
}

TEST_F(ObjectReaderTest, HostileTextGivesNothingAndRaisesNothing) {
    using namespace std::string_literals;
    // Builds long inputs by repetition; 100000 levels of nesting or brackets test that the reader
    // fails rather than running out of stack.
    auto repeat = [](std::string_view part, int times) {
        std::string s;
        for (int i = 0; i < times; ++i)
            s += part;
        return s;
    };
    // Wraps a property line in a minimal TProbe description, so each case below differs only in
    // its body.
    auto probe = [](std::string body) { return "object P: TProbe\n" + body + "\nend"; };
    // The inputs are overlong numbers, an out-of-range exponent for a float or an integer, cut-off
    // brackets and strings, embedded NUL bytes, non-finite point values, a setter that throws and
    // leading bytes that are not a description.
    const std::string cases[] = {
        repeat("object TProbe\n", 100000) + repeat("end\n", 100000), // nesting beyond any stack
        probe("Lines = " + repeat("(", 100000)),
        probe("Points = " + repeat("<item Points = ", 100000)),
        probe("Count = 99999999999999999999999999"),
        probe("Ratio = 1e999"),
        probe("Sample.Size = 1e39"),            // beyond a float's range
        probe("Count = 1e300"),                 // a whole number beyond any integer
        probe("Count = $FFFFFFFFFFFFFFFFFFFF"), // more hexadecimal digits than 64 bits hold
        probe("Count = -$8000000000000000"),
        probe("Data = {8}"),
        probe("Data = {89504E4"),
        probe("Points = <item Color = claRed end"),
        probe("Points = <item Color = claRed"),
        probe("Sample.Style = [fsBold"),
        probe("Lines = ('a' 'b'"),
        probe("Text = 'a'#"),
        probe("Text = 'a\0b'"s),
        "object P: TProbe\n\0\nend"s,
        "object P\0: TProbe\nend"s,
        probe("Position.Point = '(nan,1)'"),
        probe("Padding.Rect = '(0,inf,0,0)'"),
        probe("Throws = 1"), // a setter's own exception
        "\xEF\xBB\xBF\xFF\xFE object",
    };
    for (const std::string& text : cases) {
        // Each hostile text is tried through both entry points, and neither may let an exception
        // escape.
        EXPECT_FALSE(ReadObjectFromText(text)) << text.substr(0, 60);
        TProbe root(nullptr);
        std::string error;
        // ReadObjectInto must fill the error text on failure and must leave the existing root out
        // of its loading state.
        EXPECT_FALSE(ReadObjectInto(root, text, &error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(root.IsLoading()) << "a failed read still finishes loading what it made";
    }
}

TEST_F(ObjectReaderTest, ReadsADescriptionOntoAnExistingRoot) {
    TProbe form(nullptr);
    std::string error;
    // Reading onto an existing root sets the root's own name and properties from the text. Event
    // lines keep only the handler's name, as text.
    ASSERT_TRUE(ReadObjectInto(form,
                               "object MainForm: TProbe\n  Count = 3\n  OnClick = FormClick\n"
                               "  object Button: TProbe\n    OnClick = ButtonClick\n  end\nend",
                               &error))
        << error;
    EXPECT_EQ(form.Name(), "MainForm");
    EXPECT_EQ(form.Count(), 3);
    EXPECT_EQ(form.OnClick.handlerName, "FormClick");
    auto* button = form.FindComponent("Button")->As<TProbe>();
    ASSERT_TRUE(button);
    // A child read onto a root is both owned and parented by that root.
    EXPECT_EQ(button->Owner(), &form);
    EXPECT_EQ(button->Parent(), &form);
    EXPECT_EQ(button->OnClick.handlerName, "ButtonClick");

    TProbe other(nullptr);
    EXPECT_FALSE(ReadObjectInto(other, "object F: TProbe\n  Nope = 1\nend", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("Nope"), std::string::npos) << error;
}

TEST_F(ObjectReaderTest, ComponentReferencesAreFoundAfterTheWholeDescriptionIsRead) {
    struct Case {
        const char* buddy; // what A names
        bool reads;
        const char* expected; // the name A's Buddy then has, or nullptr for none
    };
    // References are resolved only after the whole text is read, so B may come later in the text.
    // The name may also be the root itself or a component the owner already had. An unknown name,
    // a component of the wrong class or a quoted string makes the read fail. Reading "nil" gives
    // no component.
    const Case cases[] = {
        {"B", true, "B"},      // declared further down
        {"b", true, "B"},      // names compare without regard to case
        {"Form", true, "Form"}, // the root itself
        {"nil", true, nullptr},
        {"Outside", true, "Outside"}, // a component the owner had before the read
        {"Nobody", false, nullptr},
        {"Plain", false, nullptr}, // a TControl, not a TProbe
        {"'B'", false, nullptr},   // a string, not a name
    };
    for (const Case& c : cases) {
        // Each case builds its own form, so components read in one case cannot be seen by the
        // next.
        TProbe form(nullptr);
        TProbe outside(&form);
        outside.SetName("Outside");
        const std::string text = std::string("object Form: TProbe\n"
                                             "  object A: TProbe\n    Buddy = ") +
                                 c.buddy +
                                 "\n  end\n  object Plain: TControl\n  end\n"
                                 "  object B: TProbe\n  end\nend";
        std::string error;
        EXPECT_EQ(ReadObjectInto(form, text, &error), c.reads) << c.buddy << ": " << error;
        if (!c.reads)
            continue;
        auto* a = form.FindComponent("A")->As<TProbe>();
        ASSERT_TRUE(a);
        if (c.expected) {
            ASSERT_TRUE(a->Buddy()) << c.buddy;
            EXPECT_EQ(a->Buddy()->Name(), c.expected);
            // The property reads back as the name of the component it refers to, or as "nil" when
            // it refers to none.
            EXPECT_EQ(a->GetPropertyPath("Buddy")->text, c.expected);
        } else {
            EXPECT_EQ(a->Buddy(), nullptr);
            EXPECT_EQ(a->GetPropertyPath("Buddy")->text, "nil");
        }
    }
}

TEST_F(ObjectReaderTest, ComponentReferencesSetFromCodeAndCopied) {
    TProbe form(nullptr);
    auto* a = new TProbe(&form);
    auto* b = new TProbe(&form);
    a->SetName("A");
    b->SetName("B");
    // Setting a reference from code resolves the name among the components of the form that owns
    // A.
    EXPECT_TRUE(a->SetPropertyPath("Buddy", Value::Ident("B")));
    EXPECT_EQ(a->Buddy(), b);
    EXPECT_FALSE(a->SetPropertyPath("Buddy", Value::Ident("Nobody")));
    EXPECT_EQ(a->Buddy(), b) << "a failed set changes nothing";
    // Cloning copies the reference itself, so the copy points at b, not at a copy of b.
    const auto copy = a->Clone(&form);
    EXPECT_EQ(copy->As<TProbe>()->Buddy(), b) << "a copy names the same component";
    EXPECT_TRUE(a->SetPropertyPath("Buddy", Value::Ident("nil")));
    EXPECT_EQ(a->Buddy(), nullptr);
}

TEST_F(ObjectReaderTest, ColourIdentifiers) {
    struct Case {
        const char* ident;
        std::optional<TAlphaColor> color;
    };
    // "cla" names match without regard to case, and "claNull" is all zeros. An "x" must be
    // followed by exactly eight hex digits: six or ten digits, non-hex digits and a bare colour
    // name without the prefix are all rejected.
    const Case cases[] = {
        {"claWhite", 0xFFFFFFFF},    {"claBlack", 0xFF000000},  {"clared", 0xFFFF0000},
        {"claAqua", 0xFF00FFFF},     {"claNull", 0x00000000},   {"xFFADADAD", 0xFFADADAD},
        {"x24f4f4f4", 0x24F4F4F4},   {"xFFADAD", std::nullopt}, {"xFFADADADAA", std::nullopt},
        {"claNoSuch", std::nullopt}, {"red", std::nullopt},     {"xGGADADAD", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromIdentifier(c.ident), c.color) << c.ident;
    // NamedColor takes a colour name without the prefix, in any case.
    EXPECT_EQ(NamedColor("DarkSeaGreen"), 0xFF8FBC8Fu);
    EXPECT_EQ(NamedColor("rebeccapurple"), 0xFF663399u);
}

} // namespace
} // namespace vorlan
