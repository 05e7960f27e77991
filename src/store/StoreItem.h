#pragma once
// TDaneItem: one file kept in a data store (TDane), under a name by which the
// program asks for it, with the file's name and length, a free Tag and the
// encoding of its bytes.
//
// The bytes live in Payload, a memory stream the item owns from construction to
// destruction; operations replace its content, never the stream. Compression says
// what the payload holds:
//   clNone                      the file's bytes as they are (raw);
//   clFastest, clDefault, clMax one zlib stream (levels 1, default, 9) whose
//                               inflated content is the file's length as 4 bytes
//                               little-endian, then the file (encoded).
// An empty payload is valid under every setting and stands for an empty file.
//
// Operations (events fire only when bound):
//   LoadFromStream(S)  empties the payload; a null or empty S stops there. Else S is
//                      rewound, OnBeforeLoad(item, S) may change it, and the whole of
//                      S is stored encoded per Compression (FileSize := its length)
//                      or raw (FileSize kept); then OnAfterLoad. A source larger than
//                      a 32-bit signed length, or one whose position OnBeforeLoad left
//                      away from the start ("Stream read error"), fails and leaves the
//                      payload empty and FileSize as it was. S may be the item's own
//                      payload (from GetStream): its bytes are loaded, not lost.
//   SaveToStream(T)    writes the file's bytes, decoded, at T's position, between
//                      OnBeforeSave(item, T) and OnAfterSave; null T does nothing.
//   Unpack(P)          writes the file's bytes, decoded, into the room P(F) gives for
//                      its F bytes (asked once, also for an empty file), for a reader
//                      that keeps them there: a picture shown where it was inflated.
//                      No events; the payload and Compression stay as they are.
//                      Decoding fails as SaveToStream does (PayloadCodec.h).
//   Unpack(P, N)       the same, where every room P gives has N spare bytes before
//                      it that decoding may overwrite: with N >= PayloadHeadBytes
//                      the whole content is inflated in one go (PayloadCodec.h).
//   SetCompression(V)  while the store is loading only records V; otherwise, when V
//                      differs, decodes into a temporary stream and loads it back
//                      under V (events: BeforeSave, AfterSave, and for a non-empty
//                      file BeforeLoad, AfterLoad). On any failure the item keeps its
//                      payload, Compression and FileSize.
//   GetStream()        switches to clNone as above (so the first call inflates in
//                      place and later ones cost nothing), rewinds the payload and
//                      returns it. The item keeps the stream; callers only read it.
//                      It decodes even while the store is loading, so what it hands
//                      out is always the file. Peak memory: the encoded and the
//                      decoded payload, no third copy (the decoded bytes are taken
//                      over, not copied).
//   AssignTo(D)        into another TDaneItem: Tag and the payload bytes exactly as
//                      held, inside an update bracket of this item's collection;
//                      D keeps its name, file fields, setting and events. Into
//                      anything else: EConvertError "Cannot assign a %s to a %s".
//   Name               the naming rule: a name equal to the current one under
//                      SameName (store/SameName.h) changes nothing; one equal to
//                      another item's raises Exception "Taka nazwa danych już
//                      istnieje" and keeps the old name.
//   FileName, FileSize are taken only while the store is loading; Size (payload
//                      length) and Ratio are figures whose setters do nothing.
//
// A damaged encoded payload makes SaveToStream, SetCompression and GetStream fail
// with EDecompressionError "error" (zlib data broken or cut short, a zlib stream
// that does not end right after the file with a matching check value, or bytes
// after the zlib stream) or EReadError "Stream read error" (inflated content
// shorter than its length field); the item is left as it was.
//
// Construction: joins the collection, which names it (DaneItem1, ...); Compression
// clDefault, empty FileName, Tag 0; OnCreate. Destruction: the payload is freed,
// the item leaves its collection, then OnDestroy fires (an exception from it is
// dropped, since a destructor cannot pass it on).
//
// Persisted form (published, in this order): OnCreate, OnDestroy, OnBeforeLoad,
// OnBeforeSave, OnAfterLoad, OnAfterSave (when bound), Compression (when not
// clDefault), Tag, Name (when not empty), FileName (when not empty), FileSize,
// Size, Ratio; then the binary StoredItem (when the payload is not empty): the
// payload's length L as 4 bytes little-endian and the L payload bytes, read back
// without decoding. StoredItem data shorter than 4 + L is "Stream read error".

#include "store/NameIndex.h"
#include "store/PayloadCodec.h"
#include "store/ZlibStream.h"
#include "toolkit/Collection.h"
#include "toolkit/Events.h"
#include "toolkit/Published.h"
#include "toolkit/Stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zimbalo {

// An item event that also carries the stream being loaded from or saved into.
using TDaneEvent = TStreamEvent;

// The names of TCompressionLevel's values, for the persisted form.
const EnumType& CompressionLevelType();

class TDaneItem : public TCollectionItem {
public:
    ZIMBALO_CLASS_NAME(TDaneItem)

    TDaneItem(TCollection* collection, const Key& key);
    ~TDaneItem() override;

    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { SetDisplayName(name); }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName);
    std::int32_t FileSize() const { return fileSize_; }
    void SetFileSize(std::int32_t fileSize);
    TCompressionLevel Compression() const { return compression_; }
    void SetCompression(TCompressionLevel compression);
    // The payload's length as it stands: encoded, or raw after GetStream.
    std::int32_t Size() const;
    // "100%" when FileSize is 0, else Size / FileSize × 100 with two decimals and "%".
    std::string Ratio() const;

    TMemoryStream* GetStream();
    void LoadFromStream(TStream* source);
    void SaveToStream(TStream* target);
    void Unpack(const FileRoom& place, std::size_t spareBefore = 0);
    // The payload as held, for looking at without changing it.
    const TMemoryStream& Payload() const { return *payload_; }

    void AssignTo(TPersistent& destination) override;
    // Final: the collection files items by this name (store/NameIndex.h).
    std::string GetDisplayName() const final { return name_; }
    void SetDisplayName(const std::string& value) override;
    void AfterConstruction() override;

    const PropertyTable& Published() const override;
    static const PropertyTable& StaticPublished();
    void DefineProperties(TFiler& filer) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TDaneEvent OnBeforeLoad;
    TDaneEvent OnBeforeSave;
    TNotifyEvent OnAfterLoad;
    TNotifyEvent OnAfterSave;

private:
    // The name index of `collection` when it is a store's collection, else null.
    static NameIndex* NamesOf(TCollection* collection);
    bool StoreLoading() const;
    // LoadFromStream; when `source` is `disposable` (a temporary of this item's
    // own) a raw load takes its bytes over instead of copying them.
    void Load(TStream* source, TMemoryStream* disposable);
    void Reencode(TCompressionLevel compression);
    void ReadData(TStream& source);
    void WriteData(TStream& target);

    std::int32_t tag_ = 0;
    std::string name_;
    std::string fileName_;
    std::int32_t fileSize_ = 0;
    std::unique_ptr<TMemoryStream> payload_;
    TCompressionLevel compression_ = TCompressionLevel::clDefault;
    NameIndex::Filing filing_; // where the store's collection files this item by name
};

} // namespace zimbalo
