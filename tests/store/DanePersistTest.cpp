// The store in a window definition: the written layout byte for byte, the rules
// for what is written, reading under the loading state, round trips, and
// damaged definitions.

#include "DaneFixture.h"

#include "base/Errors.h"
#include "base/LittleEndian.h"
#include "common/Fails.h"
#include "textform/TextForm.h"
#include "toolkit/Reader.h"
#include "toolkit/Writer.h"

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

using enum TCompressionLevel;

// A name or short string as stored: a length byte, then the bytes.
Bytes S(std::string_view text)
{
    // The size must be cast to char before the addition, so that it becomes one raw byte in front
    // of the text: "min0" gives 04 6D 69 6E 30. One byte can count no more than 255, so callers
    // must keep their texts within that.
    const std::string stored = static_cast<char>(text.size()) + std::string(text);
    return Bytes(stored.begin(), stored.end());
}

Bytes U32(std::uint32_t value)
{
    const std::array<std::uint8_t, 4> bytes = LE32Bytes(value);
    return Bytes(bytes.begin(), bytes.end());
}

// Joins the parts in the order given. Parts may be results of S and U32 or bare byte lists such as
// {0x06}, which lets an expected layout be written down field by field.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Hex separates the bytes with spaces; they are removed here so that the digits can stand as one
// run between the braces of a binary value in the text form.
std::string HexRun(const Bytes& bytes)
{
    std::string text = Hex(bytes);
    std::erase(text, ' ');
    return text;
}

Bytes Written(TDane& store)
{
    TMemoryStream stream;
    WriteComponent(stream, store);
    return BytesOf(stream);
}

// ReadText and the round trip both end up here, so all reads in these tests run with the same
// options.
void ReadBytes(const Bytes& definition, TComponent& root)
{
    TMemoryStream stream(definition);
    ReadOptions options;
    options.keepUnboundHandlers = true;
    ReadComponent(stream, root, options);
}

// The text is turned into the binary form first, so a definition written as text exercises the
// same binary reader as stored bytes do.
void ReadText(std::string_view text, TComponent& root)
{
    ReadBytes(TextToBinary(text), root);
}

// The payload of `file` encoded at `level` by the component itself.
Bytes Encoded(const Bytes& file, TCompressionLevel level)
{
    // The item and its payload belong to this temporary store. The bytes are copied into the
    // result before the store is destroyed on return.
    TDane scratch(nullptr);
    return BytesOf(AddItem(scratch, "", file, level).Payload());
}

class DanePersistTest : public ::testing::Test {
protected:
    // Runs before each test. A TDane nested in a window is created from its class name alone, so
    // the class has to be registered before such a definition is read.
    void SetUp() override { RegisterDaneClasses(); }
    TDane store{nullptr};
};

// Reads a definition whose Ratio and Size contradict its payload, writes the store back and
// compares the result with a layout put together by hand. The stale figures must not survive the
// trip.
TEST_F(DanePersistTest, TheStoreIsWrittenByteForByte)
{
    const Bytes file = SampleFile(9030);
    // The item in the text names no Compression, so it has the default level; the payload is
    // encoded at the same level to match.
    const Bytes payload = Encoded(file, clDefault);
    const auto l = static_cast<std::uint32_t>(payload.size());
    // The expected layout holds L as a signed 16-bit integer, so L must stay below 32768. Above
    // 255 its high byte is not zero, so both bytes of the number are put to the test.
    ASSERT_GT(l, 255u);
    ASSERT_LT(l, 32768u);
    ReadText("object Grafika: TDane\n"
             "  Ratio = 'stale'\n"
             "  StoredItems = <\n"
             "    item\n"
             "      Name = 'min0'\n"
             "      FileName = 'min_0.bmp'\n"
             "      FileSize = 9030\n"
             "      Size = 1\n"
             "      StoredItem = {" +
                 HexRun(Cat({U32(l), payload})) +
                 "}\n"
                 "    end>\n"
                 "  Left = 96\n"
                 "  Top = 16\n"
                 "end\n",
             store);
    EXPECT_EQ(store.ItemByIndex(0)->Size(), static_cast<std::int32_t>(l)); // not the stored 1

    // Taken from the item and not written as a literal, because the ratio depends on how many
    // bytes zlib produces. What counts here is that the store and its only item write the same
    // text.
    const std::string ratio = store.ItemByIndex(0)->Ratio();
    // A type byte, then the value with its low byte first. An L of 1867, which is 0x074B, would
    // give 03 4B 07.
    const Bytes int16L{0x03, static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(l >> 8)};
    // After the signature come the class name and the component name, then each property as name,
    // type byte and value. 0x0E opens the collection and 0x01 its item; the two zeros behind the
    // payload close the item and the collection, and the two at the end close the property list
    // and the empty list of children. StoredItem carries two lengths: the outer one counts the
    // inner four bytes as well, hence L + 4. Compression is absent because the level is the
    // default.
    const Bytes expected = Cat({
        BytesOf("TPF0"),
        S("TDane"),
        S("Grafika"),
        S("OriginalSize"),
        {0x03, 0x46, 0x23}, // 9030 as 16 bits
        S("Ratio"),
        {0x06},
        S(ratio),
        S("Size"),
        int16L,
        S("StoredItems"),
        {0x0E},
        {0x01},
        S("Tag"),
        {0x02, 0x00},
        S("Name"),
        {0x06},
        S("min0"),
        S("FileName"),
        {0x06},
        S("min_0.bmp"),
        S("FileSize"),
        {0x03, 0x46, 0x23},
        S("Size"),
        int16L,
        S("Ratio"),
        {0x06},
        S(ratio),
        S("StoredItem"),
        {0x0A},
        U32(l + 4),
        U32(l),
        payload, // N = L + 4
        {0x00},
        {0x00},
        S("Left"),
        {0x02, 96},
        S("Top"),
        {0x02, 16},
        {0x00},
        {0x00},
    });
    // Compared as hex text, so that a failure shows readable bytes.
    EXPECT_EQ(Hex(Written(store)), Hex(expected));
}

TEST_F(DanePersistTest, WhatIsWrittenFollowsEachPropertysRule)
{
    TDaneItems& items = *store.StoredItems();
    TDaneItem& raw = *static_cast<TDaneItem*>(items.Add());
    // Renaming gives back the default name that Add had assigned, so the order of calls decides
    // the names below. The second item gets DaneItem1 because this one gave it up; the third gives
    // up DaneItem2 when its name is emptied, and the fourth takes it.
    raw.SetName("raw");
    // Set before the content is loaded. At this level the payload is the content itself, so the
    // expected text can show it as 616263 behind the length 03000000.
    raw.SetCompression(clNone);
    TMemoryStream abc(BytesOf("abc"));
    raw.LoadFromStream(&abc);
    raw.SetTag(-300);
    items.Add(); // DaneItem1, empty, clDefault
    TDaneItem& unnamed = *static_cast<TDaneItem*>(items.Add());
    // An empty name is accepted, and the Name line is then left out of the definition.
    unnamed.SetName("");
    unnamed.SetCompression(clMax);
    TDaneItem& watched = *static_cast<TDaneItem*>(items.Add());
    // Only the handler names reach the definition, so the bodies can be empty. The events are
    // assigned here in the opposite order to the one in which they are written, which shows that
    // the order of assignment does not matter.
    watched.OnAfterSave = TNotifyEvent("GrafikaSaved", [](TObject*) {});
    watched.OnBeforeLoad = TDaneEvent("GrafikaLoading", [](TObject*, TStream*) {});
    watched.SetCompression(clFastest);
    store.SetName("Grafika");

    // Tag, FileSize, Size and Ratio appear in all four items, even when they are zero. Compression
    // is left out at clDefault, Name and FileName when empty, and StoredItem when there is no
    // payload. The store's own Size is the sum over the items, here 3 + 0 + 0 + 0.
    EXPECT_EQ(BinaryToText(Written(store)), "object Grafika: TDane\n"
                                            "  OriginalSize = 0\n"
                                            "  Ratio = '100%'\n"
                                            "  Size = 3\n"
                                            "  StoredItems = <\n"
                                            "    item\n"
                                            "      Compression = clNone\n"
                                            "      Tag = -300\n"
                                            "      Name = 'raw'\n"
                                            "      FileSize = 0\n"
                                            "      Size = 3\n"
                                            "      Ratio = '100%'\n"
                                            "      StoredItem = {\n"
                                            "        03000000616263}\n"
                                            "    end\n"
                                            "    item\n"
                                            "      Tag = 0\n"
                                            "      Name = 'DaneItem1'\n"
                                            "      FileSize = 0\n"
                                            "      Size = 0\n"
                                            "      Ratio = '100%'\n"
                                            "    end\n"
                                            "    item\n"
                                            "      Compression = clMax\n"
                                            "      Tag = 0\n"
                                            "      FileSize = 0\n"
                                            "      Size = 0\n"
                                            "      Ratio = '100%'\n"
                                            "    end\n"
                                            "    item\n"
                                            "      OnBeforeLoad = GrafikaLoading\n"
                                            "      OnAfterSave = GrafikaSaved\n"
                                            "      Compression = clFastest\n"
                                            "      Tag = 0\n"
                                            "      Name = 'DaneItem2'\n"
                                            "      FileSize = 0\n"
                                            "      Size = 0\n"
                                            "      Ratio = '100%'\n"
                                            "    end>\n"
                                            "end\n");
}

TEST_F(DanePersistTest, ReadingRestoresSettingsAndPayloadsAsPersisted)
{
    const Bytes file = SampleFile(3000);
    const Bytes encoded = Encoded(file, clMax);
    // Stored below with its correct length, so the reader can take the block whole; only decoding
    // can find out that it is no zlib stream.
    const Bytes garbage = BytesOf("not zlib at all");
    const std::string text =
        "object Grafika: TDane\n"
        "  OriginalSize = 1\n"
        "  Size = 2\n"
        "  StoredItems = <\n"
        "    item\n"
        "      Compression = clMax\n"
        "      Tag = 5\n"
        "      Name = 'menu'\n"
        "      FileName = 'okno2.bmp'\n"
        "      FileSize = 3000\n"
        "      Ratio = 'x'\n"
        "      StoredItem = {" +
        HexRun(Cat({U32(static_cast<std::uint32_t>(encoded.size())), encoded})) +
        "}\n"
        "    end\n"
        "    item\n"
        "      Compression = clNone\n"
        "      StoredItem = {03000000616263}\n"
        "    end\n"
        "    item\n"
        "      Compression = clFastest\n"
        "      Name = 'broken'\n"
        "      StoredItem = {" +
        HexRun(Cat({U32(static_cast<std::uint32_t>(garbage.size())), garbage})) +
        "}\n"
        "    end\n"
        "    item\n"
        "      StoredItem = {00000000}\n"
        "    end>\n"
        "end\n";
    ReadText(text, store);
    EXPECT_FALSE(store.InState(csLoading));
    // An assertion that stops the test, since the lines below dereference items 0 to 3.
    ASSERT_EQ(store.StoredItems()->Count(), 4);

    TDaneItem& menu = *store.ItemByIndex(0);
    EXPECT_EQ(menu.Compression(), clMax);
    EXPECT_EQ(menu.Tag(), 5);
    EXPECT_EQ(menu.FileName(), "okno2.bmp");
    EXPECT_EQ(menu.FileSize(), 3000);
    EXPECT_EQ(BytesOf(menu.Payload()), encoded); // still encoded

    TDaneItem& raw = *store.ItemByIndex(1);
    EXPECT_EQ(raw.Name(), "DaneItem1"); // unnamed: the default name from the emptied list
    EXPECT_EQ(raw.Compression(), clNone);
    EXPECT_EQ(BytesOf(raw.Payload()), BytesOf("abc"));

    TDaneItem& broken = *store.ItemByIndex(2);
    EXPECT_EQ(BytesOf(broken.Payload()), garbage); // nothing noticed on reading
    EXPECT_THROW(broken.GetStream(), EDecompressionError);

    // A block holding just the length 0 is valid and gives an empty payload.
    EXPECT_EQ(store.ItemByIndex(3)->Size(), 0);
    EXPECT_EQ(store.ItemByIndex(3)->Compression(), clDefault);

    // Loading has ended: the setters work normally again.
    menu.SetFileName("other.bmp");
    // Outside loading, neither setter changes what the item holds, as the next two checks show:
    // still okno2.bmp and 3000.
    menu.SetFileSize(1);
    EXPECT_EQ(menu.FileName(), "okno2.bmp");
    EXPECT_EQ(menu.FileSize(), 3000);
    // Finds "menu" under another case and decodes it, which shows that the payload kept as read
    // still yields the original file.
    EXPECT_EQ(BytesOf(*store.ItemByName("MENU")->GetStream()), file);
}

TEST_F(DanePersistTest, ReadingThenWritingReproducesTheDefinition)
{
    TDane original(nullptr);
    original.SetName("Grafika");
    original.SetDesignPosition(96, 16);
    // The named items cover all four levels; the last one has neither name nor content, so the
    // properties left out of the definition go through the round trip too.
    AddItem(original, "menu", SampleFile(40000, 1), clMax).SetTag(1);
    AddItem(original, "min0", SampleFile(9030, 2), clDefault);
    AddItem(original, "min1", SampleFile(9030, 3), clFastest);
    AddItem(original, "raw", SampleFile(300, 4), clNone);
    AddItem(original, "", {}, clMax);
    const Bytes first = Written(original);
    ReadBytes(first, store);
    // Equal bytes mean that whatever the first definition held was read back and written in the
    // same form and order.
    EXPECT_EQ(Written(store), first);
    for (std::int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(BytesOf(store.ItemByIndex(i)->Payload()),
                  BytesOf(original.ItemByIndex(i)->Payload()));
    }
}

TEST_F(DanePersistTest, AStoreInsideAWindowIsMadeThroughTheClassRegistry)
{
    // The root is a plain TComponent although the text calls it TBrenvik: the root object is
    // supplied by the caller, and only the nested TDane has to be created by the reader.
    TComponent window(nullptr);
    ReadText("object Brenvik: TBrenvik\n"
             "  object Grafika: TDane\n"
             "    StoredItems = <\n"
             "      item\n"
             "        Name = 'zam0'\n"
             "      end>\n"
             "  end\n"
             "end\n",
             window);
    // The cast gives null both when no such component exists and when it is of another class, so
    // one check covers both.
    auto* grafika = dynamic_cast<TDane*>(window.FindComponent("Grafika"));
    ASSERT_NE(grafika, nullptr);
    EXPECT_FALSE(grafika->InState(csLoading));
    EXPECT_NE(grafika->ItemByName("ZAM0"), nullptr);
}

TEST_F(DanePersistTest, DamagedDefinitionsFailWithTheReadersMessages)
{
    // Each items text is placed between the angle brackets of StoredItems. The cases cover blocks
    // shorter than their length field promises, values of the wrong kind, an unknown level, and
    // names that differ only in case, with ASCII and with Polish letters.
    const struct {
        const char* items;
        const char* message;
    } cases[] = {
        {"item StoredItem = {0A000000616263} end", "Stream read error"}, // L = 10, 3 bytes
        {"item StoredItem = {0100} end", "Stream read error"},           // no whole length
        {"item StoredItem = {} end", "Stream read error"},
        {"item StoredItem = {FFFFFFFF00} end", "Stream read error"}, // 4 GiB promised
        {"item StoredItem = 'abc' end", "Invalid property value"},
        {"item StoredItem = 12 end", "Invalid property value"},
        {"item Compression = clSmall end", "Invalid property value"},
        {"item Name = 'menu' end item Name = 'MENU' end", "Taka nazwa danych już istnieje"},
        {"item Name = 'żaba' end item Name = 'ŻABA' end", "Taka nazwa danych już istnieje"},
        {"item Name = 'x' Size = 'big' end", "Invalid property value"},
    };
    for (const auto& c : cases) {
        // A new store for each case, so that items left by a failed read cannot affect the next
        // one.
        TDane fresh(nullptr);
        const std::string text =
            std::string("object Grafika: TDane\n  StoredItems = <") + c.items + ">\nend\n";
        EXPECT_TRUE(FailsWith<Exception>([&] { ReadText(text, fresh); }, c.message)) << c.items;
        // The loading state must also end when reading is cut off by an exception.
        EXPECT_FALSE(fresh.InState(csLoading));
    }
}

} // namespace
} // namespace zimbalo::test
