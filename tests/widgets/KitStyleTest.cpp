// Where a kit control's style comes from, what each application runs, the base paint, and the
// classes and versions the kit publishes.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "KitTestSupport.h"
#include "platform/controls/Shapes.h"
#include "platform/objects/ObjectReader.h"
#include "platform/paint/Canvas.h"
#include "widgets/KitBadge.h"
#include "widgets/KitHTMLText.h"
#include "widgets/KitResources.h"
#include "widgets/KitVersion.h"

namespace vorlan::test {
namespace {

// A badge that counts its default-style reads and its Update calls; it reads the badge's resource.
class TCountingBadge : public TKitBadge {
    VORLAN_CLASS(TCountingBadge, TKitBadge)
public:
    using TKitBadge::TKitBadge;
    // Names the badge's own resource instead of one derived from this class's name, which, like
    // TMyBadge's, would find nothing.
    std::string GetStyleResourceName() const override { return StyleNameForClass(TKitBadge::StaticClass()); }
    // Counts only styles loaded from the resource: the cases below expect zero here when the book
    // supplies the style.
    void AfterStyleLoaded(TBaseObject& style) override {
        ++resourceReads;
        TKitBadge::AfterStyleLoaded(style);
    }
    // Replaces the base Update entirely, so a test sees how many times a style application ended
    // in an update.
    void Update() override { ++updates; }

    int resourceReads = 0;
    int updates = 0;
};

// A class derived from the badge: it looks for a resource named after itself.
class TMyBadge : public TKitBadge {
    VORLAN_CLASS(TMyBadge, TKitBadge)
public:
    using TKitBadge::TKitBadge;
};

// A badge whose module has no resources at all.
class TBadgeWithoutResources : public TCountingBadge {
    VORLAN_CLASS(TBadgeWithoutResources, TCountingBadge)
public:
    using TCountingBadge::TCountingBadge;
    // Static so the returned reference outlives the call; its folder holds nothing, so no resource
    // style can be found.
    const TResourceModule& GetStyleResourceModule() const override {
        static const TResourceModule empty(":/no-such-folder");
        return empty;
    }
};

VORLAN_DEFINE_CLASS(TCountingBadge, [](ClassInfo&) {})
VORLAN_DEFINE_CLASS(TMyBadge, [](ClassInfo&) {})
VORLAN_DEFINE_CLASS(TBadgeWithoutResources, [](ClassInfo&) {})

constexpr std::string_view kStyleBook = R"(object _1: TLayout
  object TRectangle
    StyleName = 'TileStyle'
    Width = 15
    Height = 15
    object TKitHTMLText
      BindingName = 'MyText'
    end
  end
  object TRoundRect
    StyleName = 'Mine'
  end
  object TShadowEffect
    StyleName = 'NotAControl'
  end
end)";

// Each test starts with all classes registered and the window's book holding kStyleBook.
class KitStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The book text names classes such as TLayout and TKitHTMLText, so they are registered
        // before it is read.
        RegisterAllClasses();
        window_.LoadStyles(kStyleBook);
    }

    // The order matters: the parent is set before the lookup, because a lookup searches the parent
    // window's style book, and the style name is set first so the "Mine" case can look up its own
    // name.
    template <class T> T* NewControl(const std::string& styleLookup = {}, const std::string& styleName = {}) {
        auto* control = new T(&window_);
        control->SetStyleName(styleName);
        control->SetParent(&window_);
        control->SetStyleLookup(styleLookup); // applies a non-empty lookup at once
        // An empty lookup applies nothing by itself, so the style is applied here, falling back to
        // the resource.
        if (control->NeedsStyle())
            control->ApplyStyleLookup();
        return control;
    }

    TStyleWindow window_;
};

// For example, "tilestyle" matches the book's 'TileStyle' regardless of case, so the root is a
// TRectangle clone and the resource is never read.
TEST_F(KitStyleTest, StyleComesFromTheBookOrElseFromTheResource) {
    const struct {
        const char* lookup;
        const char* styleName;
        const char* expectedRootStyleName; // "kitbadgestyle" only for the resource's tree
        const char* expectedRootClass;
        int expectedResourceReads;
    } cases[] = {
        {"", "", "kitbadgestyle", "TRoundRect", 1},            // nothing in the book for a badge
        {"TileStyle", "", "", "TRectangle", 0},                // a clone of the book's style
        {"tilestyle", "", "", "TRectangle", 0},                // book names ignore case
        {"NoSuchStyle", "", "kitbadgestyle", "TRoundRect", 1}, // falls through to the resource
        {"Mine", "Mine", "kitbadgestyle", "TRoundRect", 1},    // a lookup of its own name finds nothing
        {"NotAControl", "", "kitbadgestyle", "TRoundRect", 1}, // an entry that is no control is passed by
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookup);
        TCountingBadge* badge = NewControl<TCountingBadge>(c.lookup, c.styleName);
        ASSERT_NE(badge->StyleObject(), nullptr);
        EXPECT_EQ(badge->StyleObject()->StyleName(), c.expectedRootStyleName);
        EXPECT_EQ(badge->StyleObject()->ClassName(), c.expectedRootClass);
        EXPECT_EQ(badge->resourceReads, c.expectedResourceReads);
        // Whichever source supplies the style, each application ends in exactly one Update.
        EXPECT_EQ(badge->updates, 1);
        delete badge;
    }
}

// The resource tree provides the badge's content, an HTML text part and a shadow, all reachable
// once it is applied.
TEST_F(KitStyleTest, APlainBadgeWithoutBookEntryGetsTheResourceTree) {
    TKitBadge* badge = NewControl<TKitBadge>();
    ASSERT_NE(badge->StyleObject(), nullptr);
    EXPECT_EQ(badge->StyleObject()->StyleName(), "kitbadgestyle");
    EXPECT_NE(badge->GetContent(), nullptr);
    EXPECT_NE(dynamic_cast<TKitHTMLText*>(badge->GetText()), nullptr);
    EXPECT_NE(badge->GetShadow(), nullptr);
}

TEST_F(KitStyleTest, ABookEntryNamedLikeTheResourceOverridesIt) {
    // This replaces the fixture's book; with no lookup set, the badge still finds the book entry
    // under its resource name, case ignored, before reading the resource.
    window_.LoadStyles(R"(object _1: TLayout
  object TRectangle
    StyleName = 'KITBADGESTYLE'
  end
end)");
    TKitBadge* badge = NewControl<TKitBadge>();
    ASSERT_NE(badge->StyleObject(), nullptr);
    EXPECT_EQ(badge->StyleObject()->ClassName(), "TRectangle");
    EXPECT_EQ(badge->StyleObject()->StyleName(), "");
}

TEST_F(KitStyleTest, EveryApplicationReadsTheResourceAgain) {
    TCountingBadge* badge = NewControl<TCountingBadge>();
    TBaseObject* first = badge->StyleObject();
    // A second application rereads the resource rather than reusing the first tree, so both
    // counters reach 2.
    badge->ApplyStyleLookup();
    EXPECT_EQ(badge->resourceReads, 2);
    EXPECT_EQ(badge->updates, 2);
    EXPECT_EQ(badge->Children().front(), badge->StyleObject());
    // The first tree has been removed from the children, not left beside the new one.
    EXPECT_EQ(std::count(badge->Children().begin(), badge->Children().end(), first), 0);
}

TEST_F(KitStyleTest, WithoutAnyStyleNothingIsAppliedAndNothingUpdated) {
    // With no book entry and an empty resource module there is no style, so neither
    // AfterStyleLoaded nor Update runs.
    TBadgeWithoutResources* badge = NewControl<TBadgeWithoutResources>();
    EXPECT_EQ(badge->StyleObject(), nullptr);
    EXPECT_EQ(badge->resourceReads, 0);
    EXPECT_EQ(badge->updates, 0);
}

TEST_F(KitStyleTest, ResourceNameIsTheClassNameLessItsFirstLetterPlusStyle) {
    // "TKitBadge" loses its leading 'T' to give "KitBadge", then "style" is appended; lookups
    // ignore case, so this matches "kitbadgestyle".
    EXPECT_EQ(TKitBadge().GetStyleResourceName(), "KitBadgestyle");
    EXPECT_EQ(TKitBaseControl().GetStyleResourceName(), "KitBaseControlstyle");
    EXPECT_EQ(TMyBadge().GetStyleResourceName(), "MyBadgestyle");
}

TEST_F(KitStyleTest, ADerivedClassGetsNoStyleAndItsPaintLeavesNoMark) {
    TMyBadge* badge = NewControl<TMyBadge>();
    badge->SetSize(40, 30);
    EXPECT_EQ(badge->StyleObject(), nullptr);

    QImage image(60, 50, QImage::Format_ARGB32_Premultiplied);
    // An opaque fill, so any pixel the paint touched would differ from the copy.
    image.fill(0xFF336699);
    const QImage before = image;
    {
        QPainter painter(&image);
        // The 40 x 30 control lands at 5,5 inside the 60 x 50 image, so a stray mark could not
        // fall off the edge.
        painter.translate(5, 5);
        TPainterCanvas canvas(painter);
        badge->Paint(canvas);
    }
    EXPECT_EQ(image, before);
}

TEST_F(KitStyleTest, BasePaintDrawsTheOutlineThenTheBodyWithoutBrushes) {
    TKitBaseControl control;
    control.SetSize(20, 10);
    control.SetOpacity(0.5f);
    RecordingCanvas canvas;
    // Both brushes start as Solid, so the None recorded in each call shows the paint cleared them
    // itself.
    canvas.Fill().SetKind(TBrushKind::Solid);
    canvas.Stroke().SetKind(TBrushKind::Solid);
    control.Paint(canvas);
    // The outline is drawn before the body, both over the control's full local rectangle at its
    // own opacity.
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].what, "DrawRect");
    EXPECT_EQ(canvas.calls[1].what, "FillRect");
    for (const auto& call : canvas.calls) {
        EXPECT_EQ(call.rect, (TRectF{0, 0, 20, 10}));
        EXPECT_EQ(call.opacity, 0.5f);
        EXPECT_EQ(call.fill, TBrushKind::None);
        EXPECT_EQ(call.stroke, TBrushKind::None);
    }
}

TEST(KitClassesTest, TheKitsClassesAreRegisteredByName) {
    RegisterAllClasses();
    for (const char* name : {"TKitBaseControl", "TKitHTMLText", "TKitBadge", "TKitProgressBar", "TKitBitmap",
                             "TKitBarButtonShape", "TKitBarButton", "TKitSpeedButton"})
        EXPECT_NE(FindClass(name), nullptr) << name;
    EXPECT_EQ(FindClass("TKitCustomBitmap"), nullptr) << "the custom bitmap is only a base class";
}

TEST(KitClassesTest, VersionReadsTheClassVersionAndIgnoresWrites) {
    RegisterAllClasses();
    const struct {
        const char* className;
        const char* version;
    } cases[] = {{"TKitBadge", "1.0.0.1"}, {"TKitHTMLText", "1.1.1.2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<TBaseObject> object(FindClass(c.className)->Create(nullptr));
        EXPECT_EQ(object->GetPropertyPath("Version")->text, c.version);
        // Writes of either type report success but leave the class version unchanged.
        EXPECT_TRUE(object->SetPropertyPath("Version", Value::Str("9.9.9.9")));
        EXPECT_TRUE(object->SetPropertyPath("Version", Value::Int(3)));
        EXPECT_EQ(object->GetPropertyPath("Version")->text, c.version);
    }
    EXPECT_EQ(VersionText(KitVersion::BarButton), "1.1.2.1");
    // Each of the four packed parts prints in decimal, separated by dots.
    EXPECT_EQ(VersionText(PackVersion(255, 0, 10, 200)), "255.0.10.200");
    // As a description writes it.
    const std::unique_ptr<TBaseObject> text = ReadObjectFromText("object TKitHTMLText\r\n"
                                                                 "  Version = '1.1.0.3'\r\n"
                                                                 "end");
    ASSERT_NE(text, nullptr);
    // A version stored in a description is read but ignored, like any other write.
    EXPECT_EQ(text->As<TKitHTMLText>()->Version(), "1.1.1.2");
}

} // namespace
} // namespace vorlan::test
