#pragma once
// A control whose look is a style tree placed inside it as its first child.
//
// Where the tree comes from: the window's style book, then the framework's default styles, by
// StyleLookup, then by the default names (class name less its first letter, plus "style":
// TLabel -> "Labelstyle"), then, in the default styles, by the parent class's name. Names compare
// without regard to case. The tree is applied when the control first paints and whenever
// StyleLookup is set outside loading; the previous tree is freed then. A style already applied to a
// control that encloses this one is refused: a style holding controls that take the same style again
// would otherwise multiply without end.

#include <memory>
#include <string>
#include <utility>

#include "platform/controls/Control.h"

namespace vorlan {

class TStyleBook;

class TStyledControl : public TControl {
    VORLAN_CLASS(TStyledControl, TControl)
public:
    explicit TStyledControl(TBaseObject* owner = nullptr) : TControl(owner) {}
    ~TStyledControl() override;

    const std::string& StyleLookup() const { return styleLookup_; }
    void SetStyleLookup(const std::string& name);
    bool IsStyledControl() const override { return true; }
    bool IsInternalChild(const TBaseObject& child) const override { return &child == styleObject_; }

    // The applied style tree, or nullptr.
    TBaseObject* StyleObject() const { return styleObject_; }
    // True until a style application has been attempted since the last StyleLookup change.
    bool NeedsStyle() const { return needStyle_; }
    // Resolves the style now, frees the old tree, inserts the new one stretched over the control and
    // calls ApplyStyle. Without a tree the control is left without a style.
    void ApplyStyleLookup();

    // A fresh tree that nobody owns yet, or nullptr. The default is the framework's lookup.
    virtual std::unique_ptr<TBaseObject> ResolveStyleObject();
    // The name tried after StyleLookup; the class-derived name unless a class says otherwise.
    virtual std::string DefaultStyleLookupName() const;

    // The style book of the window this control is in.
    TStyleBook* FindStyleBook() const;

protected:
    // The framework's lookup, as the class comment says; a hit is cloned and its root unnamed.
    std::unique_ptr<TBaseObject> LookupStyleObject() const;
    // A resolver names the style it found, so that a style is never applied inside itself.
    void NoteResolvedStyle(std::string name) const { resolvedStyle_ = std::move(name); }
    // The new tree is in place: push the control's properties into it.
    virtual void ApplyStyle() {}
    // The tree is about to be freed: drop any pointer into it.
    virtual void FreeStyle() {}
    void ChildRemoved(TBaseObject* child) override;

private:
    bool StyleAppliedAbove(const std::string& name) const;

    std::string styleLookup_;
    std::string appliedStyle_;
    mutable std::string resolvedStyle_;
    TBaseObject* styleObject_ = nullptr;
    bool needStyle_ = true;
};

// "TLabel" -> "Labelstyle": the class name less its first character, plus "style".
std::string StyleNameForClass(const ClassInfo& cls);

// Applies the style of every styled control under root that still needs one, ahead of painting.
void ApplyPendingStyles(TBaseObject& root);

} // namespace vorlan
