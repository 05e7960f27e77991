// TDaneItem in the window definition: its published properties and the binary
// StoredItem (the payload's length, then the payload as held).

#include "store/StoreItem.h"

#include "base/Errors.h"
#include "base/LittleEndian.h"
#include "toolkit/Filer.h"

#include <array>
#include <limits>

namespace zimbalo {

// The names follow the order of the enumerators, clNone 0 to clMax 3, so the two lists must be
// kept in step.
const EnumType& CompressionLevelType()
{
    static const EnumType type("TCompressionLevel", {"clNone", "clFastest", "clDefault", "clMax"});
    return type;
}

const PropertyTable& TDaneItem::Published() const
{
    return StaticPublished();
}

const PropertyTable& TDaneItem::StaticPublished()
{
    // Built once, on the first call, on top of the parent's table; the order of this chain is the
    // order of the persisted form, so moving a call changes what is written.
    static const PropertyTable table =
        Publisher<TDaneItem>(TCollectionItem::StaticPublished())
            .Event("OnCreate", &TDaneItem::OnCreate)
            .Event("OnDestroy", &TDaneItem::OnDestroy)
            .Event("OnBeforeLoad", &TDaneItem::OnBeforeLoad)
            .Event("OnBeforeSave", &TDaneItem::OnBeforeSave)
            .Event("OnAfterLoad", &TDaneItem::OnAfterLoad)
            .Event("OnAfterSave", &TDaneItem::OnAfterSave)
            .Enumeration("Compression", CompressionLevelType(), &TDaneItem::Compression,
                         &TDaneItem::SetCompression, Stored::Default(TCompressionLevel::clDefault))
            .Integer("Tag", &TDaneItem::Tag, &TDaneItem::SetTag, Stored::Always())
            .String("Name", &TDaneItem::GetDisplayName, &TDaneItem::SetDisplayName)
            .String("FileName", &TDaneItem::FileName, &TDaneItem::SetFileName)
            .Integer("FileSize", &TDaneItem::FileSize, &TDaneItem::SetFileSize, Stored::Always())
            // Figures: written as they are now, dropped on reading.
            .Integer(
                "Size", &TDaneItem::Size, [](TDaneItem&, std::int32_t) {}, Stored::Always())
            .String(
                "Ratio", &TDaneItem::Ratio, [](TDaneItem&, const std::string&) {}, Stored::Always())
            .Build();
    return table;
}

void TDaneItem::DefineProperties(TFiler& filer)
{
    TCollectionItem::DefineProperties(filer);
    // Both lambdas hold this item, so the filer may call them only while it lives.
    filer.DefineBinaryProperty(
        "StoredItem", [this](TStream& source) { ReadData(source); },
        [this](TStream& target) { WriteData(target); }, payload_->Size() != 0);
}

// The length check comes before the first write, so a payload above 4294967291 bytes leaves the
// target untouched. A payload of 1003 bytes gets the header EB 03 00 00.
void TDaneItem::WriteData(TStream& target)
{
    const std::int64_t length = payload_->Size();
    // The binary value's own count is L + 4 in 32 bits.
    if (length > std::numeric_limits<std::uint32_t>::max() - 4) {
        throw StreamWriteError();
    }
    const std::array<std::uint8_t, 4> header = LE32Bytes(static_cast<std::uint32_t>(length));
    payload_->SetPosition(0);
    target.WriteBuffer(header.data(), header.size());
    payload_->SaveToStream(target);
}

// Compression is not consulted: the bytes make sense only under the setting they were written
// with. The old payload is dropped first, so a failed read leaves none of it. Bytes after the
// payload stay unread in the source.
void TDaneItem::ReadData(TStream& source)
{
    payload_->Clear();
    std::array<std::uint8_t, 4> header{};
    source.ReadBuffer(header.data(), header.size());
    const std::int64_t length = LoadLE32(header.data());
    // Checked before any room is taken: a length the data cannot hold is a short read.
    if (length > source.Size() - source.Position()) {
        // With 10 bytes of data and a length field of 7, only 6 remain after the header, so the
        // read fails here.
        throw StreamReadError();
    }
    if (length != 0) {
        payload_->SetCapacity(length);
        payload_->CopyFrom(source, length);
    }
}

} // namespace zimbalo
