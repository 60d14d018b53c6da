/*
 * Registers the container's Items as a collection property read and written through the
 * collection's own value conversion, and implements the items and the lookup by name. The
 * collection makes TKitBitmapItem objects through MakeItem, and its typed accessors cast what the
 * base collection returns. Items get a default name when added and copy one another through
 * Assign.
 */
#include "widgets/KitBitmapContainer.h"

#include "platform/objects/InvalidCast.h"
#include "widgets/KitVersion.h"

namespace vorlan {

VORLAN_DEFINE_CLASS(TKitBitmapItem, [](ClassInfo& c) {
    c.Object("Bitmap", static_cast<TBitmap* (TKitBitmapItem::*)()>(&TKitBitmapItem::Bitmap));
    c.Property("Name", &TKitBitmapItem::Name, &TKitBitmapItem::SetName);
    c.Property("Tag", &TKitBitmapItem::Tag, &TKitBitmapItem::SetTag);
})

VORLAN_DEFINE_CLASS(TKitBitmapCollection, [](ClassInfo&) {})

VORLAN_DEFINE_CLASS(TKitBitmapContainer, [](ClassInfo& c) {
    c.Add({"Items",
           [](TPersistent& o, const Value& v) { return static_cast<TKitBitmapContainer&>(o).Items()->FromValue(v); },
           [](const TPersistent& o) -> std::optional<Value> {
               return static_cast<const TKitBitmapContainer&>(o).Items().ToValue();
           },
           {},
           {}});
    PublishVersion<TKitBitmapContainer>(c);
})

void TKitBitmapItem::Added() {
    // Count already includes the new item, so names can repeat: with Item1 and Item2, removing
    // Item1 and adding an item gives a second Item2.
    name_ = "Item" + std::to_string(Collection()->Count());
}

void TKitBitmapItem::Assign(const TPersistent* source) {
    const auto* item = dynamic_cast<const TKitBitmapItem*>(source);
    if (!item)
        throw EInvalidCast();
    // Assigning an item to itself changes nothing.
    if (item == this)
        return;
    name_ = item->name_;
    tag_ = item->tag_;
    bitmap_.Assign(item->bitmap_);
}

std::unique_ptr<TCollectionItem> TKitBitmapCollection::MakeItem() const {
    return std::make_unique<TKitBitmapItem>();
}

TKitBitmapItem* TKitBitmapCollection::Add() {
    // The cast holds because MakeItem creates every item of this collection.
    return static_cast<TKitBitmapItem*>(AddItem());
}

TKitBitmapItem* TKitBitmapCollection::Insert(int index) {
    return static_cast<TKitBitmapItem*>(InsertItem(index));
}

TKitBitmapItem* TKitBitmapCollection::Items(int index) const {
    return static_cast<TKitBitmapItem*>(Item(index));
}

void TKitBitmapCollection::SetItems(int index, const TKitBitmapItem& item) {
    Items(index)->Assign(&item);
}

TKitBitmapContainer::TKitBitmapContainer(TBaseObject* owner) : TBaseObject(owner), items_(this) {}

std::string TKitBitmapContainer::Version() const {
    return VersionText(KitVersion::BitmapContainer);
}

TBitmap* TKitBitmapContainer::FindBitmap(const std::string& name) const {
    // A linear scan in collection order, so of two items with the same name only the earlier is
    // ever found; no match, or an empty collection, gives nullptr.
    for (int i = 0; i < items_.Count(); ++i) {
        TKitBitmapItem* item = items_.Items(i);
        if (SameText(item->Name(), name))
            return item->Bitmap();
    }
    return nullptr;
}

} // namespace vorlan
