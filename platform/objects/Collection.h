#pragma once
// Owned lists of items with published properties, written in descriptions as
//
//     Items = <
//       item
//         Name = 'Item1'
//       end>
//
// A collection makes its items itself (MakeItem), so each list holds one class of item.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objects/BaseObject.h"

namespace vorlan {

class TCollection;

// The runtime's list-index error: an item asked for at an index the list does not have. A
// programming error; it ends the current handler and reaches the error box.
class EListError : public std::out_of_range {
public:
    explicit EListError(int index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

class TCollectionItem : public TPersistent {
    VORLAN_CLASS(TCollectionItem, TPersistent)
public:
    TCollectionItem() = default;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    // The item's place in its collection, or -1 outside one.
    int Index() const;

protected:
    // Runs once the item has joined its collection.
    virtual void Added() {}

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
    VORLAN_CLASS(TCollection, TPersistent)
public:
    TCollection() = default;
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // An index outside 0 .. Count - 1 fails with EListError.
    TCollectionItem* Item(int index) const;
    // A new item at the end, or at index (clamped to 0 .. Count).
    TCollectionItem* AddItem() { return InsertItem(Count()); }
    TCollectionItem* InsertItem(int index);
    void Delete(int index);
    void Clear();
    // Replaces the items by copies of other's items, made through their published properties.
    void AssignItems(const TCollection& other);

    // The collection as a description writes it, and back: every item's published properties.
    Value ToValue() const;
    // Answers false, and leaves the collection as it was, when an item line names no property of
    // the item or holds a value of the wrong form.
    bool FromValue(const Value& value);

protected:
    virtual std::unique_ptr<TCollectionItem> MakeItem() const = 0;

private:
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

} // namespace vorlan
