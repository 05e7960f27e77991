// TDaneItem and TDane at run time: naming, lookup, loading and saving under each
// setting, re-encoding with its events, GetStream, copying, figures, and what each
// failure leaves behind.

#include "DaneFixture.h"

#include "base/Errors.h"
#include "base/LittleEndian.h"
#include "common/Fails.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <limits>

namespace zimbalo::test {
namespace {

using enum TCompressionLevel;

// Polish for "such a data name already exists", the message expected when a name is taken.
const char* const Duplicate = "Taka nazwa danych już istnieje";

// Gives each test a store and an event log of its own. Add makes items without a payload, for
// naming and empty-item tests; the free function AddItem makes loaded ones.
class DaneTest : public ::testing::Test {
protected:
    TDaneItem& Add(const std::string& name = {})
    {
        auto& item = *static_cast<TDaneItem*>(store.StoredItems()->Add());
        // An empty argument leaves the default name in place, so a test that wants a truly empty
        // name has to call SetName itself.
        if (!name.empty()) {
            item.SetName(name);
        }
        return item;
    }

    // The five skin items' names, each with a small file of its own.
    void AddSkinItems()
    {
        // A new seed per item makes the contents differ, so a mix-up of items would show. The
        // order of the names fixes the indexes the lookup tests use: "menu" is 0, "zam1" is 4.
        std::uint32_t seed = 1;
        for (const char* name : {"menu", "min0", "min1", "zam0", "zam1"}) {
            AddItem(store, name, SampleFile(3000, seed++));
        }
    }

    std::vector<std::string> log; // outlives the store, whose items log OnDestroy
    TDane store{nullptr};
};

// ---- naming ----------------------------------------------------------------

TEST_F(DaneTest, NewItemsTakeTheSmallestFreeDefaultName)
{
    const struct {
        std::vector<std::string> present;
        const char* expected;
    } cases[] = {
        {{}, "DaneItem1"},
        {{"DaneItem1", "daneitem3"}, "DaneItem2"},
        {{"DANEITEM1", "DaneItem2"}, "DaneItem3"},
        {{"DaneItem01", "DaneItem 1"}, "DaneItem1"}, // no leading zeros or blanks
        {{"menu", "DaneItem2"}, "DaneItem1"},
    };
    for (const auto& c : cases) {
        // A store per case, so that the names of one case cannot block those of the next.
        TDane fresh(nullptr);
        for (const std::string& name : c.present) {
            // Add has already given a default name, which the renaming frees again. For
            // "daneitem3" the item is DaneItem2 at first; once it is renamed, 2 is the smallest
            // free number and the next Add takes it.
            static_cast<TDaneItem*>(fresh.StoredItems()->Add())->SetName(name);
        }
        EXPECT_EQ(fresh.StoredItems()->Add()->GetDisplayName(), c.expected);
    }
}

TEST_F(DaneTest, RenamingToACaseVariantOfItsOwnNameChangesNothing)
{
    TDaneItem& menu = Add("menu");
    // The item must not count as a duplicate of itself, and the old spelling stays: a variant in
    // case is treated as the same name, not as a new one.
    menu.SetName("MENU");
    EXPECT_EQ(menu.Name(), "menu");
    // The comparison has to fold letters beyond ASCII as well, here ż and Ż.
    TDaneItem& zaba = Add("żaba");
    zaba.SetName("ŻABA");
    EXPECT_EQ(zaba.Name(), "żaba");
}

TEST_F(DaneTest, ADuplicateNameFailsAndTheOldNameStays)
{
    Add("menu");
    Add("żaba");
    TDaneItem& other = Add("min0");
    for (const char* taken : {"MENU", "Menu", "ŻABA", "Żaba"}) {
        EXPECT_TRUE(FailsAs(
            "Exception", [&] { other.SetName(taken); }, Duplicate))
            << taken;
        // Checked after each failure: the name is tested before it is stored, so a refused one
        // leaves no trace.
        EXPECT_EQ(other.Name(), "min0");
    }
    other.SetName("zaba"); // without the accent it is another name
    EXPECT_EQ(other.Name(), "zaba");
}

TEST_F(DaneTest, AnEmptyNameReadsAsEmpty)
{
    TDaneItem& item = Add();
    // An empty name is accepted, and the display name does not fall back to a class name or a
    // default one.
    item.SetName("");
    EXPECT_EQ(item.Name(), "");
    EXPECT_EQ(item.GetDisplayName(), "");
}

// ---- lookup ----------------------------------------------------------------

TEST_F(DaneTest, ItemByNameIgnoresCase)
{
    AddSkinItems();
    EXPECT_EQ(store.ItemByName("Min0"), store.ItemByIndex(1));
    EXPECT_EQ(store.ItemByName("ZAM1"), store.ItemByIndex(4));
    EXPECT_EQ(store.ItemByName("xyz"), nullptr);
    // An empty name finds nothing here, where each item has a name.
    EXPECT_EQ(store.ItemByName(""), nullptr);
}

TEST_F(DaneTest, ItemByIndexGivesNoneAtOrPastTheEndAndFailsBelowZero)
{
    AddSkinItems();
    EXPECT_EQ(store.ItemByIndex(0)->Name(), "menu");
    EXPECT_EQ(store.ItemByIndex(4)->Name(), "zam1");
    // The first index past the end: five items have the indexes 0 to 4. Too large an index gives a
    // null pointer, while a negative one raises EListError.
    EXPECT_EQ(store.ItemByIndex(5), nullptr);
    EXPECT_EQ(store.ItemByIndex(9), nullptr);
    // The smallest 32-bit value is included because it has no positive counterpart; the message
    // must still show it unchanged.
    for (const int index : {-1, -7, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_TRUE(
            FailsWith<EListError>([&] { store.ItemByIndex(index); },
                                  "List index out of bounds (" + std::to_string(index) + ")"))
            << index;
    }
}

// ---- loading and saving ----------------------------------------------------

TEST_F(DaneTest, LoadingEncodesPerSettingAndSavingGivesTheFileBack)
{
    const Bytes file = SampleFile(9030);
    const struct {
        TCompressionLevel level;
        // The two bytes of the zlib header. The first stays 78 and the second carries the level
        // hint, so the header shows which setting the encoder really got.
        const char* header;
    } cases[] = {{clFastest, "78 01"}, {clDefault, "78 9C"}, {clMax, "78 DA"}};
    for (const auto& c : cases) {
        TDaneItem& item = Add();
        // Set before the events are bound, so that only the load below can write to the log.
        item.SetCompression(c.level);
        LogEvents(item, log);
        // Drops what the save of the previous pass left in the log, which all three items share.
        log.clear();
        TMemoryStream source(file);
        source.SetPosition(source.Size()); // rewound by the load
        item.LoadFromStream(&source);
        EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeLoad", "OnAfterLoad"}));
        const Bytes payload = BytesOf(item.Payload());
        EXPECT_EQ(Hex(std::span(payload).first(2)), c.header);
        const Bytes content = Inflate(payload);
        // The encoded content is a four-byte little-endian length followed by the file. For 9030 =
        // 0x2346 that length is 46 23 00 00.
        ASSERT_EQ(content.size(), 4 + file.size());
        EXPECT_EQ(Hex(std::span(content).first(6)), "46 23 00 00 42 4D"); // 9030, "BM"
        EXPECT_EQ(Bytes(content.begin() + 4, content.end()), file);
        // FileSize counts the file alone, without the four bytes of the length field.
        EXPECT_EQ(item.FileSize(), 9030);
        // Size counts the stored bytes, here the compressed ones.
        EXPECT_EQ(item.Size(), static_cast<std::int32_t>(payload.size()));

        log.clear();
        TMemoryStream target;
        item.SaveToStream(&target);
        EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeSave", "OnAfterSave"}));
        EXPECT_EQ(BytesOf(target), file);
        EXPECT_EQ(BytesOf(item.Payload()), payload); // saving decodes a copy only
    }
}

TEST_F(DaneTest, RawLoadingKeepsTheBytesAndTheFileSize)
{
    TDaneItem& item = Add();
    item.SetCompression(clNone);
    const Bytes file = SampleFile(100);
    TMemoryStream source(file);
    item.LoadFromStream(&source);
    EXPECT_EQ(BytesOf(item.Payload()), file);
    EXPECT_EQ(item.Size(), 100);
    // Raw loading writes no length field and leaves FileSize untouched, so it is still the 0 of a
    // new item. With that 0 there is nothing to divide by, and Ratio gives the plain "100%".
    EXPECT_EQ(item.FileSize(), 0);
    EXPECT_EQ(item.Ratio(), "100%");
}

TEST_F(DaneTest, NoSourceOrAnEmptyOneEmptiesThePayloadWithoutEvents)
{
    TDaneItem& item = AddItem(store, "a", SampleFile(500));
    LogEvents(item, log);
    TMemoryStream empty;
    for (TStream* source : {static_cast<TStream*>(nullptr), static_cast<TStream*>(&empty)}) {
        // Fills the item again on each pass, so that both the null source and the empty one have a
        // payload to clear.
        TMemoryStream refill(SampleFile(500));
        item.LoadFromStream(&refill);
        log.clear();
        item.LoadFromStream(source);
        EXPECT_EQ(item.Size(), 0);
        // Only the payload goes; the figure from the last real load remains.
        EXPECT_EQ(item.FileSize(), 500);
        EXPECT_TRUE(log.empty());
    }
    // Without a target not even OnBeforeSave fires. An empty payload alone would not silence it,
    // as the test of re-encoding an empty item shows.
    item.SaveToStream(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(DaneTest, SavingWritesAtTheTargetsPosition)
{
    const Bytes file = SampleFile(2000);
    for (const TCompressionLevel level : {clNone, clDefault}) {
        TDaneItem& item = AddItem(store, "", file, level);
        TMemoryStream target(BytesOf("0123456789"));
        // The save neither rewinds nor truncates the target: the ten digits stay in front, and the
        // position ends at 10 + 2000 = 2010, for a raw payload as for an encoded one.
        target.SetPosition(10);
        item.SaveToStream(&target);
        Bytes expected = BytesOf("0123456789");
        expected.insert(expected.end(), file.begin(), file.end());
        EXPECT_EQ(BytesOf(target), expected);
        EXPECT_EQ(target.Position(), 2010);
    }
}

// ---- re-encoding and GetStream ---------------------------------------------

TEST_F(DaneTest, ChangingTheSettingReencodesWithSaveThenLoadEvents)
{
    const Bytes file = SampleFile(100);
    TDaneItem& item = AddItem(store, "a", file, clNone);
    // The handlers keep references to these locals, though the items live longer than the test
    // body. That works because destroying an item fires OnDestroy, whose handler touches only the
    // log.
    const TStream* stream = nullptr;
    const TStream* saveStream = nullptr;
    LogEvents(item, log, &stream);
    // Replaces the handler LogEvents has just bound, so that from here on `stream` is set by
    // OnBeforeLoad alone and can be compared with the stream of the save half.
    item.OnBeforeSave = TDaneEvent("s", [&](TObject* sender, TStream* s) {
        EXPECT_EQ(sender, &item);
        log.emplace_back("OnBeforeSave");
        saveStream = s;
    });
    // Changing the setting saves the decoded file to a temporary stream and loads it back under
    // the new setting, hence the two pairs of events.
    item.SetCompression(clDefault);
    EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeSave", "OnAfterSave", "OnBeforeLoad",
                                             "OnAfterLoad"}));
    EXPECT_EQ(stream, saveStream); // one temporary stream for both halves
    EXPECT_EQ(item.FileSize(), 100);
    const Bytes encoded = BytesOf(item.Payload());
    EXPECT_EQ(Hex(std::span(encoded).first(2)), "78 9C");

    log.clear();
    item.SetCompression(clDefault); // the same value: nothing happens
    EXPECT_TRUE(log.empty());

    // Covers the step from one level to another, from compressed to raw and from raw to
    // compressed. No value follows itself, since the same value would do nothing.
    const TCompressionLevel path[] = {clMax, clFastest, clNone, clMax, clNone};
    for (const TCompressionLevel level : path) {
        item.SetCompression(level);
        EXPECT_EQ(item.Compression(), level);
        TMemoryStream target;
        item.SaveToStream(&target);
        EXPECT_EQ(BytesOf(target), file);
        EXPECT_EQ(item.FileSize(), 100); // set when compressing, kept when going raw
    }
}

TEST_F(DaneTest, ReencodingAnEmptyItemFiresOnlyTheSaveEvents)
{
    TDaneItem& item = Add("empty");
    LogEvents(item, log);
    item.SetCompression(clMax);
    // The save half runs even with nothing to save. The temporary stream stays empty, and loading
    // from an empty stream fires no events.
    EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeSave", "OnAfterSave"}));
    EXPECT_EQ(item.Size(), 0);
}

TEST_F(DaneTest, GetStreamInflatesInPlaceOnce)
{
    const Bytes file = SampleFile(9030);
    TDaneItem& item = AddItem(store, "min0", file, clDefault);
    const std::int32_t encodedSize = item.Size();
    // Makes sure that the sample really shrank; otherwise the sizes below would prove little.
    EXPECT_LT(encodedSize, 9030);
    LogEvents(item, log);
    TMemoryStream* stream = item.GetStream();
    // The same four events as for a change of setting: GetStream turns the item to clNone for
    // good.
    EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeSave", "OnAfterSave", "OnBeforeLoad",
                                             "OnAfterLoad"}));
    // The caller gets the item's own payload, not a copy, so the item keeps ownership and changes
    // to the stream are changes to the item.
    EXPECT_EQ(stream, &item.Payload());
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(BytesOf(*stream), file);
    EXPECT_EQ(item.Compression(), clNone);
    EXPECT_EQ(item.FileSize(), 9030);
    EXPECT_EQ(item.Size(), 9030);
    // Computed this time, 9030 of 9030, and so written with decimals, unlike the "100%" of an item
    // whose FileSize is 0.
    EXPECT_EQ(item.Ratio(), "100.00%");

    log.clear();
    // Moved away on purpose: the second call has nothing to decode but must still rewind.
    stream->SetPosition(77);
    EXPECT_EQ(item.GetStream(), stream);
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_TRUE(log.empty());
}

// Unpack into room of the caller's, as a picture that keeps its file asks for it.
TEST_F(DaneTest, UnpackWritesTheFileIntoTheRoomGivenAndLeavesTheItemAsItIs)
{
    // The 300000 zeros shrink to a tiny payload, so the room asked for has to follow the length
    // field and not the payload's size. The empty file leaves no payload at all, and room of size
    // 0 is still asked for once.
    const struct {
        const char* what;
        Bytes file;
        TCompressionLevel compression;
    } cases[] = {
        {"raw", SampleFile(9030), clNone},
        {"fastest", SampleFile(9030), clFastest},
        {"maximum", SampleFile(20000, 7), clMax},
        {"far smaller than its file", Bytes(300000, 0), clMax},
        {"an empty file", {}, clDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDaneItem& item = AddItem(store, "", c.file, c.compression);
        const Bytes payload = BytesOf(item.Payload());
        // Bound after loading, so the log stays empty unless Unpack itself fires something.
        LogEvents(item, log);
        // With no spare bytes before the room, and with room for the length
        // field there, which lets the whole content be inflated in one go.
        for (const std::size_t spare : {std::size_t{0}, PayloadHeadBytes}) {
            SCOPED_TRACE(spare);
            Bytes room;
            int asked = 0;
            item.Unpack(
                [&](std::size_t size) {
                    ++asked;
                    // The filler 0xEE makes bytes that Unpack failed to write stand out in the
                    // comparison.
                    room.assign(spare + size, 0xEE);
                    return std::span(room).subspan(spare);
                },
                spare);
            EXPECT_EQ(asked, 1);
            // Compares only the room proper. The spare bytes before it may have been used for the
            // length field, so nothing is promised about them.
            EXPECT_EQ(Bytes(room.begin() + static_cast<std::ptrdiff_t>(spare), room.end()), c.file);
            EXPECT_EQ(BytesOf(item.Payload()), payload);
            EXPECT_EQ(item.Compression(), c.compression);
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST_F(DaneTest, GetStreamOnAnEmptyItem)
{
    TDaneItem& item = Add("empty");
    LogEvents(item, log);
    EXPECT_EQ(item.GetStream()->Size(), 0);
    // The setting changes although there was nothing to decode.
    EXPECT_EQ(item.Compression(), clNone);
    EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeSave", "OnAfterSave"}));
}

// ---- copying ---------------------------------------------------------------

TEST_F(DaneTest, AssignToCopiesTagAndPayloadBytesOnly)
{
    TDaneItem& a = AddItem(store, "a", SampleFile(800), clMax);
    a.SetTag(7);
    TDaneItem& b = AddItem(store, "b", SampleFile(300, 9), clNone);
    const Bytes payload = BytesOf(a.Payload());
    // The setting and FileSize of the target stay as they were: b now holds compressed bytes under
    // clNone. Damaged() below relies on this to put arbitrary bytes under a compressed setting.
    b.Assign(&a);
    EXPECT_EQ(b.Tag(), 7);
    EXPECT_EQ(BytesOf(b.Payload()), payload); // as stored, not decoded
    EXPECT_EQ(b.Name(), "b");
    EXPECT_EQ(b.Compression(), clNone);
    EXPECT_EQ(b.FileSize(), 0);
    EXPECT_EQ(a.Tag(), 7);
    EXPECT_EQ(BytesOf(a.Payload()), payload);
    EXPECT_EQ(a.Name(), "a");

    // The source and the target are the same payload here, so clearing the target before copying
    // would lose the bytes.
    a.Assign(&a); // onto itself: nothing lost
    EXPECT_EQ(BytesOf(a.Payload()), payload);

    TDaneItem& empty = Add("e");
    // Copying from an empty item clears the old payload instead of leaving it.
    b.Assign(&empty);
    EXPECT_EQ(b.Size(), 0);
}

TEST_F(DaneTest, AssignToAnotherKindOfObjectFails)
{
    TDaneItem& item = Add("a");
    EXPECT_TRUE(FailsWith<EConvertError>([&] { item.AssignTo(store); },
                                         "Cannot assign a TDaneItem to a TDane"));
}

TEST_F(DaneTest, AssigningACollectionCopiesEachItemUnderADefaultName)
{
    TDane source(nullptr);
    TDaneItem& first = AddItem(source, "menu", SampleFile(600), clMax);
    first.SetTag(3);
    TDaneItem& second = AddItem(source, "min0", SampleFile(200, 4), clNone);
    second.SetTag(-2);
    // Five items are already present; the count of 2 below shows that assigning replaces them and
    // does not append.
    AddSkinItems();
    store.SetStoredItems(source.StoredItems());
    ASSERT_EQ(store.StoredItems()->Count(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const TDaneItem& copy = *store.ItemByIndex(i);
        const TDaneItem& original = *source.ItemByIndex(i);
        // Names are not copied, so the items are numbered in order from 1.
        EXPECT_EQ(copy.Name(), "DaneItem" + std::to_string(i + 1));
        EXPECT_EQ(copy.Tag(), original.Tag());
        EXPECT_EQ(BytesOf(copy.Payload()), BytesOf(original.Payload()));
        // Neither is the setting: the second original is clNone, its copy has the default of a new
        // item and still holds the raw bytes.
        EXPECT_EQ(copy.Compression(), clDefault);
        EXPECT_EQ(copy.FileName(), "");
        EXPECT_EQ(copy.FileSize(), 0);
    }
}

// ---- figures ---------------------------------------------------------------

TEST_F(DaneTest, FileFieldsAreTakenOnlyWhileLoading)
{
    TDaneItem& item = Add("a");
    item.SetFileName("okno2.bmp");
    // Both setters ignore values given at run time, so FileSize can only come from a real load.
    item.SetFileSize(964974);
    EXPECT_EQ(item.FileName(), "");
    EXPECT_EQ(item.FileSize(), 0);
}

TEST_F(DaneTest, StoreTotals)
{
    EXPECT_EQ(store.Size(), 0);
    EXPECT_EQ(store.OriginalSize(), 0);
    EXPECT_EQ(store.Ratio(), "100%");
    TDaneItem& a = AddItem(store, "a", SampleFile(5000), clMax);
    TDaneItem& b = AddItem(store, "b", SampleFile(100), clNone);
    // The raw item adds its 100 bytes to Size but nothing to OriginalSize, since its FileSize is
    // 0.
    EXPECT_EQ(store.Size(), a.Size() + 100);
    EXPECT_EQ(store.OriginalSize(), 5000);
    a.GetStream();
    EXPECT_EQ(store.Size(), 5100);
    // Decoding a makes the total 5000 + 100 = 5100 against an original size of 5000, hence 102
    // percent.
    EXPECT_EQ(store.Ratio(), "102.00%");
    EXPECT_EQ(b.Ratio(), "100%");
}

// ---- construction and destruction ------------------------------------------

TEST_F(DaneTest, OnDestroyFiresAfterTheItemLeftItsCollection)
{
    AddSkinItems();
    for (std::int32_t i = 0; i < 5; ++i) {
        TDaneItem* item = store.ItemByIndex(i);
        // Each item gets a handler, but only the deleted one has fired when the log is checked.
        // The others fire when the fixture destroys the store.
        item->OnDestroy = TNotifyEvent("d", [this, item](TObject* sender) {
            EXPECT_EQ(sender, item);
            log.push_back(std::to_string(store.StoredItems()->Count()));
        });
    }
    delete store.ItemByIndex(2);
    // The handler already saw four items, so the collection had let go of the item before
    // OnDestroy ran.
    EXPECT_EQ(log, std::vector<std::string>{"4"});
    EXPECT_EQ(store.ItemByName("min1"), nullptr);
}

TEST_F(DaneTest, DestroyingTheStoreFreesItemsLastFirst)
{
    std::vector<std::string> freed;
    {
        // The inner scope ends the store while `freed` is still alive to take the names.
        TDane doomed(nullptr);
        for (const char* name : {"menu", "min0", "zam1"}) {
            TDaneItem& item = AddItem(doomed, name, SampleFile(100));
            item.OnDestroy =
                TNotifyEvent("d", [&freed, name](TObject*) { freed.emplace_back(name); });
        }
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"zam1", "min0", "menu"}));
}

TEST_F(DaneTest, TheCollectionKnowsItsStoreAndOffersOneEditorColumn)
{
    AddSkinItems();
    TDaneItems& items = *store.StoredItems();
    EXPECT_EQ(items.GetOwner(), &store);
    EXPECT_EQ(store.ItemByIndex(0)->GetOwner(), &items);
    EXPECT_EQ(items.GetAttrCount(), 1);
    EXPECT_EQ(items.GetAttr(0), "Name");
    EXPECT_EQ(items.GetAttr(1), "");
    // The column comes first and the item's index second: column 0 of item 1. Any other column
    // reads as empty.
    EXPECT_EQ(items.GetItemAttr(0, 1), "min0");
    EXPECT_EQ(items.GetItemAttr(1, 1), "");
}

// ---- failures --------------------------------------------------------------

// An item whose payload claims to be encoded but holds `bytes` (copied in raw),
// with FileSize 20000 from an earlier load.
TDaneItem& Damaged(TDane& store, const Bytes& bytes, TCompressionLevel level = clDefault)
{
    // Loaded under clNone so that the bytes are stored just as given, with no encoding and no
    // length field.
    TDaneItem& carrier = AddItem(store, "", bytes, clNone);
    TDaneItem& item = AddItem(store, "", SampleFile(20000), level);
    // Swaps only the payload; the setting and the FileSize of 20000 stay, which makes the item
    // decode bytes that were never encoded for it.
    item.Assign(&carrier);
    return item;
}

// Compresses the content exactly as given, without adding a length field, so callers spell out the
// first four bytes and can make them lie.
Bytes ZlibOf(const Bytes& content)
{
    TMemoryStream target;
    TCompressionStream compressor(clDefault, target);
    compressor.WriteBuffer(content.data(), static_cast<std::int64_t>(content.size()));
    // Closing writes the final block and the check value, so it has to come before the target is
    // read.
    compressor.Close();
    return BytesOf(target);
}

// A sound payload of `file` with the first one-bit flip, from the middle of its
// deflate data on, after which inflating still fills 4 + F bytes without an error
// and the stream goes on: the length field and the file's length look right, and
// only the stream's end and check value show the damage.
Bytes FlipThatKeepsTheLength(const Bytes& payload, std::size_t fileSize)
{
    // Bits are numbered across the whole payload. The search starts at the middle byte, well
    // behind the encoded length field, and stops short of the last four bytes, which hold the
    // check value.
    for (std::size_t bit = payload.size() / 2 * 8; bit < (payload.size() - 4) * 8; ++bit) {
        Bytes flipped = payload;
        // % binds tighter than <<, so this is 1 shifted by the bit's place within its byte.
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << bit % 8);
        z_stream z{};
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function
        // cannot do.
        EXPECT_EQ(inflateInit(&z), Z_OK);
        Bytes out(4 + fileSize);
        z.next_in = flipped.data();
        z.avail_in = static_cast<uInt>(flipped.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&z, Z_NO_FLUSH);
        inflateEnd(&z);
        // Z_OK with a full buffer means that zlib met no error and has not reached the end of the
        // stream. A flip that ended it would give Z_STREAM_END and is passed over.
        if (result == Z_OK && z.avail_out == 0 && LoadLE32(out.data()) == fileSize) {
            return flipped;
        }
    }
    // Marks the test as failed but lets it run on with the unchanged payload.
    ADD_FAILURE() << "no such flip";
    return payload;
}

// Each damaged payload fails the same way through every path that decodes it,
// and leaves the item exactly as it was.
TEST_F(DaneTest, ADamagedPayloadFailsAndStaysAsItWas)
{
    const Bytes file = SampleFile(20000);
    const Bytes sound = BytesOf(AddItem(store, "", file, clMax).Payload());
    Bytes flipped = sound;
    flipped[flipped.size() / 2] ^= 0x40;
    const Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(sound.size() / 2));
    // The last four bytes of a zlib stream are its Adler-32 check value; without them the file's
    // data is complete but unconfirmed.
    const Bytes noCheckValue(sound.begin(), sound.end() - 4);
    Bytes wrongCheckValue = sound;
    wrongCheckValue.back() ^= 1;
    // All the file's bytes, then a sync flush: no final block, no check value.
    Bytes noFinalBlock(compressBound(4 + file.size()) + 16);
    {
        Bytes content{0x20, 0x4E, 0, 0}; // 20000
        content.insert(content.end(), file.begin(), file.end());
        z_stream z{};
        ASSERT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
        z.next_in = content.data();
        z.avail_in = static_cast<uInt>(content.size());
        z.next_out = noFinalBlock.data();
        z.avail_out = static_cast<uInt>(noFinalBlock.size());
        // A sync flush puts out all the input so far but leaves the stream open, so a decoder gets
        // the whole file and never sees an end.
        ASSERT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
        // Cuts the buffer to the bytes deflate really wrote, so that the missing end is the only
        // damage.
        noFinalBlock.resize(z.total_out);
        deflateEnd(&z);
    }
    // A sound stream for the three-byte file "abc"; the two bytes appended next lie behind its
    // check value.
    Bytes afterTheStream = ZlibOf({3, 0, 0, 0, 'a', 'b', 'c'});
    afterTheStream.insert(afterTheStream.end(), {0xDE, 0xAD});
    const struct {
        const char* what;
        Bytes payload;
        const char* message;
    } cases[] = {
        {"a flipped byte", flipped, "error"},
        {"a flipped bit, length kept", FlipThatKeepsTheLength(sound, file.size()), "error"},
        {"cut in the middle", cut, "error"},
        {"cut before the check value", noCheckValue, "error"},
        {"no final block", noFinalBlock, "error"},
        {"a wrong check value", wrongCheckValue, "error"},
        {"content past the file", ZlibOf({3, 0, 0, 0, 'a', 'b', 'c', 'x', 'y'}), "error"},
        {"content past an empty file", ZlibOf({0, 0, 0, 0, 'x'}), "error"},
        {"bytes after the zlib stream", afterTheStream, "error"},
        {"says 100, holds 3", ZlibOf({100, 0, 0, 0, 'a', 'b', 'c'}), "Stream read error"},
        {"not even a length", ZlibOf({1, 0}), "Stream read error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new item per case, but one for all five attempts: each attempt also shows that the
        // failure before it changed nothing.
        TDaneItem& item = Damaged(store, c.payload);
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto step = [&] {
                TMemoryStream target;
                Bytes room;
                switch (attempt) {
                case 0:
                    item.GetStream();
                    break;
                case 1:
                    // Has to differ from the item's clDefault, or the setter would return without
                    // decoding anything.
                    item.SetCompression(clFastest);
                    break;
                case 2:
                    item.Unpack([&room](std::size_t size) {
                        room.resize(size);
                        return std::span(room);
                    });
                    break;
                case 3: // spare bytes before the room: inflated in one go
                    item.Unpack(
                        [&room](std::size_t size) {
                            room.resize(PayloadHeadBytes + size);
                            return std::span(room).subspan(PayloadHeadBytes);
                        },
                        PayloadHeadBytes);
                    break;
                default:
                    item.SaveToStream(&target);
                    break;
                }
            };
            // The message also picks the class: "error" goes with a stream that is broken or
            // longer than its length field says, "Stream read error" with content shorter than
            // that.
            const char* const expectedClass =
                std::string(c.message) == "error" ? "EDecompressionError" : "EReadError";
            EXPECT_TRUE(FailsAs(expectedClass, step, c.message)) << "attempt " << attempt;
            EXPECT_EQ(BytesOf(item.Payload()), c.payload);
            EXPECT_EQ(item.Compression(), clDefault);
            EXPECT_EQ(item.FileSize(), 20000);
        }
    }
}

TEST_F(DaneTest, UnpackMakesNoRoomOnADamagedLengthAlone)
{
    // Says 2 GiB, holds 3 bytes.
    TDaneItem& item = Damaged(store, ZlibOf({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}));
    bool asked = false;
    const auto step = [&] {
        // The length field says 2147483647 bytes. The shortage must come to light before room is
        // asked for, or a few damaged bytes could demand a huge allocation.
        item.Unpack([&asked](std::size_t) {
            asked = true;
            return std::span<std::uint8_t>();
        });
    };
    EXPECT_TRUE(FailsAs("EReadError", step, "Stream read error"));
    EXPECT_FALSE(asked);
}

TEST_F(DaneTest, AnEmptyFileDecodes)
{
    // The payload is not empty here: it is a real zlib stream whose content is just a length of 0.
    TDaneItem& item = Damaged(store, ZlibOf({0, 0, 0, 0}));
    EXPECT_EQ(item.GetStream()->Size(), 0);
}

TEST_F(DaneTest, OnBeforeLoadMovingThePositionIsAReadError)
{
    TDaneItem& item = AddItem(store, "a", SampleFile(1000), clDefault);
    // The length is fixed at 5000 before the handler runs; moving to 10 leaves 4990 bytes, so the
    // read comes up short.
    item.OnBeforeLoad = TDaneEvent("skip", [](TObject*, TStream* s) { s->SetPosition(10); });
    TMemoryStream source(SampleFile(5000));
    EXPECT_TRUE(FailsWith<EReadError>([&] { item.LoadFromStream(&source); }, "Stream read error"));
    EXPECT_EQ(item.Size(), 0); // empty, not half a zlib stream
    // The figure of the earlier load stays, as the new one never completed.
    EXPECT_EQ(item.FileSize(), 1000);
}

TEST_F(DaneTest, AFailedReencodingKeepsPayloadSettingAndFileSize)
{
    TDaneItem& item = AddItem(store, "a", SampleFile(1000), clMax);
    const Bytes payload = BytesOf(item.Payload());
    // The handler now disturbs the load half of a re-encoding, where 999 of 1000 bytes are left to
    // read. Unlike a failed LoadFromStream, which empties the item, this must keep the old
    // payload.
    item.OnBeforeLoad = TDaneEvent("skip", [](TObject*, TStream* s) { s->SetPosition(1); });
    EXPECT_THROW(item.SetCompression(clDefault), EReadError);
    EXPECT_EQ(BytesOf(item.Payload()), payload);
    EXPECT_EQ(item.Compression(), clMax);
    EXPECT_EQ(item.FileSize(), 1000);
    // An exception thrown by a handler passes through to the caller, and GetStream must leave the
    // item as intact as SetCompression does.
    item.OnBeforeLoad = TDaneEvent("fail", [](TObject*, TStream*) { throw Exception("stop"); });
    EXPECT_THROW(item.GetStream(), Exception);
    EXPECT_EQ(BytesOf(item.Payload()), payload);
    EXPECT_EQ(item.Compression(), clMax);
}

TEST_F(DaneTest, LoadingAnItemFromItsOwnStreamKeepsItsBytes)
{
    const Bytes file = SampleFile(4000);
    TDaneItem& item = AddItem(store, "a", file, clMax);
    // `own` points at the item's payload itself, so the load below has to take the bytes before it
    // clears or replaces them.
    TMemoryStream* own = item.GetStream(); // now raw
    LogEvents(item, log);
    log.clear();
    item.LoadFromStream(own);
    EXPECT_EQ(BytesOf(item.Payload()), file);
    EXPECT_EQ(log, (std::vector<std::string>{"OnBeforeLoad", "OnAfterLoad"}));
    // A trip through compression and back shows that the payload is still usable and not merely
    // equal.
    item.SetCompression(clDefault);
    EXPECT_EQ(BytesOf(*item.GetStream()), file);
}

TEST_F(DaneTest, ACompressionFailureKeepsTheItem)
{
    TDaneItem& item = AddItem(store, "a", SampleFile(1000), clNone);
    EXPECT_TRUE(FailsWith<ECompressionError>(
        [&] { item.SetCompression(static_cast<TCompressionLevel>(9)); }, "error"));
    EXPECT_EQ(item.Compression(), clNone);
    EXPECT_EQ(BytesOf(item.Payload()), SampleFile(1000));
}

TEST_F(DaneTest, SavingAnItemIntoItsOwnPayloadIsRefused)
{
    TDaneItem& item = AddItem(store, "a", SampleFile(100), clNone);
    TMemoryStream* own = item.GetStream();
    // Source and target would be the same buffer, so the save is refused before a byte is written.
    EXPECT_THROW(item.SaveToStream(own), EStreamError);
    EXPECT_EQ(BytesOf(item.Payload()), SampleFile(100));
}

// A stream that says it is larger than a 32-bit length can count.
class HugeStream : public TStream {
public:
    std::int64_t Read(void* /*buffer*/, std::int64_t /*count*/) override { return 0; }
    std::int64_t Write(const void* /*buffer*/, std::int64_t /*count*/) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
    {
        // Follows the three origins without checking the range; only the size matters to the test,
        // and no data is ever delivered.
        position_ = origin == TSeekOrigin::soEnd       ? Size() + offset
                    : origin == TSeekOrigin::soCurrent ? position_ + offset
                                                       : offset;
        return position_;
    }
    // 3 * 2^30 = 3221225472, above 2147483647, the largest std::int32_t, which is the type the
    // item gives its sizes in.
    std::int64_t Size() override { return std::int64_t{3} << 30; }
    void SetSize(std::int64_t /*size*/) override {}

private:
    std::int64_t position_ = 0;
};

TEST_F(DaneTest, AFileTooLargeForTheLengthFieldIsRefused)
{
    TDaneItem& item = AddItem(store, "a", SampleFile(100), clDefault);
    HugeStream huge;
    EXPECT_THROW(item.LoadFromStream(&huge), EStreamError);
    // The refusal still empties the old payload, as other failed loads do, while FileSize keeps
    // its value.
    EXPECT_EQ(item.Size(), 0);
    EXPECT_EQ(item.FileSize(), 100);
}

} // namespace
} // namespace zimbalo::test
