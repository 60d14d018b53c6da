/*
 * Tests the object tree's lifetime and lookup rules. A parent frees its children and an owner
 * frees its components. Insertion keeps order and refuses cycles. Style-resource lookup stops at
 * styled controls while binding lookup does not. Clone copies everything but the name. A tree read
 * or cloned for an owner leaves the root to the caller, free notifications reach the watcher, and
 * dotted property paths lead into sub-objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/objects/ObjectReader.h"
#include "tests/platform/controls/TestClasses.h"

namespace vorlan {
namespace {

using testing::TProbe;

TEST(ObjectTree, ParentFreesChildrenAndOwnerFreesTheRest) {
    int alive = 0;
    // Counted adds one to the shared counter when built and subtracts one when destroyed, so alive
    // shows how many objects still exist.
    struct Counted : TProbe {
        int& n;
        Counted(TBaseObject* owner, int& count) : TProbe(owner), n(count) { ++n; }
        ~Counted() override { --n; }
    };
    {
        TProbe owner(nullptr);
        // This object is owned by owner and also parented by it, yet the count returning to zero
        // shows it is destroyed only once.
        auto* parented = new Counted(&owner, alive);
        parented->SetParent(&owner);
        auto* child = new Counted(nullptr, alive);
        child->SetParent(parented);
        new Counted(&owner, alive); // owned, never parented
        EXPECT_EQ(alive, 3);
        delete child;
        EXPECT_TRUE(parented->Children().empty()) << "a freed child leaves its parent's list";
        // The two objects left for owner are the parented one and the one never parented; the
        // deleted child had no owner.
        EXPECT_EQ(owner.Components().size(), 2u);
    }
    // Leaving the scope destroys owner, which must free all three objects.
    EXPECT_EQ(alive, 0);
}

TEST(ObjectTree, InsertingKeepsOrderAndRefusesCycles) {
    TProbe root(nullptr);
    auto* a = new TProbe(nullptr);
    auto* b = new TProbe(nullptr);
    root.AddObject(a);
    // InsertObject at index 0 puts b in front of a, which AddObject had appended.
    root.InsertObject(0, b);
    EXPECT_EQ(root.Children(), (std::vector<TBaseObject*>{b, a}));
    // root is already above a, so making root a child of a would form a cycle; the call changes
    // nothing.
    a->AddObject(&root); // root above a: refused
    EXPECT_EQ(root.Parent(), nullptr);
    root.RemoveObject(b);
    EXPECT_EQ(b->Parent(), nullptr);
    // After RemoveObject b has no parent and no owner, so the test must delete it itself.
    delete b;
}

TEST(ObjectTree, StyleResourcesStopAtStyledControlsAndBindingsDoNot) {
    struct Styled : TProbe {
        using TProbe::TProbe;
        bool IsStyledControl() const override { return true; }
    };
    TProbe root(nullptr);
    auto* styled = new Styled(nullptr);
    styled->SetParent(&root);
    auto* inner = new TProbe(nullptr);
    inner->SetStyleName("text");
    inner->SetBindingName("MyRect");
    inner->SetParent(styled);
    // The search from root does not go into the styled control's subtree. The same search started
    // at the styled control finds inner, and the name matches in any case.
    EXPECT_EQ(root.FindStyleResource("text"), nullptr);
    EXPECT_EQ(styled->FindStyleResource("TEXT"), inner);
    // Bindings are found through the styled control from the root.
    EXPECT_EQ(root.FindBinding("myrect"), inner);
    EXPECT_EQ(root.FindBinding("myrect2"), nullptr);
    EXPECT_EQ(inner->FindBinding("MYRECT"), inner) << "the object itself comes first";
}

TEST(ObjectTree, CloneCopiesPropertiesAndChildrenButNotTheName) {
    testing::RegisterTestClasses();
    auto original =
        ReadObjectFromText("object S: TProbe\n  Count = 4\n  Color = xFF112233\n  Sample.Size = 16\n"
                           "  StyleName = 'KitBadge1Style1'\n"
                           "  object R: TProbe\n    BindingName = 'MyRect'\n    Width = 25\n  end\nend");
    ASSERT_TRUE(original);
    auto copy = original->Clone();
    ASSERT_TRUE(copy);
    auto* c = copy->As<TProbe>();
    // The clone has an empty name, but its properties, style name and children are copied.
    EXPECT_EQ(c->Name(), "");
    EXPECT_EQ(c->Count(), 4);
    EXPECT_EQ(c->Color(), 0xFF112233u);
    EXPECT_EQ(c->Sample()->Size(), 16.0f);
    EXPECT_EQ(c->StyleName(), "KitBadge1Style1");
    TBaseObject* rect = c->FindBinding("MyRect");
    ASSERT_TRUE(rect);
    // The bound child found in the copy is a new object, not the original's child.
    EXPECT_NE(rect, original->FindBinding("MyRect"));
    EXPECT_EQ(rect->As<TControl>()->Width(), 25.0f);
}

// Reading or cloning with an owner once handed the root both to the owner and to the caller's
// unique_ptr, so whichever went second freed it again. The caller alone owns the root; the owner
// owns what lies below.
TEST(ObjectTree, ATreeReadOrClonedForAnOwnerHasOneOwnerForEachObject) {
    testing::RegisterTestClasses();
    const char* text = "object Root: TProbe\n  object Below: TProbe\n  end\nend";
    const auto read = [&](TBaseObject* owner) { return ReadObjectFromText(text, owner); };
    const auto cloned = [&](TBaseObject* owner) { return ReadObjectFromText(text)->Clone(owner); };
    // Both ways of making a tree are run with both orders of destruction, four cases in all.
    for (const auto& make : {std::function<std::unique_ptr<TBaseObject>(TBaseObject*)>(read),
                             std::function<std::unique_ptr<TBaseObject>(TBaseObject*)>(cloned)}) {
        for (bool ownerGoesFirst : {false, true}) {
            auto owner = std::make_unique<TProbe>(nullptr);
            std::unique_ptr<TBaseObject> root = make(owner.get());
            ASSERT_TRUE(root);
            // The root has no owner; the owner's only component is the root's child.
            EXPECT_EQ(root->Owner(), nullptr);
            ASSERT_EQ(owner->Components().size(), 1u);
            EXPECT_EQ(owner->Components()[0], root->Children().at(0));
            if (ownerGoesFirst) {
                owner.reset();
                EXPECT_TRUE(root->Children().empty()) << "the owner freed what it owned";
            } else {
                root.reset();
                EXPECT_TRUE(owner->Components().empty()) << "the parent freed its child";
            }
        }
    }
}

TEST(ObjectTree, FreeNotificationTellsTheWatcherOnce) {
    TProbe watcher(nullptr);
    auto* watched = new TProbe(nullptr);
    // Only the watched object's deletion is reported to the watcher, exactly once.
    watcher.FreeNotification(watched);
    delete watched;
    EXPECT_EQ(watcher.removed, (std::vector<TBaseObject*>{watched}));

    // The watcher going first leaves nothing dangling behind in the watched object.
    auto* w2 = new TProbe(nullptr);
    TProbe target(nullptr);
    w2->FreeNotification(&target);
    // target outlives w2, and target's own destruction at the end of the test must not reach w2.
    delete w2;
}

TEST(ObjectTree, PropertyPathsReachSubObjects) {
    TProbe p(nullptr);
    // Path segments match without regard to case, so "position.y" sets the value that "Position.Y"
    // reads.
    EXPECT_TRUE(p.SetPropertyPath("position.y", Value::Float(280)));
    EXPECT_EQ(p.Position()->Y(), 280.0f);
    EXPECT_EQ(p.GetPropertyPath("Position.Y")->AsFloat(), 280.0);
    // A path must end at a value. Stopping at an object, naming an unknown member, going below a
    // plain value and giving an empty path all fail.
    EXPECT_FALSE(p.SetPropertyPath("Position", Value::Float(1))) << "an object is not a value";
    EXPECT_FALSE(p.SetPropertyPath("Position.Z", Value::Float(1)));
    EXPECT_FALSE(p.SetPropertyPath("Width.X", Value::Float(1)));
    EXPECT_FALSE(p.SetPropertyPath("", Value::Float(1)));
}

} // namespace
} // namespace vorlan
