#pragma once
// The object tree every window, control, shape, effect and animation lives in.
//
// Two relations, as in the descriptions: the owner names its components (and frees those that
// outlive their parent); the parent holds its children in order, draws them in that order, and
// frees them when it goes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/ClassRegistry.h"

namespace vorlan {

// Anything with published properties: objects, and the owned sub-objects such as Fill or Font.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    static ClassInfo& StaticClass();
    virtual const ClassInfo& GetClass() const { return StaticClass(); }
    const std::string& ClassName() const { return GetClass().Name(); }
    bool InheritsFrom(const ClassInfo& c) const { return GetClass().InheritsFrom(c); }

    // "Fill.Color", "Position.Y": walks owned sub-objects, then sets or reads the last property.
    // Setting answers false for an unknown path or a value of the wrong form, and changes nothing then.
    bool SetPropertyPath(std::string_view path, const Value& value);
    std::optional<Value> GetPropertyPath(std::string_view path);
    // The sub-object and property a path leads to, for those that set it often (animations).
    struct PropertyTarget {
        TPersistent* object = nullptr;
        const PropertyInfo* property = nullptr;
        explicit operator bool() const { return object && property; }
    };
    PropertyTarget ResolvePropertyPath(std::string_view path);

    // Copies every published property that can be read and written, sub-objects included.
    void AssignProperties(TPersistent& source);
};

class TBaseObject : public TPersistent {
    VORLAN_CLASS(TBaseObject, TPersistent)
public:
    explicit TBaseObject(TBaseObject* owner = nullptr);
    ~TBaseObject() override;
    TBaseObject(const TBaseObject&) = delete;
    TBaseObject& operator=(const TBaseObject&) = delete;

    // Components.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TBaseObject* Owner() const { return owner_; }
    const std::vector<TBaseObject*>& Components() const { return components_; }
    // A component of this owner by name, without regard to case.
    TBaseObject* FindComponent(std::string_view name) const;

    // The tree.
    TBaseObject* Parent() const { return parent_; }
    const std::vector<TBaseObject*>& Children() const { return children_; }
    // Appends to the new parent's children; nullptr detaches.
    void SetParent(TBaseObject* parent);
    void AddObject(TBaseObject* child) { InsertObject(children_.size(), child); }
    void InsertObject(size_t index, TBaseObject* child);
    void RemoveObject(TBaseObject* child);
    bool HasAncestor(const TBaseObject* ancestor) const;
    TBaseObject* Root();

    // Style and binding names.
    const std::string& StyleName() const { return styleName_; }
    void SetStyleName(const std::string& name) { styleName_ = name; }
    const std::string& BindingName() const { return bindingName_; }
    void SetBindingName(const std::string& name) { bindingName_ = name; }
    // The children by StyleName, depth first, not descending into styled controls.
    TBaseObject* FindStyleResource(std::string_view name) const;
    // This object, then its descendants depth first, by BindingName.
    TBaseObject* FindBinding(std::string_view name);

    // A styled control carries a style tree of its own; searches for style elements stop there.
    virtual bool IsStyledControl() const { return false; }
    // True when the children were made from a property (a style book's Lines), so a written
    // description leaves them out.
    virtual bool ChildrenFromProperties() const { return false; }
    // True for a child this object puts in itself rather than reads from its description (a styled
    // control's style tree), so a written description leaves it out.
    virtual bool IsInternalChild(const TBaseObject& child) const {
        (void)child;
        return false;
    }

    // A deep copy through the published properties; the copy has no parent and no name. The caller
    // owns the copy alone; every object below it gets owner as its owner.
    std::unique_ptr<TBaseObject> Clone(TBaseObject* owner = nullptr) const;

    // Loading: set while a reader fills in the properties; Loaded runs once the whole tree is read.
    bool IsLoading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    void EndLoading();
    bool IsDestroying() const { return destroying_; }

    // Asks to be told, through Notification, when another object goes away.
    void FreeNotification(TBaseObject* other);
    void RemoveFreeNotification(TBaseObject* other);

    template <class T> T* As() { return dynamic_cast<T*>(this); }
    template <class T> const T* As() const { return dynamic_cast<const T*>(this); }

protected:
    // Frees the children now; a class whose resources its children use calls it in its own destructor.
    void DestroyChildren();
    virtual void Loaded() {}
    virtual void ParentChanged() {}
    virtual void ChildAdded(TBaseObject* child) { (void)child; }
    virtual void ChildRemoved(TBaseObject* child) { (void)child; }
    // A component of this owner, or an object this one asked about, is going away.
    virtual void Notification(TBaseObject* removed) { (void)removed; }

private:
    std::unique_ptr<TBaseObject> CloneTree(TBaseObject* owner, TBaseObject* rootOwner) const;
    void DetachFromParent();

    std::string name_;
    std::string styleName_;
    std::string bindingName_;
    TBaseObject* owner_ = nullptr;
    TBaseObject* parent_ = nullptr;
    std::vector<TBaseObject*> components_;
    std::vector<TBaseObject*> children_;
    std::vector<TBaseObject*> watchers_; // objects told when this one goes away
    std::vector<TBaseObject*> watched_;  // objects this one asked about
    bool loading_ = false;
    bool destroying_ = false;
};

// A name a description can give a component: an ASCII letter or underscore, then letters, digits and
// underscores. Names are written back in "object Name: TClass" lines, where nothing else reads again.
bool IsValidComponentName(std::string_view name);

} // namespace vorlan
