/*
 * Keeps items and their list in step from the item's side: the base constructor enters the item
 * and the base destructor removes it, so the collection frees an item simply by deleting it.
 * Change reports go through NotifyChanged, which passes them to Update only while no bracket is
 * open and the collection is not being destroyed.
 */
#include "toolkit/Collection.h"

#include "base/Errors.h"

#include <algorithm>
#include <iterator>

namespace zimbalo {

TCollectionItem::TCollectionItem(TCollection* collection, const Key& /*key*/)
    : collection_(collection)
{
    if (collection_ != nullptr) {
        collection_->InsertItem(this);
    }
}

TCollectionItem::~TCollectionItem()
{
    // Null after LeaveCollection, so an item that left early is not removed a second time.
    if (collection_ != nullptr) {
        collection_->RemoveItem(this);
    }
}

std::int32_t TCollectionItem::Index() const
{
    if (collection_ == nullptr) {
        return -1;
    }
    const auto& items = collection_->items_;
    const auto found = std::find(items.begin(), items.end(), this);
    return found == items.end() ? -1 : static_cast<std::int32_t>(found - items.begin());
}

TPersistent* TCollectionItem::GetOwner() const
{
    return collection_;
}

std::string TCollectionItem::GetDisplayName() const
{
    return std::string(ClassName());
}

void TCollectionItem::SetDisplayName(const std::string& /*value*/)
{
    Changed(false);
}

void TCollectionItem::LeaveCollection()
{
    if (collection_ != nullptr) {
        collection_->RemoveItem(this);
    }
}

void TCollectionItem::Changed(bool allItems)
{
    if (collection_ != nullptr && collection_->updateCount_ == 0) {
        collection_->NotifyChanged(allItems ? nullptr : this);
    }
}

TCollection::TCollection(TCollectionItemClass itemClass) : itemClass_(std::move(itemClass)) {}

TCollection::~TCollection()
{
    // The derived collection is gone already: free the items without any hook.
    destroying_ = true;
    // Each delete shrinks items_ through RemoveItem, which is what ends this loop.
    while (!items_.empty()) {
        delete items_.back();
    }
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* item = itemClass_(this, TCollectionItem::Key());
    if (item->Collection() != this) {
        // An item class that does not join its collection would be lost here.
        delete item;
        throw EListError("Collection item class did not join its collection");
    }
    // The item is already listed here, so when a hook throws, deleting it also takes it out of the
    // list. Its ID stays used up: if the failed item had 4, the next one gets 5.
    try {
        SetItemName(item);
        NotifyChanged(item);
        item->AfterConstruction();
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

TCollectionItem* TCollection::Items(std::int32_t index) const
{
    if (index < 0 || index >= Count()) {
        throw ListIndexError(index);
    }
    return items_[static_cast<std::size_t>(index)];
}

void TCollection::Delete(std::int32_t index)
{
    delete Items(index);
}

void TCollection::Clear()
{
    if (items_.empty()) {
        return;
    }
    // Without the bracket, clearing three items would report three removals; with it, closing the
    // outermost bracket reports once. An already empty collection returned above and reports
    // nothing.
    BeginUpdate();
    try {
        while (!items_.empty()) {
            delete items_.back();
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate()
{
    ++updateCount_;
}

void TCollection::EndUpdate()
{
    // A surplus EndUpdate at count 0 is ignored, so the count never goes negative and no report is
    // sent.
    if (updateCount_ > 0 && --updateCount_ == 0) {
        Changed();
    }
}

void TCollection::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TCollection*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this) {
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* sourceItem : other->items_) {
            // Clear does not reset nextId_, so copies get fresh IDs: after items 0 to 2 are
            // replaced, the first copy has ID 3, whatever its source item had.
            Add()->Assign(sourceItem);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::SetItemName(TCollectionItem* /*item*/) {}

void TCollection::Update(TCollectionItem* /*item*/) {}

void TCollection::Changed()
{
    NotifyChanged(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item)
{
    items_.push_back(item);
    item->id_ = nextId_++;
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    // Searched from the end: items are mostly freed last first (Clear, the
    // destructor), which then costs nothing however long the list.
    const auto found = std::find(items_.rbegin(), items_.rend(), item);
    if (found != items_.rend()) {
        // A reverse iterator's base() lies one place after its element. With A, B, C and B found,
        // base() is at C; stepping on to A first makes base() point at B, the one to erase.
        items_.erase(std::next(found).base());
    }
    // The link is cut before the report, so Update sees both the list and the item already
    // separated.
    item->collection_ = nullptr;
    if (!destroying_) {
        NotifyChanged(nullptr);
    }
}

void TCollection::NotifyChanged(TCollectionItem* item)
{
    if (updateCount_ == 0 && !destroying_) {
        Update(item);
    }
}

} // namespace zimbalo
