/*
 * Keeps a collection's items as uniquely owned pointers, each with a back-pointer to its
 * collection, and makes every item through the subclass's MakeItem. ToValue flattens each item
 * into name/value lines, and FromValue rebuilds the whole list from such lines through AddItem and
 * SetPropertyPath. AssignItems copies by running one through the other.
 */
#include "platform/objects/Collection.h"

#include <algorithm>
#include <string>

namespace vorlan {

namespace {

// Every readable published property of an item, owned sub-objects as dotted paths ("Bitmap.PNG").
void AddItemLines(TPersistent& object, const std::string& prefix, ValueItem& lines) {
    for (const PropertyInfo* p : object.GetClass().AllProperties()) {
        if (p->object) {
            if (TPersistent* sub = p->object(object))
                AddItemLines(*sub, prefix + p->name + ".", lines);
        } else if (p->get && p->set) {
            if (auto v = p->get(object))
                lines.emplace_back(prefix + p->name, std::move(*v));
        }
    }
}

} // namespace

VORLAN_DEFINE_CLASS(TCollectionItem, [](ClassInfo&) {})
VORLAN_DEFINE_CLASS(TCollection, [](ClassInfo&) {})

int TCollectionItem::Index() const {
    if (!collection_)
        return -1;
    // Linear search by pointer identity, so the cost grows with Count.
    for (int i = 0; i < collection_->Count(); ++i)
        if (collection_->Item(i) == this)
            return i;
    return -1;
}

TCollection::~TCollection() = default;

TCollectionItem* TCollection::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[static_cast<size_t>(index)].get();
}

TCollectionItem* TCollection::InsertItem(int index) {
    // Out-of-range positions are clamped, not rejected: with 3 items, 7 becomes 3 (an append) and
    // -2 becomes 0.
    index = std::clamp(index, 0, Count());
    std::unique_ptr<TCollectionItem> item = MakeItem();
    TCollectionItem* raw = item.get();
    // The back-pointer is set before Added runs, and Added runs after the insert, so Collection()
    // and Index() already work inside Added.
    raw->collection_ = this;
    items_.insert(items_.begin() + index, std::move(item));
    raw->Added();
    return raw;
}

void TCollection::Delete(int index) {
    // Unlike Item, an out-of-range index is ignored without an error.
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

void TCollection::Clear() {
    items_.clear();
}

void TCollection::AssignItems(const TCollection& other) {
    if (&other == this)
        return;
    Value copy = other.ToValue();
    FromValue(copy);
}

Value TCollection::ToValue() const {
    Value v;
    v.kind = Value::Kind::Collection;
    for (const auto& item : items_) {
        ValueItem lines;
        AddItemLines(*item, {}, lines);
        v.items.push_back(std::move(lines));
    }
    return v;
}

bool TCollection::FromValue(const Value& value) {
    if (value.kind != Value::Kind::Collection)
        return false;
    // The old items stay alive aside so a failure can put them back; on success they are destroyed
    // when old leaves scope.
    std::vector<std::unique_ptr<TCollectionItem>> old = std::move(items_);
    items_.clear();
    for (const ValueItem& lines : value.items) {
        // Added runs for each new item before any of its properties is set.
        TCollectionItem* item = AddItem();
        for (const auto& [path, v] : lines)
            if (!item->SetPropertyPath(path, v)) {
                // Restoring destroys every item built so far, including the partly set one.
                items_ = std::move(old);
                return false;
            }
    }
    return true;
}

} // namespace vorlan
