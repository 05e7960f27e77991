// TDaneItem: naming, the file fields, loading, saving, re-encoding and copying.

#include "store/StoreItem.h"

#include "base/Errors.h"
#include "store/PayloadCodec.h"
#include "store/RatioText.h"
#include "store/SameName.h"
#include "store/Store.h"
#include "toolkit/Component.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zimbalo {

// Keeps one file as an item's payload, raw or as a zlib stream according to compression_, and
// keeps the item's name filed in its collection's index. Bytes enter through Load, which
// LoadFromStream and Reencode share, and leave through SaveToStream or Unpack, which decode when
// the setting calls for it. SetCompression and GetStream rely on Reencode, which saves to a
// temporary stream and loads that under the new setting. While the store is loading, the setters
// instead take persisted values as they come.
TDaneItem::TDaneItem(TCollection* collection, const Key& key)
    : TCollectionItem(collection, key), payload_(std::make_unique<TMemoryStream>())
{
    if (NameIndex* names = NamesOf(Collection())) {
        names->Insert(this, filing_);
    }
}

TDaneItem::~TDaneItem()
{
    payload_.reset();
    // The index holds a pointer to this item, so the entry goes while Collection() still leads to
    // the index, before LeaveCollection.
    if (NameIndex* names = NamesOf(Collection())) {
        names->Erase(this, filing_);
    }
    LeaveCollection();
    try {
        OnDestroy(this);
    } catch (...) {
        // A destructor cannot pass a failure on; the item is gone either way.
    }
}

void TDaneItem::AfterConstruction()
{
    OnCreate(this);
}

bool TDaneItem::StoreLoading() const
{
    TCollection* collection = Collection();
    if (collection == nullptr) {
        return false;
    }
    // A null owner casts to null, so an item with no component above it counts as not loading.
    const auto* store = dynamic_cast<const TComponent*>(collection->GetOwner());
    return store != nullptr && store->InState(csLoading);
}

NameIndex* TDaneItem::NamesOf(TCollection* collection)
{
    // Null for a detached item and for another kind of collection. The cast needs a live
    // TDaneItems, so items must leave before its destructor ends.
    auto* items = dynamic_cast<TDaneItems*>(collection);
    return items != nullptr ? &items->names_ : nullptr;
}

void TDaneItem::SetDisplayName(const std::string& value)
{
    // A change of case alone counts as no change: renaming "żaba" to "ŻABA" keeps the old
    // spelling.
    if (SameName(value, name_)) {
        return;
    }
    std::string name = value; // copied first: a failure leaves name and index alone
    if (NameIndex* names = NamesOf(Collection())) {
        if (!names->Rename(this, filing_, name)) {
            throw Exception("Taka nazwa danych już istnieje");
        }
    } else if (TCollection* collection = Collection()) {
        // Without an index the names are compared one by one, skipping the item itself.
        for (std::int32_t i = 0; i < collection->Count(); ++i) {
            const TCollectionItem* other = collection->Items(i);
            if (other != this && SameName(other->GetDisplayName(), value)) {
                throw Exception("Taka nazwa danych już istnieje");
            }
        }
    }
    // The swap cannot fail, so name_ and the index stay in step once Rename has succeeded.
    name_.swap(name);
    Changed(false);
}

// Outside loading the value is dropped without an error.
void TDaneItem::SetFileName(const std::string& fileName)
{
    if (StoreLoading()) {
        fileName_ = fileName;
    }
}

void TDaneItem::SetFileSize(std::int32_t fileSize)
{
    if (StoreLoading()) {
        fileSize_ = fileSize;
    }
}

std::int32_t TDaneItem::Size() const
{
    return static_cast<std::int32_t>(payload_->Size());
}

std::string TDaneItem::Ratio() const
{
    // 250 stored bytes for a FileSize of 1000 give "25.00%".
    return RatioText(Size(), fileSize_);
}

void TDaneItem::LoadFromStream(TStream* source)
{
    if (source == payload_.get()) {
        // Emptying the payload first would lose the very bytes to be loaded.
        TMemoryStream own = std::move(*payload_);
        // Passed as disposable too, so a raw item takes the buffer back by a move.
        Load(&own, &own);
        return;
    }
    Load(source, nullptr);
}

void TDaneItem::Load(TStream* source, TMemoryStream* disposable)
{
    // Cleared before the checks, so a null or empty source empties the item and fires no events.
    payload_->Clear();
    if (source == nullptr || source->Size() == 0) {
        return;
    }
    source->SetPosition(0);
    OnBeforeLoad(this, source);
    try {
        if (compression_ != TCompressionLevel::clNone) {
            // The length field and FileSize are 32-bit: a larger file cannot be kept.
            const std::int64_t size = source->Size();
            if (size > std::numeric_limits<std::int32_t>::max()) {
                throw EStreamError("File too large for a data item");
            }
            EncodePayload(*source, static_cast<std::uint32_t>(size), compression_, *payload_);
            fileSize_ = static_cast<std::int32_t>(size);
        } else if (source == disposable) {
            *payload_ = std::move(*disposable);
            payload_->SetPosition(0);
        } else {
            payload_->LoadFromStream(*source);
        }
    } catch (...) {
        // Half a payload would read as damage later; an empty one is a valid state.
        payload_->Clear();
        throw;
    }
    // Outside the try: if this handler throws, the loaded payload stays.
    OnAfterLoad(this);
}

void TDaneItem::SaveToStream(TStream* target)
{
    if (target == nullptr) {
        return;
    }
    if (target == payload_.get()) {
        throw EStreamError("A data item cannot be saved into its own payload");
    }
    payload_->SetPosition(0);
    OnBeforeSave(this, target);
    // An empty payload has not even a length field, so decoding it would fail; it is saved as no
    // bytes.
    if (compression_ != TCompressionLevel::clNone && payload_->Size() != 0) {
        // Rewound again because the OnBeforeSave handler may have moved the position, where
        // decoding starts.
        payload_->SetPosition(0);
        DecodePayload(*payload_, *target);
    } else {
        payload_->SaveToStream(*target);
    }
    OnAfterSave(this);
}

void TDaneItem::Unpack(const FileRoom& place, std::size_t spareBefore)
{
    payload_->SetPosition(0);
    if (compression_ != TCompressionLevel::clNone && payload_->Size() != 0) {
        DecodePayloadInPlace(*payload_, place, spareBefore);
        return;
    }
    const std::span<const std::uint8_t> file = payload_->Bytes();
    // Room is asked for even when the file is empty, with length 0.
    const std::span<std::uint8_t> room = place(file.size());
    std::copy(file.begin(), file.end(), room.begin());
}

void TDaneItem::SetCompression(TCompressionLevel compression)
{
    if (StoreLoading()) {
        // The payload is read as it was persisted, under the setting that says so.
        compression_ = compression;
        return;
    }
    Reencode(compression);
}

void TDaneItem::Reencode(TCompressionLevel compression)
{
    if (compression == compression_) {
        return;
    }
    TMemoryStream file;
    // Must run before compression_ changes, since SaveToStream decodes by the old setting.
    SaveToStream(&file);
    // Set aside (not copied) so that a failed load gives everything back.
    TMemoryStream previous = std::move(*payload_);
    const TCompressionLevel previousCompression = compression_;
    const std::int32_t previousFileSize = fileSize_;
    compression_ = compression;
    try {
        Load(&file, &file);
    } catch (...) {
        *payload_ = std::move(previous);
        compression_ = previousCompression;
        // Load may already have set the size when OnAfterLoad throws, so it is restored too.
        fileSize_ = previousFileSize;
        throw;
    }
}

TMemoryStream* TDaneItem::GetStream()
{
    // Later calls find clNone already set and only rewind; the item still owns the stream.
    Reencode(TCompressionLevel::clNone);
    payload_->SetPosition(0);
    return payload_.get();
}

void TDaneItem::AssignTo(TPersistent& destination)
{
    auto* item = dynamic_cast<TDaneItem*>(&destination);
    if (item == nullptr) {
        TCollectionItem::AssignTo(destination);
        return;
    }
    TCollection* collection = Collection();
    if (collection != nullptr) {
        collection->BeginUpdate();
    }
    try {
        item->tag_ = tag_;
        // Copying onto itself would load the payload from itself.
        if (item != this) {
            item->payload_->LoadFromStream(*payload_);
        }
    } catch (...) {
        if (collection != nullptr) {
            collection->EndUpdate();
        }
        throw;
    }
    if (collection != nullptr) {
        collection->EndUpdate();
    }
}

} // namespace zimbalo
