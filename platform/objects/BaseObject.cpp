/*
 * Implements the object tree and property access by path. A dotted path resolves segment by
 * segment through published sub-objects, then goes to a plain setter, a handler slot or a
 * component reference. Each TBaseObject keeps three two-sided links: owner and components, parent
 * and children, and watchers and watched. Every edit updates both sides of a link. Cloning creates
 * the same class through its factory, then copies properties and children while the copy is marked
 * loading.
 */
#include "platform/objects/BaseObject.h"

#include <algorithm>

namespace vorlan {

ClassInfo& TPersistent::StaticClass() {
    static ClassInfo info("TPersistent", nullptr, {});
    return info;
}

VORLAN_DEFINE_CLASS(TBaseObject, [](ClassInfo& c) {
    // Name is published by hand so that reading rejects texts that are not valid component names;
    // an empty text is accepted and clears the name.
    PropertyInfo name{"Name",
                      [](TPersistent& o, const Value& v) {
                          const std::optional<std::string> text = v.AsString();
                          if (!text || (!text->empty() && !IsValidComponentName(*text)))
                              return false;
                          static_cast<TBaseObject&>(o).SetName(*text);
                          return true;
                      },
                      [](const TPersistent& o) -> std::optional<Value> {
                          return Value::Str(static_cast<const TBaseObject&>(o).Name());
                      },
                      {},
                      {}};
    name.copy = [](TPersistent& to, const TPersistent& from) {
        static_cast<TBaseObject&>(to).SetName(static_cast<const TBaseObject&>(from).Name());
    };
    c.Add(std::move(name));
    c.Property("StyleName", &TBaseObject::StyleName, &TBaseObject::SetStyleName);
    c.Property("BindingName", &TBaseObject::BindingName, &TBaseObject::SetBindingName);
})

bool IsValidComponentName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (name.empty() || !letter(name.front()))
        return false;
    // E.g. '_a1' passes and '1a' fails at once; only ASCII letters count as letters.
    return std::all_of(name.begin() + 1, name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

TPersistent::PropertyTarget TPersistent::ResolvePropertyPath(std::string_view path) {
    TPersistent* object = this;
    while (true) {
        const size_t dot = path.find('.');
        // Each segment up to the next dot is looked up on the current object's class and its
        // bases; in 'Fill.Color', 'Fill' must be a sub-object property, and 'Color' is then found
        // on that sub-object.
        const PropertyInfo* p = object->GetClass().FindProperty(path.substr(0, dot));
        if (!p)
            return {};
        if (dot == std::string_view::npos)
            return {object, p};
        // A middle segment that is not a sub-object, or whose sub-object is null, gives an empty
        // target.
        if (!p->object)
            return {};
        object = p->object(*object);
        if (!object)
            return {};
        path.remove_prefix(dot + 1);
    }
}

bool TPersistent::SetPropertyPath(std::string_view path, const Value& value) {
    const PropertyTarget t = ResolvePropertyPath(path);
    if (!t)
        return false;
    // Plain setters come first; handler slots and references take only identifier values, which
    // name a handler or a component.
    if (t.property->set)
        return t.property->set(*t.object, value);
    if (t.property->event && value.kind == Value::Kind::Identifier) {
        t.property->event(*t.object)->handlerName = value.text;
        return true;
    }
    if (t.property->textEvent && value.kind == Value::Kind::Identifier) {
        t.property->textEvent(*t.object)->handlerName = value.text;
        return true;
    }
    if (t.property->setReference && value.kind == Value::Kind::Identifier) {
        // Set from code, the named component must exist already; the reader waits for the whole tree.
        if (SameText(value.text, "nil"))
            return t.property->setReference(*t.object, nullptr);
        // The component is sought under this object's owner; without an owner, or on a TPersistent
        // that is not a TBaseObject, every name but nil fails.
        const auto* self = dynamic_cast<const TBaseObject*>(this);
        TBaseObject* target = self && self->Owner() ? self->Owner()->FindComponent(value.text) : nullptr;
        return target && t.property->setReference(*t.object, target);
    }
    return false;
}

std::optional<Value> TPersistent::GetPropertyPath(std::string_view path) {
    const PropertyTarget t = ResolvePropertyPath(path);
    // References read back as identifiers: the target's name, or nil.
    if (t && t.property->getReference) {
        const TBaseObject* target = t.property->getReference(*t.object);
        return Value::Ident(target ? target->Name() : "nil");
    }
    if (!t || !t.property->get)
        return std::nullopt;
    return t.property->get(*t.object);
}

void TPersistent::AssignProperties(TPersistent& source) {
    // Only a source of the exact same class is copied; otherwise nothing changes.
    if (&source.GetClass() != &GetClass())
        return;
    // Each property takes the first route that applies: sub-objects by recursion, then copy, then
    // get and set. This way a copy never builds a value object.
    for (const PropertyInfo* p : GetClass().AllProperties()) {
        if (p->object) {
            TPersistent* from = p->object(source);
            TPersistent* to = p->object(*this);
            if (from && to)
                to->AssignProperties(*from);
        } else if (p->copy) {
            p->copy(*this, source);
        } else if (p->get && p->set) {
            if (const auto v = p->get(source))
                p->set(*this, *v);
        } else if (p->event) {
            p->event(*this)->handlerName = p->event(source)->handlerName;
        } else if (p->textEvent) {
            p->textEvent(*this)->handlerName = p->textEvent(source)->handlerName;
        } else if (p->setReference && p->getReference) {
            p->setReference(*this, p->getReference(source));
        }
    }
}

TBaseObject::TBaseObject(TBaseObject* owner) : owner_(owner) {
    if (owner_)
        owner_->components_.push_back(this);
}

TBaseObject::~TBaseObject() {
    destroying_ = true;
    // Children go first, then components, newest first; each component's destructor erases itself
    // from components_ through owner_, which ends the loop.
    DestroyChildren();
    while (!components_.empty())
        delete components_.back();
    // Iterates over a copy so that changes to watchers_ made during Notification do not disturb
    // the loop.
    for (TBaseObject* w : std::vector<TBaseObject*>(watchers_)) {
        w->Notification(this);
        std::erase(w->watched_, this);
    }
    for (TBaseObject* w : watched_)
        std::erase(w->watchers_, this);
    DetachFromParent();
    if (owner_) {
        std::erase(owner_->components_, this);
        owner_->Notification(this);
    }
}

void TBaseObject::DestroyChildren() {
    destroying_ = true;
    // Newest first; each child unlinks itself from this list.
    while (!children_.empty())
        delete children_.back();
}

TBaseObject* TBaseObject::FindComponent(std::string_view name) const {
    for (TBaseObject* c : components_)
        if (SameText(c->name_, name))
            return c;
    return nullptr;
}

void TBaseObject::DetachFromParent() {
    if (!parent_)
        return;
    TBaseObject* old = parent_;
    std::erase(old->children_, this);
    parent_ = nullptr;
    // ChildRemoved runs after both links are cut, so the child is already gone from children_.
    old->ChildRemoved(this);
}

void TBaseObject::SetParent(TBaseObject* parent) {
    if (parent == parent_)
        return;
    if (parent)
        parent->AddObject(this);
    else {
        DetachFromParent();
        // Once this object is destroying, ParentChanged is skipped.
        if (!destroying_)
            ParentChanged();
    }
}

void TBaseObject::InsertObject(size_t index, TBaseObject* child) {
    // Refuses null, the object itself and any of its own ancestors, such as adding a window's
    // parent under the window.
    if (!child || child == this || HasAncestor(child))
        return; // a cycle would never be freed
    // Reordering within the same parent moves only the entry: ChildAdded still runs, but
    // ParentChanged does not. The index is capped, so a large index appends.
    const bool moved = child->parent_ != this;
    if (child->parent_ == this)
        std::erase(children_, child);
    else
        child->DetachFromParent();
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                     child);
    ChildAdded(child);
    if (moved)
        child->ParentChanged();
}

void TBaseObject::RemoveObject(TBaseObject* child) {
    if (child && child->parent_ == this)
        child->SetParent(nullptr);
}

bool TBaseObject::HasAncestor(const TBaseObject* ancestor) const {
    for (const TBaseObject* p = parent_; p; p = p->parent_)
        if (p == ancestor)
            return true;
    return false;
}

TBaseObject* TBaseObject::Root() {
    TBaseObject* r = this;
    while (r->parent_)
        r = r->parent_;
    return r;
}

TBaseObject* TBaseObject::FindStyleResource(std::string_view name) const {
    for (TBaseObject* c : children_) {
        if (SameText(c->styleName_, name))
            return c;
        if (!c->IsStyledControl())
            if (TBaseObject* found = c->FindStyleResource(name))
                return found;
    }
    return nullptr;
}

TBaseObject* TBaseObject::FindBinding(std::string_view name) {
    if (!bindingName_.empty() && SameText(bindingName_, name))
        return this;
    for (TBaseObject* c : children_)
        if (TBaseObject* found = c->FindBinding(name))
            return found;
    return nullptr;
}

std::unique_ptr<TBaseObject> TBaseObject::Clone(TBaseObject* owner) const {
    return CloneTree(owner, nullptr);
}

std::unique_ptr<TBaseObject> TBaseObject::CloneTree(TBaseObject* owner, TBaseObject* rootOwner) const {
    // The top copy is created with rootOwner, which Clone passes as null; each descendant is
    // created with owner.
    TBaseObject* copy = GetClass().Create(rootOwner);
    if (!copy)
        return nullptr;
    std::unique_ptr<TBaseObject> result(copy);
    // Loading is set during the copy so that Loaded runs once, after the properties and children
    // are in place.
    copy->BeginLoading();
    copy->AssignProperties(const_cast<TBaseObject&>(*this));
    copy->name_.clear();
    for (const TBaseObject* c : children_)
        if (auto child = c->CloneTree(owner, owner))
            child.release()->SetParent(copy);
    copy->EndLoading();
    return result;
}

void TBaseObject::EndLoading() {
    if (!loading_)
        return;
    loading_ = false;
    Loaded();
}

void TBaseObject::FreeNotification(TBaseObject* other) {
    // Null, the object itself and an already watched object are ignored, so each pair is linked
    // once in each direction.
    if (!other || other == this || std::find(watched_.begin(), watched_.end(), other) != watched_.end())
        return;
    watched_.push_back(other);
    other->watchers_.push_back(this);
}

void TBaseObject::RemoveFreeNotification(TBaseObject* other) {
    if (!other)
        return;
    std::erase(watched_, other);
    std::erase(other->watchers_, this);
}

} // namespace vorlan
