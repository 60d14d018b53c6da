#include "platform/controls/StyledControl.h"

#include <QTimer>
#include <exception>

#include "platform/objects/Dispatch.h"
#include "platform/controls/StyleBook.h"

namespace vorlan {

namespace {

void LockTree(TBaseObject& object) {
    if (TControl* c = object.As<TControl>())
        c->SetLocked(true);
    for (TBaseObject* child : object.Children())
        LockTree(*child);
}

bool IsStyleRootOf(const TBaseObject& child, const TBaseObject* parent);

// How many styles this object lies inside, one within another.
int StyleDepth(const TBaseObject& object) {
    int depth = 0;
    for (const TBaseObject* o = &object; o->Parent(); o = o->Parent())
        if (IsStyleRootOf(*o, o->Parent()))
            ++depth;
    return depth;
}

// A style that holds a control taking the same style again would nest without end.
constexpr int MaxStyleDepth = 16;

std::unique_ptr<TBaseObject> CloneStyle(const TBaseObject* style) {
    if (!style)
        return nullptr;
    std::unique_ptr<TBaseObject> copy = style->Clone();
    if (copy)
        copy->SetStyleName({});
    return copy;
}

bool IsStyleRootOf(const TBaseObject& child, const TBaseObject* parent) {
    auto* styled = parent ? parent->As<TStyledControl>() : nullptr;
    return styled && styled->StyleObject() == &child;
}

} // namespace

VORLAN_DEFINE_CLASS(TStyledControl, [](ClassInfo& c) {
    c.Property("StyleLookup", &TStyledControl::StyleLookup, &TStyledControl::SetStyleLookup);
})

std::string StyleNameForClass(const ClassInfo& cls) {
    const std::string& name = cls.Name();
    return (name.empty() ? name : name.substr(1)) + "style";
}

TStyledControl::~TStyledControl() {
    // The tree goes first, while this object can still be told.
    DestroyChildren();
}

void TStyledControl::SetStyleLookup(const std::string& name) {
    if (name == styleLookup_)
        return;
    styleLookup_ = name;
    needStyle_ = true;
    if (!IsLoading())
        ApplyStyleLookup();
}

std::string TStyledControl::DefaultStyleLookupName() const {
    return StyleNameForClass(GetClass());
}

TStyleBook* TStyledControl::FindStyleBook() const {
    return FindStyleBookFor(*this);
}

std::unique_ptr<TBaseObject> TStyledControl::LookupStyleObject() const {
    if (!styleLookup_.empty() && styleLookup_ == StyleName())
        return nullptr;
    const TStyleBook* book = FindStyleBook();
    const auto found = [this](const TBaseObject* style) {
        NoteResolvedStyle(style->StyleName());
        return CloneStyle(style);
    };
    if (!styleLookup_.empty()) {
        if (TBaseObject* s = book ? book->FindStyle(styleLookup_) : nullptr)
            return found(s);
        if (TBaseObject* s = FindDefaultStyle(styleLookup_))
            return found(s);
    }
    const std::string names[] = {styleLookup_, DefaultStyleLookupName(), StyleNameForClass(GetClass())};
    if (book)
        for (const std::string& name : names)
            if (TBaseObject* s = book->FindStyle(name))
                return found(s);
    for (const std::string& name : names)
        if (TBaseObject* s = FindDefaultStyle(name))
            return found(s);
    if (const ClassInfo* base = GetClass().Base())
        if (TBaseObject* s = FindDefaultStyle(StyleNameForClass(*base)))
            return found(s);
    return nullptr;
}

std::unique_ptr<TBaseObject> TStyledControl::ResolveStyleObject() {
    return LookupStyleObject();
}

bool TStyledControl::StyleAppliedAbove(const std::string& name) const {
    if (name.empty())
        return false;
    for (const TBaseObject* o = this; o->Parent(); o = o->Parent())
        if (IsStyleRootOf(*o, o->Parent()) && SameText(o->Parent()->As<TStyledControl>()->appliedStyle_, name))
            return true;
    return false;
}

void TStyledControl::ApplyStyleLookup() {
    needStyle_ = false;
    resolvedStyle_.clear();
    std::unique_ptr<TBaseObject> tree = StyleDepth(*this) < MaxStyleDepth ? ResolveStyleObject() : nullptr;
    if (tree && (!tree->As<TControl>() || StyleAppliedAbove(resolvedStyle_)))
        tree.reset();
    appliedStyle_ = tree ? resolvedStyle_ : std::string();
    if (styleObject_) {
        FreeStyle();
        delete styleObject_; // ChildRemoved clears the pointer
        styleObject_ = nullptr;
    }
    if (tree) {
        // The style is part of the control: it fills it, takes no mouse of its own, and its
        // triggered animations answer the control's states.
        if (TControl* root = tree->As<TControl>()) {
            root->SetAlign(TAlignLayout::Contents);
            root->SetHitTest(false);
        }
        LockTree(*tree);
        styleObject_ = tree.release();
        InsertObject(0, styleObject_);
        ApplyStyle();
    }
    Repaint();
}

void TStyledControl::ChildRemoved(TBaseObject* child) {
    if (child == styleObject_)
        styleObject_ = nullptr;
    TControl::ChildRemoved(child);
}

void ApplyPendingStyles(TBaseObject& root) {
    if (TControl* c = root.As<TControl>(); c && !c->Visible())
        return;
    if (auto* styled = root.As<TStyledControl>(); styled && styled->NeedsStyle() && !styled->IsLoading()) {
        // Styles are applied on the way to painting, where no error may escape: a faulty style
        // (an element of the wrong class) is reported once the event loop is back, and the other
        // controls still get theirs.
        try {
            styled->ApplyStyleLookup();
        } catch (...) {
            QTimer::singleShot(0, [error = std::current_exception()] { Dispatch([&] { std::rethrow_exception(error); }); });
        }
    }
    // A copy: applying a style changes the list of children.
    const std::vector<TBaseObject*> children = root.Children();
    for (TBaseObject* child : children)
        if (child->As<TControl>()) // not into style books, whose trees are only templates
            ApplyPendingStyles(*child);
}

} // namespace vorlan
