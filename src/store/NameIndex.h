#pragma once
// NameIndex: the items of one data item collection filed by name, so that the
// naming rule, ItemByName and default naming find a name's equals without
// comparing it with every item.
//
// Items are filed under NameKey(name) (store/SameName.h): two names share an entry
// exactly when SameName finds them equal, and an entry lists its items in the
// order they were filed there. Alongside, the index counts the default numbers
// that the names hold ("DaneItem<n>", store/DefaultName.h).
//
// Each item keeps its own Filing, the note of where it is filed, so that taking
// it out needs no search and no memory. The index knows only what it is told: an
// item is filed when it joins its collection (as ""), moved when it is renamed and
// taken out before it leaves. Every operation either completes or, failing (no
// memory), leaves the index and the filing as they were; taking an item out never
// fails, so a destructor can do it.

#include "store/DefaultName.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zimbalo {

class TCollectionItem;

class NameIndex {
    // The items under one key. Mostly one: equal names are held at once only
    // while a new item, named "", waits for its default name.
    struct Holders {
        TCollectionItem* first = nullptr;
        std::vector<TCollectionItem*> others; // in filing order

        std::size_t Count() const { return first == nullptr ? 0 : 1 + others.size(); }
        bool HeldByOtherThan(const TCollectionItem* item) const;
        void Add(TCollectionItem* item); // never fails while empty
        void Remove(const TCollectionItem* item) noexcept;
    };
    using Entries = std::unordered_map<std::string, Holders>;

public:
    // Where an item is filed; held by the item, read and written by its index only.
    class Filing {
        friend class NameIndex;
        Entries::value_type* entry_ = nullptr; // null: not filed; map nodes do not move
        std::int32_t number_ = 0;              // the default number the name holds, or 0
    };

    NameIndex();
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    // Files `item`, not filed yet, under the empty name.
    void Insert(TCollectionItem* item, Filing& filing);
    // Takes `item` out; an item that is not filed is ignored.
    void Erase(const TCollectionItem* item, Filing& filing) noexcept;
    // Files `item`, filed already, under `name` instead of its present name.
    // Returns false, changing nothing, when another item is filed under a name
    // equal to `name`.
    bool Rename(TCollectionItem* item, Filing& filing, std::string_view name);

    // What is filed under a name equal to a given one: how many items, and the
    // first of them to be filed there (null when none).
    struct Match {
        TCollectionItem* first = nullptr;
        std::size_t count = 0;
    };
    Match Find(std::string_view name) const;
    // The smallest n for which "DaneItem<n>" (ignoring ASCII case) is no item's
    // name but perhaps `ownName`, the name of the item to be named.
    std::int32_t SmallestFreeDefaultNumber(std::string_view ownName);

private:
    void Unfile(const TCollectionItem* item, Entries::value_type* entry) noexcept;

    Entries entries_;
    Entries::value_type* unnamed_; // the entry of "", kept even when empty
    TakenNumbers numbers_;
};

} // namespace zimbalo
