/*
 * Files items under keys made from their names and refuses a rename to a key that another item
 * holds. Each item's Filing remembers its entry and default number, so Erase and Rename can undo
 * the old filing without the old name. Insert puts an item among the unnamed, and Rename moves it
 * from there. The default numbers are counted alongside, which lets SmallestFreeDefaultNumber
 * answer without going through the names.
 */
#include "store/NameIndex.h"

#include "store/SameName.h"

#include <algorithm>

namespace zimbalo {

bool NameIndex::Holders::HeldByOtherThan(const TCollectionItem* item) const
{
    return (first != nullptr && first != item) || !others.empty();
}

void NameIndex::Holders::Add(TCollectionItem* item)
{
    if (first == nullptr) {
        first = item;
    } else {
        others.push_back(item);
    }
}

void NameIndex::Holders::Remove(const TCollectionItem* item) noexcept
{
    if (item == first) {
        // The next holder moves up, so `first` is null only when nobody holds the entry; Add and
        // HeldByOtherThan rely on that.
        first = others.empty() ? nullptr : others.front();
        if (!others.empty()) {
            others.erase(others.begin());
        }
        return;
    }
    const auto found = std::find(others.begin(), others.end(), item);
    if (found != others.end()) {
        others.erase(found);
    }
}

// The entry of the empty name is made once and kept, since Insert and Find use this pointer
// without a lookup.
NameIndex::NameIndex() : unnamed_(&*entries_.try_emplace(std::string()).first) {}

void NameIndex::Insert(TCollectionItem* item, Filing& filing)
{
    // Adding can run out of memory, so it comes before the filing is touched.
    unnamed_->second.Add(item);
    filing = Filing{};
    filing.entry_ = unnamed_;
}

void NameIndex::Erase(const TCollectionItem* item, Filing& filing) noexcept
{
    if (filing.entry_ == nullptr) {
        return;
    }
    Unfile(item, filing.entry_);
    numbers_.Release(filing.number_);
    filing = Filing{};
}

bool NameIndex::Rename(TCollectionItem* item, Filing& filing, std::string_view name)
{
    const std::int32_t number = DefaultNameNumber(name);
    // Counting the new number may throw, so it is done before anything moves; each way out without
    // a rename gives it back.
    numbers_.Take(number);
    try {
        const auto entry = entries_.try_emplace(NameKey(name)).first;
        if (entry->second.HeldByOtherThan(item)) {
            numbers_.Release(number); // (an entry made just now has no holder)
            return false;
        }
        // Unless the name is equal to the present one, the item moves to an entry
        // that nobody holds, which cannot fail.
        if (&*entry != filing.entry_) {
            entry->second.Add(item);
            Unfile(item, filing.entry_);
            filing.entry_ = &*entry;
        }
    } catch (...) {
        numbers_.Release(number);
        throw;
    }
    // The old number goes only after success. If old and new are the same, say 5 with one holder,
    // its count goes 1, 2, 1.
    numbers_.Release(filing.number_);
    filing.number_ = number;
    return true;
}

NameIndex::Match NameIndex::Find(std::string_view name) const
{
    const Holders* holders = &unnamed_->second;
    if (!name.empty()) {
        const auto found = entries_.find(NameKey(name));
        if (found == entries_.end()) {
            return {};
        }
        holders = &found->second;
    }
    // Several items can share the empty name, so the count comes with the first holder.
    return {holders->first, holders->Count()};
}

std::int32_t NameIndex::SmallestFreeDefaultNumber(std::string_view ownName)
{
    return numbers_.SmallestFree(DefaultNameNumber(ownName));
}

void NameIndex::Unfile(const TCollectionItem* item, Entries::value_type* entry) noexcept
{
    entry->second.Remove(item);
    // An entry goes with its last holder, except the unnamed one, whose pointer must stay valid.
    if (entry != unnamed_ && entry->second.Count() == 0) {
        entries_.erase(entries_.find(entry->first));
    }
}

} // namespace zimbalo
