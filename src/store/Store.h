#pragma once
// TDane: a non-visual component that carries files inside the program, as the
// named items (TDaneItem, store/StoreItem.h) of its collection StoredItems, each
// kept raw or zlib-compressed. A window's definition holds the store and its
// items, so nothing is read from disk at run time.
//
// The program asks for a file with ItemByName and reads it from the item's
// GetStream, which inflates an item in place the first time.
//
// TDane
//   ItemByName(N)   the first item whose name equals N under SameName
//                   (store/SameName.h), or null.
//   ItemByIndex(I)  the item at I (from 0), null at or past the count; a negative
//                   I is EListError "List index out of bounds (%d)".
//   Size, OriginalSize  sums of the items' Size and FileSize (32-bit, wrapping).
//   Ratio           RatioText(Size, OriginalSize) (store/RatioText.h).
//   SetStoredItems(C)   the collection's assignment: every item freed, then per item
//                   of C a new item (default name, clDefault) with C's item copied
//                   into it by AssignTo.
//   Destruction frees the collection, which frees the items last first.
// Published, in this order, after TComponent's Tag: OriginalSize, Ratio, Size
// (written, dropped on reading) and StoredItems. Reading fills the collection in
// place while the store is loading (TComponent's csLoading), when the items take
// Compression, FileName and FileSize as stored and the payload as persisted.
//
// TDaneItems, the collection of TDaneItem (or a class derived from it): its owner
// is the store. New items get the first free name "DaneItem%d" (DaneItem1,
// DaneItem2, ...; taken names compared ignoring ASCII case only). Update does
// nothing. For a designer's collection editor it offers one column: GetAttrCount
// 1, GetAttr(0) "Name", GetItemAttr(0, i) item i's name, and the empty string for
// any other column.
// It keeps its items filed by name (store/NameIndex.h), so that naming an item and
// finding one by name are a hash lookup, not a scan of every item: reading 100,000
// items takes a fraction of a second. The items file themselves when they join,
// are renamed or leave; its destructor frees them while that index still exists.
//
// RegisterDaneClasses() makes "TDane" known to the definition reader; call it once
// before reading a definition that holds a store (an explicit call, so that the
// linker cannot drop the registration).

#include "store/NameIndex.h"
#include "store/StoreItem.h"
#include "toolkit/Collection.h"
#include "toolkit/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zimbalo {

class TDane;

class TDaneItems : public TCollection {
public:
    ZIMBALO_CLASS_NAME(TDaneItems)

    TDaneItems(TDane* store, TCollectionItemClass itemClass);
    ~TDaneItems() override;

    TPersistent* GetOwner() const override;
    TDane* Store() const { return store_; }
    TDaneItem* Items(std::int32_t index) const;
    // The first item, in collection order, whose name equals `name` under SameName.
    TDaneItem* FindName(std::string_view name) const;

    virtual std::int32_t GetAttrCount() const;
    virtual std::string GetAttr(std::int32_t index) const;
    virtual std::string GetItemAttr(std::int32_t index, std::int32_t itemIndex) const;

protected:
    void SetItemName(TCollectionItem* item) override;
    void Update(TCollectionItem* item) override;

private:
    friend class TDaneItem; // files itself in names_

    TDane* store_;
    NameIndex names_;
};

class TDane : public TComponent {
public:
    ZIMBALO_CLASS_NAME(TDane)

    explicit TDane(TComponent* owner);
    ~TDane() override;

    TDaneItem* ItemByIndex(std::int32_t index) const;
    TDaneItem* ItemByName(const std::string& name) const;

    TDaneItems* StoredItems() const { return storedItems_.get(); }
    void SetStoredItems(TDaneItems* items);
    std::int32_t Size() const;
    std::int32_t OriginalSize() const;
    std::string Ratio() const;

    const PropertyTable& Published() const override;
    static const PropertyTable& StaticPublished();

private:
    std::unique_ptr<TDaneItems> storedItems_;
};

void RegisterDaneClasses();

} // namespace zimbalo
