// TDane, the store, and TDaneItems, its collection.

#include "store/Store.h"

#include "store/DefaultName.h"
#include "store/RatioText.h"
#include "store/SameName.h"
#include "toolkit/ClassRegistry.h"

namespace zimbalo {

TDaneItems::TDaneItems(TDane* store, TCollectionItemClass itemClass)
    : TCollection(std::move(itemClass)), store_(store)
{
}

TPersistent* TDaneItems::GetOwner() const
{
    return store_;
}

TDaneItem* TDaneItems::Items(std::int32_t index) const
{
    return static_cast<TDaneItem*>(TCollection::Items(index));
}

TDaneItems::~TDaneItems()
{
    // The items leave names_ as they go, so they go before it does.
    Clear();
}

TDaneItem* TDaneItems::FindName(std::string_view name) const
{
    const NameIndex::Match found = names_.Find(name);
    if (found.count <= 1) {
        return static_cast<TDaneItem*>(found.first);
    }
    // Equal names held at once (a new item waits for its default name while an
    // older one is named ""): the first in collection order, as a scan finds it.
    for (std::int32_t i = 0; i < Count(); ++i) {
        TDaneItem* item = Items(i);
        if (SameName(item->Name(), name)) {
            return item;
        }
    }
    return nullptr;
}

void TDaneItems::SetItemName(TCollectionItem* item)
{
    // The smallest n whose "DaneItem<n>" no other item has: DaneItem1 and
    // daneitem3 leave DaneItem2.
    item->SetDisplayName(DefaultName(names_.SmallestFreeDefaultNumber(item->GetDisplayName())));
}

void TDaneItems::Update(TCollectionItem* /*item*/) {}

std::int32_t TDaneItems::GetAttrCount() const
{
    return 1;
}

std::string TDaneItems::GetAttr(std::int32_t index) const
{
    return index == 0 ? "Name" : "";
}

std::string TDaneItems::GetItemAttr(std::int32_t index, std::int32_t itemIndex) const
{
    return index == 0 ? Items(itemIndex)->Name() : "";
}

TDane::TDane(TComponent* owner)
    : TComponent(owner), storedItems_(std::make_unique<TDaneItems>(this, ItemClass<TDaneItem>()))
{
}

TDane::~TDane() = default;

TDaneItem* TDane::ItemByIndex(std::int32_t index) const
{
    if (index >= storedItems_->Count()) {
        return nullptr;
    }
    return storedItems_->Items(index); // a negative index is the list's range error
}

TDaneItem* TDane::ItemByName(const std::string& name) const
{
    return storedItems_->FindName(name);
}

void TDane::SetStoredItems(TDaneItems* items)
{
    storedItems_->Assign(items);
}

// Sums in 32-bit two's complement, wrapping as the persisted figures do.
std::int32_t TDane::Size() const
{
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < storedItems_->Count(); ++i) {
        sum += static_cast<std::uint32_t>(storedItems_->Items(i)->Size());
    }
    return static_cast<std::int32_t>(sum);
}

std::int32_t TDane::OriginalSize() const
{
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < storedItems_->Count(); ++i) {
        sum += static_cast<std::uint32_t>(storedItems_->Items(i)->FileSize());
    }
    return static_cast<std::int32_t>(sum);
}

std::string TDane::Ratio() const
{
    return RatioText(Size(), OriginalSize());
}

const PropertyTable& TDane::Published() const
{
    return StaticPublished();
}

const PropertyTable& TDane::StaticPublished()
{
    static const PropertyTable table =
        Publisher<TDane>(TComponent::StaticPublished())
            .Integer(
                "OriginalSize", &TDane::OriginalSize, [](TDane&, std::int32_t) {}, Stored::Always())
            .String(
                "Ratio", &TDane::Ratio, [](TDane&, const std::string&) {}, Stored::Always())
            .Integer(
                "Size", &TDane::Size, [](TDane&, std::int32_t) {}, Stored::Always())
            .Collection("StoredItems", &TDane::StoredItems)
            .Build();
    return table;
}

void RegisterDaneClasses()
{
    RegisterClass<TDane>();
}

} // namespace zimbalo
