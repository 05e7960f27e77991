#pragma once
// TCollection and TCollectionItem: an owned, ordered list of items of one item
// class, with an update bracket and hooks for the class that derives from it.
//
// Items are made only by their collection (Add), through its item class, a
// factory given at construction: ItemClass<TMyItem>(). An item's constructor takes
// the collection and a key that only the collection can make, so no item can be
// made outside it. Taking an item in runs, in this order:
//   1. the item's base part joins the list (it gets the next ID);
//   2. the rest of the item's construction;
//   3. SetItemName(item), the collection's naming hook (does nothing in the base);
//   4. Update(item) unless an update bracket is open;
//   5. item->AfterConstruction(), the item's hook for work that needs its name.
// (C++ cannot call a derived collection's hook on a half-made item, so naming runs
// once the item's members exist; an item that must act "at the end of its
// construction" does so in AfterConstruction.)
//
// Freeing: deleting an item takes it out of its collection (Update(nullptr) follows
// unless a bracket is open or the collection is going away). The collection frees
// its items last first, on Clear and when it is destroyed; its destructor runs no
// hooks. Items(i) with i outside 0..Count-1 raises EListError
// "List index out of bounds (%d)".
//
// Update bracket: BeginUpdate/EndUpdate nest; while one is open changes are not
// reported, and closing the outermost one reports Update(nullptr) once.
// Assign(source) copies a whole collection: inside one bracket it frees every item,
// then adds one item per source item and Assigns the source item into it.
// Assigning a collection to itself changes nothing (freeing first would lose it).

#include "toolkit/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zimbalo {

class TCollection;

class TCollectionItem : public TPersistent {
public:
    // Proof that the collection is making the item; only TCollection can create one.
    class Key {
        friend class TCollection;
        Key() = default;
    };

    ZIMBALO_CLASS_NAME(TCollectionItem)

    TCollectionItem(TCollection* collection, const Key& key);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    // A number unique within the collection, given in the order items joined.
    std::int32_t ID() const { return id_; }
    // The item's place in the collection, from 0; -1 when it belongs to none.
    std::int32_t Index() const;

    // The name shown for the item; the base shows its class name.
    virtual std::string GetDisplayName() const;
    // The base keeps no name and only reports the change.
    virtual void SetDisplayName(const std::string& value);
    std::string DisplayName() const { return GetDisplayName(); }

    TPersistent* GetOwner() const override;

    // Runs once the item is fully made and named (see the header comment).
    virtual void AfterConstruction() {}

protected:
    // Reports a change of this item (or of all items) to the collection's Update.
    void Changed(bool allItems = false);
    // Takes the item out of its collection now rather than in the base destructor,
    // for a derived item whose destructor must act after it has left.
    void LeaveCollection();

private:
    friend class TCollection;

    TCollection* collection_;
    std::int32_t id_ = 0;
};

using TCollectionItemClass =
    std::function<TCollectionItem*(TCollection*, const TCollectionItem::Key&)>;

template <class T>
TCollectionItemClass ItemClass()
{
    return [](TCollection* collection, const TCollectionItem::Key& key) -> TCollectionItem* {
        return new T(collection, key);
    };
}

class TCollection : public TPersistent {
public:
    ZIMBALO_CLASS_NAME(TCollection)

    explicit TCollection(TCollectionItemClass itemClass);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    // Makes a new item at the end (see the header comment for the order of hooks).
    TCollectionItem* Add();
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    TCollectionItem* Items(std::int32_t index) const;
    // Frees the item at `index`.
    void Delete(std::int32_t index);
    // Frees every item, last first, inside an update bracket.
    void Clear();

    void BeginUpdate();
    void EndUpdate();
    std::int32_t UpdateCount() const { return updateCount_; }

    void Assign(TPersistent* source) override;

protected:
    // Gives a newly taken-in item its default name; the base does nothing.
    virtual void SetItemName(TCollectionItem* item);
    // Told of a change of `item`, or of the whole collection when null; the base does nothing.
    virtual void Update(TCollectionItem* item);
    // Reports a change of the whole collection unless a bracket is open.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void NotifyChanged(TCollectionItem* item);

    TCollectionItemClass itemClass_;
    std::vector<TCollectionItem*> items_;
    std::int32_t nextId_ = 0;
    std::int32_t updateCount_ = 0;
    bool destroying_ = false;
};

} // namespace zimbalo
