// The skin pictures as the program carries them: the store Grafika inside the
// main window's built definition. Its five items come in order with their names,
// file names and settings, stay compressed until GetStream, and then hand out
// exactly the committed files; every picture check runs on them too.
#include <gtest/gtest.h>

#include <string>

#include "SkinPictures.h"
#include "SkinSource.h"
#include "mainwindow/MainWindowDefinition.h"
#include "store/Store.h"
#include "textform/TextForm.h"
#include "toolkit/Reader.h"
#include "toolkit/Stream.h"

namespace zimbalo::test {
namespace {

// The store's entry of the built definition, read on its own into a TDane: the
// rest of the window needs Qt, the store does not.
class CarriedStore {
public:
    CarriedStore() : store_(nullptr)
    {
        RegisterDaneClasses();
        const std::string text = BinaryToText(BrenvikDefinition());
        const std::string opening = "  object Grafika: TDane\n";
        const std::size_t begin = text.find(opening);
        if (begin == std::string::npos)
            throw std::runtime_error("no store Grafika in the definition");
        const std::size_t end = text.find("\n  end\n", begin);
        const std::string indented = text.substr(begin, end + 7 - begin); // through "  end\n"
        // Unindent the entry by one level so that it is a definition of its own.
        std::string entry;
        for (std::size_t line = 0; line < indented.size();) {
            const std::size_t next = indented.find('\n', line) + 1;
            entry += indented.substr(line + 2, next - line - 2);
            line = next;
        }
        const std::vector<std::uint8_t> binary = TextToBinary(entry);
        TMemoryStream stream(binary);
        ReadComponent(stream, store_);
    }

    TDane& Store() { return store_; }

    Bytes Open(const char* name)
    {
        TDaneItem* item = store_.ItemByName(name);
        if (item == nullptr)
            throw std::runtime_error(std::string("no item ") + name);
        TMemoryStream* stream = item->GetStream();
        const auto bytes = stream->Bytes();
        return {bytes.begin() + stream->Position(), bytes.end()};
    }

private:
    TDane store_;
};

SkinBytes skinFromCarriedStore()
{
    CarriedStore carried;
    return {carried.Open("menu"), carried.Open("min0"), carried.Open("min1"), carried.Open("zam0"),
            carried.Open("zam1")};
}

INSTANTIATE_TEST_SUITE_P(CarriedStore, SkinPictures,
                         ::testing::Values(SkinSource{"carried store", &skinFromCarriedStore}));

TEST(CarriedStore, HoldsTheFivePicturesInOrderCompressedUntilOpened)
{
    struct Expected {
        const char* name;
        const char* fileName;
        TCompressionLevel compression;
        std::uint8_t levelByte; // second byte of the zlib stream
    };
    const Expected expected[] = {
        {"menu", "okno2.bmp", TCompressionLevel::clMax, 0xDA},
        {"min0", "min_0.bmp", TCompressionLevel::clDefault, 0x9C},
        {"min1", "min_1.bmp", TCompressionLevel::clDefault, 0x9C},
        {"zam0", "zam_0.bmp", TCompressionLevel::clDefault, 0x9C},
        {"zam1", "zam_1.bmp", TCompressionLevel::clDefault, 0x9C},
    };
    const SkinBytes committed = committedSkinFiles();
    const Bytes* files[] = {&committed.menu, &committed.min0, &committed.min1, &committed.zam0,
                            &committed.zam1};

    CarriedStore carried;
    TDaneItems& items = *carried.Store().StoredItems();
    ASSERT_EQ(items.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        TDaneItem& item = *items.Items(i);
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item.Name(), e.name);
        EXPECT_EQ(item.FileName(), e.fileName);
        EXPECT_EQ(item.Tag(), 0);
        EXPECT_EQ(item.Compression(), e.compression);
        EXPECT_EQ(item.FileSize(), static_cast<std::int32_t>(files[i]->size()));
        const auto payload = item.Payload().Bytes();
        ASSERT_GE(payload.size(), 2u);
        EXPECT_EQ(payload[0], 0x78);
        EXPECT_EQ(payload[1], e.levelByte);
        EXPECT_LT(item.Size(), item.FileSize() / 2) << "compressed in memory";

        const Bytes opened = carried.Open(e.name);
        EXPECT_TRUE(opened == *files[i]) << "GetStream gives the committed file";
        EXPECT_EQ(item.Compression(), TCompressionLevel::clNone);
        EXPECT_EQ(item.Size(), item.FileSize());
    }
}

} // namespace
} // namespace zimbalo::test
