// Style lookup, application and freeing, style books, labels and the default styles.
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/Label.h"
#include "platform/objects/ObjectReader.h"
#include "platform/controls/Text.h"
#include "platform/fx/FxClasses.h"
#include "tests/platform/controls/PaintTestWindow.h"
#include "tests/platform/controls/TestClasses.h"

namespace vorlan {
namespace {

using testing::TProbe;
using testing::TTestWindow;

// Each style is a layout whose width tells where it came from.
constexpr const char* BookText = R"(object _1: TLayout
  object TLayout
    StyleName = 'RedStyle'
    Width = 11
  end
  object TLayout
    StyleName = 'labelstyle'
    Width = 12
  end
end)";

// The default styles' widths, 21 and 22, differ from the book's 11 and 12, so a test can tell
// which source a style came from. Only LabelStyle holds a 'text' element.
constexpr const char* DefaultText = R"(object _1: TLayout
  object TLayout
    StyleName = 'LabelStyle'
    Width = 21
    object TText
      StyleName = 'text'
      Align = alClient
    end
  end
  object TLayout
    StyleName = 'BlueStyle'
    Width = 22
  end
end)";

// A label class without a style of its own name: it falls back to its parent class's.
class TFancyLabel : public TLabel {
    VORLAN_CLASS(TFancyLabel, TLabel)
public:
    using TLabel::TLabel;
};
VORLAN_DEFINE_CLASS(TFancyLabel, [](ClassInfo&) {})

class StyleTest : public ::testing::Test {
protected:
    // Each test starts with DefaultText as the default styles. The destructor restores the
    // standard ones, so a test that replaces them, as an empty text does, leaves nothing behind
    // for later tests.
    StyleTest() { SetDefaultStyleText(DefaultText); }
    ~StyleTest() override { ResetDefaultStyles(); }

    // The book is created with the window as its owner, so it is freed with the window. A failed
    // load is reported but does not stop the test.
    TStyleBook* AddBook(TTestWindow& w) {
        auto* book = new TStyleBook(&w);
        EXPECT_TRUE(book->LoadFromText(BookText));
        return book;
    }
    static float StyleWidth(const TStyledControl& c) {
        const TControl* style = c.StyleObject() ? c.StyleObject()->As<TControl>() : nullptr;
        return style ? style->Width() : -1;
    }
};

TEST_F(StyleTest, LookupOrderAndCase) {
    // The applied style's width: -1 for none. Widths of a stretched style are the control's, so the
    // resolved tree is read before it is applied.
    struct Case {
        const char* name;
        bool book;
        const char* lookup;
        bool fancy;
        float width;
    };
    // Without a lookup a TLabel looks for 'labelstyle', which matches the book's 'labelstyle'
    // (12). BlueStyle exists only among the defaults (22). The derived label gets 21, the default
    // LabelStyle, not the book's 12.
    const Case cases[] = {
        {"the style book first", true, "RedStyle", false, 11},
        {"names ignore case", true, "REDSTYLE", false, 11},
        {"then the default styles", true, "bluestyle", false, 22},
        {"no lookup: the class name in the book", true, "", false, 12},
        {"an unknown lookup falls back to the class name", true, "Nowhere", false, 12},
        {"no book: the default styles", false, "", false, 21},
        {"a book style of another name stays unused", true, "BlueStyle", false, 22},
        {"a derived class takes its parent's default style", true, "", true, 21},
    };
    for (const Case& c : cases) {
        // Each case builds its own window, so one case's book cannot affect the next.
        TTestWindow w(100, 100);
        if (c.book)
            AddBook(w);
        TLabel* label = c.fancy ? w.Add<TFancyLabel>(0, 0, 50, 20) : w.Add<TLabel>(0, 0, 50, 20);
        label->SetStyleLookup(c.lookup);
        // ResolveStyleObject hands back an owned clone without applying it, so the widths are the
        // style's own and are not yet stretched to the label's 50 by 20.
        const std::unique_ptr<TBaseObject> tree = label->ResolveStyleObject();
        ASSERT_TRUE(tree) << c.name;
        EXPECT_EQ(tree->As<TControl>()->Width(), c.width) << c.name;
        EXPECT_EQ(tree->StyleName(), "") << c.name << ": a clone's root is unnamed";
    }
}

// A lookup that names the control's own style name would make the control its own style, so
// resolving gives nothing, with no fallback to the class name either.
TEST_F(StyleTest, ALookupEqualToTheOwnStyleNameFindsNothing) {
    TTestWindow w(100, 100);
    AddBook(w);
    auto* label = w.Add<TLabel>(0, 0, 50, 20);
    label->SetStyleName("RedStyle");
    label->SetStyleLookup("RedStyle");
    EXPECT_EQ(label->ResolveStyleObject(), nullptr);
    EXPECT_EQ(label->StyleObject(), nullptr);
    // That one comparison minds case: a lookup differing only in case is looked up as usual.
    label->SetStyleLookup("redstyle");
    const std::unique_ptr<TBaseObject> tree = label->ResolveStyleObject();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->As<TControl>()->Width(), 11) << "the book's RedStyle";
}

TEST_F(StyleTest, NoStyleAnywhereLeavesTheControlWithout) {
    // An empty default text together with no book leaves no source for any style.
    SetDefaultStyleText("");
    TTestWindow w(100, 100);
    auto* label = w.Add<TLabel>(0, 0, 50, 20);
    label->SetStyleLookup("Nowhere");
    EXPECT_EQ(label->StyleObject(), nullptr);
    // No style means no child either, so the label is left with nothing inside it.
    EXPECT_TRUE(label->Children().empty());
}

TEST_F(StyleTest, TheStyleIsAFreshCopyStretchedOverTheControlAsItsFirstChild) {
    TTestWindow w(100, 100);
    TStyleBook* book = AddBook(w);
    auto* label = w.Add<TLabel>(0, 0, 50, 20);
    // The label gets a child of its own before the style is applied, so the next checks can show
    // that the style is still placed in front of it.
    auto* own = new TProbe(nullptr);
    own->SetParent(label);
    label->SetStyleLookup("RedStyle");
    auto* style = label->StyleObject()->As<TControl>();
    ASSERT_TRUE(style);
    // The applied style is a separate copy, not the book's own object, which keeps its width of
    // 11.
    EXPECT_NE(style, book->FindStyle("RedStyle"));
    EXPECT_EQ(label->Children().front(), style);
    EXPECT_EQ(style->Width(), 50);
    EXPECT_EQ(style->Height(), 20);
    label->SetSize(80, 30);
    EXPECT_EQ(style->Width(), 80) << "it follows the control's size";
    EXPECT_FALSE(style->HitTest()) << "the control takes the mouse, not its style";
    EXPECT_EQ(book->FindStyle("redstyle")->As<TControl>()->Width(), 11) << "the book keeps its own";
}

TEST_F(StyleTest, TheOldTreeIsFreedAtTheNextApplicationAndWithTheControl) {
    TTestWindow w(100, 100);
    AddBook(w);
    auto* label = w.Add<TLabel>(0, 0, 50, 20);
    label->SetStyleLookup("RedStyle");
    // The watcher records in removed each object whose freeing it asked to hear about.
    TProbe watcher;
    watcher.FreeNotification(label->StyleObject());
    TBaseObject* first = label->StyleObject();

    // Applying a second style frees the first tree at once, leaving the new tree as the label's
    // only child.
    label->SetStyleLookup("BlueStyle");
    ASSERT_EQ(watcher.removed.size(), 1u);
    EXPECT_EQ(watcher.removed[0], first);
    EXPECT_EQ(label->Children().size(), 1u) << "one style at a time";

    watcher.FreeNotification(label->StyleObject());
    TBaseObject* second = label->StyleObject();
    // Deleting the label frees its current style tree as well.
    delete label;
    ASSERT_EQ(watcher.removed.size(), 2u);
    EXPECT_EQ(watcher.removed[1], second);
}

TEST_F(StyleTest, StylesArriveAtTheFirstPaintWhenSetWhileLoading) {
    TTestWindow w(100, 100);
    AddBook(w);
    auto* label = new TLabel(&w);
    // A lookup set while loading is not applied, and it stays pending even after EndLoading until
    // the first paint.
    label->BeginLoading();
    label->SetParent(&w);
    label->SetStyleLookup("RedStyle");
    label->EndLoading();
    EXPECT_EQ(label->StyleObject(), nullptr) << "not while loading";
    // Painting applies the pending style, and the second paint checks that it is not applied
    // again.
    w.Grab();
    ASSERT_NE(label->StyleObject(), nullptr);
    TBaseObject* applied = label->StyleObject();
    w.Grab();
    EXPECT_EQ(label->StyleObject(), applied) << "a later paint keeps it";
}

// Counts an object and all of its descendants, recursively. A leaf counts 1.
int CountObjects(const TBaseObject& o) {
    int n = 1;
    for (const TBaseObject* child : o.Children())
        n += CountObjects(*child);
    return n;
}

// A style holding controls that take the same style again once multiplied: two such labels built
// about 200000 objects, three about 43 million. A style already applied further up is refused.
TEST_F(StyleTest, AStyleIsNeverAppliedInsideItself) {
    struct Case {
        const char* what;
        const char* book;
        int maxObjects;
    };
    // Each maxObjects is a small ceiling. Nesting without a stop would go far past it, so staying
    // under it shows that the inner labels were refused the style already applied above them.
    const Case cases[] = {
        {"one label of its own style",
         "object _1: TLayout\n object TLayout\n  StyleName = 'labelstyle'\n  object TLabel\n  end\n end\nend", 8},
        {"two labels of its own style",
         "object _1: TLayout\n object TLayout\n  StyleName = 'labelstyle'\n"
         "  object TLabel\n  end\n  object TLabel\n  end\n end\nend",
         8},
        {"three labels naming it by StyleLookup",
         "object _1: TLayout\n object TLayout\n  StyleName = 'Loop'\n"
         "  object TLabel\n   StyleLookup = 'LOOP'\n  end\n  object TLabel\n   StyleLookup = 'loop'\n  end\n"
         "  object TLabel\n   StyleLookup = 'Loop'\n  end\n end\nend",
         9},
        {"two styles that hold each other",
         "object _1: TLayout\n"
         " object TLayout\n  StyleName = 'labelstyle'\n  object TLabel\n   StyleLookup = 'Other'\n  end\n"
         "  object TLabel\n   StyleLookup = 'Other'\n  end\n end\n"
         " object TLayout\n  StyleName = 'Other'\n  object TLabel\n  end\n  object TLabel\n  end\n end\nend",
         16},
    };
    for (const Case& c : cases) {
        TTestWindow w(100, 100);
        auto* book = new TStyleBook(&w);
        ASSERT_TRUE(book->LoadFromText(c.book)) << c.what;
        auto* label = w.Add<TLabel>(0, 0, 50, 20);
        // Styles are applied at paint, so the grab builds the whole nested tree.
        w.Grab();
        ASSERT_TRUE(label->StyleObject()) << c.what << ": the outermost control keeps its style";
        EXPECT_LE(CountObjects(*label), c.maxObjects) << c.what;
    }
}

// An effect was once put in as a label's whole style, leaving the label blank and the effect acting
// on it; a later control entry of the same name is the style.
TEST_F(StyleTest, OnlyControlsInAStyleBookAreStyles) {
    // The effect and animation classes must be registered, or the book text could not be read.
    RegisterFxClasses();
    TTestWindow w(100, 100);
    auto* book = new TStyleBook(&w);
    ASSERT_TRUE(book->LoadFromText("object _1: TLayout\n"
                                   " object TShadowEffect\n  StyleName = 'labelstyle'\n end\n"
                                   " object TFloatAnimation\n  StyleName = 'Anim'\n end\n"
                                   " object TLayout\n  StyleName = 'LabelStyle'\n  Opacity = 0.5\n end\nend"));
    // FindStyle skips entries that are not controls, so the animation named 'Anim' is not found.
    EXPECT_EQ(book->FindStyle("anim"), nullptr);
    auto* label = w.Add<TLabel>(0, 0, 50, 20);
    auto* other = w.Add<TLabel>(0, 30, 50, 20);
    // 'Anim' finds no control style, so this label falls back to its class name and gets the same
    // LabelStyle layout as the first label.
    other->SetStyleLookup("Anim");
    w.Grab();
    ASSERT_TRUE(label->StyleObject());
    EXPECT_EQ(label->StyleObject()->As<TControl>()->Opacity(), 0.5f) << "the control entry of that name";
    ASSERT_TRUE(other->StyleObject());
    EXPECT_EQ(other->StyleObject()->As<TControl>()->Opacity(), 0.5f) << "falls back to the class name";
}

// Only a style already applied further up is refused. Two sibling labels each get the default
// LabelStyle with its 'text' element.
TEST_F(StyleTest, TheSameStyleSideBySideIsNotRefused) {
    TTestWindow w(100, 100);
    auto* a = w.Add<TLabel>(0, 0, 50, 20);
    auto* b = w.Add<TLabel>(0, 30, 50, 20);
    w.Grab();
    for (TLabel* label : {a, b})
        EXPECT_TRUE(label->StyleObject() && label->StyleObject()->FindStyleResource("text"));
}

// Every property is set before the style exists, so applying the style must copy each one into the
// text element.
TEST_F(StyleTest, ALabelPutsItsTextIntoTheStylesTextElement) {
    TTestWindow w(100, 100);
    auto* label = w.Add<TLabel>(0, 0, 50, 20);
    label->SetText("before");
    label->Font()->SetSize(16);
    label->Font()->SetStyle(fsBold);
    label->SetTextAlign(TTextAlign::Trailing);
    label->SetWordWrap(false);
    label->SetStyleLookup("LabelStyle");
    TText* text = label->TextObject();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "before");
    EXPECT_EQ(text->Font()->Size(), 16);
    EXPECT_EQ(text->Font()->Style(), unsigned(fsBold));
    EXPECT_EQ(text->HorzTextAlign(), TTextAlign::Trailing);
    // The vertical alignment is never set here, so Center is the label's own default reaching the
    // element.
    EXPECT_EQ(text->VertTextAlign(), TTextAlign::Center);
    EXPECT_FALSE(text->WordWrap());
    label->SetText("after");
    EXPECT_EQ(text->Text(), "after") << "later changes go straight in";
}

TEST_F(StyleTest, EveryLaterChangeOfALabelReachesItsTextElement) {
    struct Case {
        const char* change;
        std::function<void(TLabel&)> set;
        std::function<bool(const TText&)> arrived;
    };
    const Case cases[] = {
        {"text", [](TLabel& l) { l.SetText("after"); }, [](const TText& t) { return t.Text() == "after"; }},
        {"font size", [](TLabel& l) { l.Font()->SetSize(30); },
         [](const TText& t) { return t.Font().Size() == 30; }},
        {"font family", [](TLabel& l) { l.Font()->SetFamily("Liberation Serif"); },
         [](const TText& t) { return t.Font().Family() == "Liberation Serif"; }},
        {"font style", [](TLabel& l) { l.Font()->SetStyle(fsItalic); },
         [](const TText& t) { return t.Font().Style() == fsItalic; }},
        {"alignment", [](TLabel& l) { l.SetTextAlign(TTextAlign::Center); },
         [](const TText& t) { return t.HorzTextAlign() == TTextAlign::Center; }},
        {"vertical alignment", [](TLabel& l) { l.SetVertTextAlign(TTextAlign::Trailing); },
         [](const TText& t) { return t.VertTextAlign() == TTextAlign::Trailing; }},
        {"word wrap", [](TLabel& l) { l.SetWordWrap(false); }, [](const TText& t) { return !t.WordWrap(); }},
    };
    for (const Case& c : cases) {
        TTestWindow w(100, 100);
        auto* label = w.Add<TLabel>(0, 0, 50, 20);
        label->SetText("before");
        label->SetStyleLookup("LabelStyle");
        const TText* text = label->TextObject();
        ASSERT_TRUE(text) << c.change;
        // This guards each case: if the element already matched, the later check would pass
        // without the change arriving.
        ASSERT_FALSE(c.arrived(*text)) << c.change << ": the case must change something";
        c.set(*label);
        EXPECT_TRUE(c.arrived(*text)) << c.change;
    }
}

// The label has no window or style here, yet AutoSize still sizes it from its text and font.
TEST_F(StyleTest, AnAutoSizedLabelFitsItsText) {
    TLabel label;
    label.SetWordWrap(false);
    label.SetAutoSize(true);
    label.SetText("Slow");
    const float w = label.Width(), h = label.Height();
    EXPECT_GT(w, 10);
    EXPECT_GT(h, 8);
    label.Font()->SetSize(22);
    EXPECT_GT(label.Width(), w);
    EXPECT_GT(label.Height(), h);
}

// The About window's red label style, and a label that names it.
constexpr const char* AboutLike = R"(object Box: TLayout
  object Label1: TLabel
    Position.X = 0
    Position.Y = 0
    Width = 120
    Height = 30
    StyleLookup = 'RedStyle'
    TextAlign = taCenter
    Font.Size = 20
    Font.Style = [fsBold]
    Text = 'WMW'
  end
  object StyleBook1: TStyleBook
    object _1: TLayout
      object TLayout
        StyleName = 'RedStyle'
        Width = 49
        Height = 20
        object TText
          StyleName = 'text'
          Align = alClient
          HitTest = False
          Text = 'label'
          Fill.Color = xFFFF0000
        end
      end
    end
  end
end)";

TEST_F(StyleTest, AStyleBookStyleColoursALabelsText) {
    // The black fill means every pixel is either background (black) or drawn text.
    TTestWindow w(120, 30, 0xFF000000);
    std::string error;
    // Reading the description into the window creates the label and the book as the window's
    // children, so w.StyleBook() finds the book among its components.
    ASSERT_TRUE(ReadObjectInto(w, AboutLike, &error)) << error;
    ASSERT_TRUE(w.StyleBook());
    EXPECT_TRUE(w.StyleBook()->FindStyle("redstyle"));
    const QImage img = w.Grab();
    int red = 0, other = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            red += p == 0xFFFF0000;
            // Pixels that are pure red, or red fading to black at the edges, have no green or
            // blue. Any other colour, such as the white 'label' text or a background from the
            // style, would be counted here.
            other += qGreen(p) != 0 || qBlue(p) != 0;
        }
    EXPECT_GT(red, 30) << "the text is drawn in the style's red";
    EXPECT_EQ(other, 0);
}

TEST_F(StyleTest, AStyleBookReadsItsStylesFromTextLines) {
    TTestWindow w(10, 10);
    // Each quoted entry is one line of the book's text, and a doubled quote stands for a single
    // one, so the first StyleName line reads StyleName = 'Tile'.
    const std::string description = R"(object Box: TLayout
  object StyleBook1: TStyleBook
    Lines = (
      'object _1: TLayout'
      '  object TRectangle'
      '    StyleName = ''Tile'''
      '  end'
      'end')
  end
end)";
    ASSERT_TRUE(ReadObjectInto(w, description));
    ASSERT_TRUE(w.StyleBook());
    EXPECT_TRUE(w.StyleBook()->FindStyle("TILE"));
    EXPECT_EQ(w.StyleBook()->Lines().size(), 5u);

    TStyleBook bad;
    // Text naming an unregistered class fails to load and leaves the book without a root.
    EXPECT_FALSE(bad.SetLines({"object _1: TNoSuchClass", "end"}));
    EXPECT_EQ(bad.StyleRoot(), nullptr);
}

// This is a plain test without the fixture, so it registers the classes itself and restores the
// built-in default text before reading from it.
TEST(DefaultStyles, TheResourceHasTheLabelAndBackgroundStyles) {
    RegisterPaintClasses();
    ResetDefaultStyles();
    ASSERT_TRUE(HasDefaultStyles());
    TBaseObject* label = FindDefaultStyle("LABELSTYLE");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->FindStyleResource("text")->As<TText>());
    TBaseObject* background = FindDefaultStyle("backgroundstyle");
    ASSERT_TRUE(background);
    // Reading values through a property path checks the resource's parsed values and not only that
    // the style is there.
    EXPECT_EQ(background->GetPropertyPath("Fill.Color")->AsColor(), 0xFFF1F1F1u);
    EXPECT_EQ(background->GetPropertyPath("Stroke.Kind")->text, "bkNone");
}

// Default styles asked for before their classes were registered were once lost for the whole run.
TEST(DefaultStyles, AreReadAgainOnceTheClassesTheyNeedAreRegistered) {
    RegisterPaintClasses();
    // With TFancyLabel unregistered, the default text cannot be read, so both lookups find
    // nothing.
    UnregisterClass("TFancyLabel");
    SetDefaultStyleText("object _1: TLayout\n object TFancyLabel\n  StyleName = 'late'\n end\nend");
    EXPECT_EQ(FindDefaultStyle("late"), nullptr);
    EXPECT_EQ(FindDefaultStyle("late"), nullptr) << "asked again with nothing registered since";
    // Registering the class lets the next lookup read the text again, so a failed read is not kept
    // for the rest of the run.
    RegisterClasses<TFancyLabel>();
    EXPECT_NE(FindDefaultStyle("late"), nullptr);
    // Restores the standard default styles for the tests that follow.
    ResetDefaultStyles();
}

} // namespace
} // namespace vorlan
