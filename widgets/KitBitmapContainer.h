#pragma once
// A non-visual component holding a list of named pictures, so that controls can refer to a picture
// by name (the bitmap control's BitmapName, the markup's images).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/objects/Collection.h"
#include "platform/paint/Bitmap.h"
#include "widgets/KitBitmapFinder.h"

namespace vorlan {

class TKitBitmapContainer;

class TKitBitmapItem : public TCollectionItem {
    VORLAN_CLASS(TKitBitmapItem, TCollectionItem)
public:
    TKitBitmapItem() = default;

    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    // Copies the picture.
    void SetBitmap(const TBitmap& bitmap) { bitmap_.Assign(bitmap); }
    int32_t Tag() const { return tag_; }
    void SetTag(int32_t tag) { tag_ = tag; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    // Copies name, tag and picture; a source of another class (or none) fails with EInvalidCast.
    void Assign(const TPersistent* source);

protected:
    // "Item" and the collection's count with this item in it: "Item1" for the first.
    void Added() override;

private:
    TBitmap bitmap_;
    int32_t tag_ = 0;
    std::string name_;
};

class TKitBitmapCollection : public TCollection {
    VORLAN_CLASS(TKitBitmapCollection, TCollection)
public:
    explicit TKitBitmapCollection(TKitBitmapContainer* owner) : owner_(owner) {}

    TKitBitmapContainer* Owner() const { return owner_; }
    TKitBitmapItem* Add();
    TKitBitmapItem* Insert(int index);
    // Both fail with EListError outside 0 .. Count - 1.
    TKitBitmapItem* Items(int index) const;
    // Assigns into the existing item at index.
    void SetItems(int index, const TKitBitmapItem& item);

protected:
    std::unique_ptr<TCollectionItem> MakeItem() const override;

private:
    TKitBitmapContainer* owner_;
};

class TKitBitmapContainer : public TBaseObject, public TKitBitmapFinder {
    VORLAN_CLASS(TKitBitmapContainer, TBaseObject)
public:
    explicit TKitBitmapContainer(TBaseObject* owner = nullptr);

    TKitBitmapCollection* Items() { return &items_; }
    const TKitBitmapCollection& Items() const { return items_; }
    // Copies the given collection's items into the container's own collection.
    void SetItems(const TKitBitmapCollection& items) { items_.AssignItems(items); }
    std::string Version() const;
    void SetVersion(const std::string&) {}

    // The first item, in order, whose name equals `name` with ASCII letters compared without regard
    // to case; its own picture, not a copy.
    TBitmap* FindBitmap(const std::string& name) const override;

private:
    TKitBitmapCollection items_;
};

} // namespace vorlan
