// The skin made at twice the size for dense screens (assets/2x/): each picture
// is its small one's twin at twice the size under the same rules, drawn afresh
// rather than magnified; and the program carries exactly these files in a store
// of their own.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "SkinBitmap.h"
#include "SkinSource.h"

#if ZIMBALO_CARRIES_FINE_SKIN
#include "mainwindow/MainWindowDefinition.h"
#include "store/Store.h"
#include "toolkit/Reader.h"
#include "toolkit/Stream.h"
#endif

namespace zimbalo::test {
namespace {

struct Twin {
    const char* name;
    const char* file;
};
// The order counts: the carried store's item i is compared with entry i.
constexpr Twin kTwins[] = {
    {"menu", "okno2.bmp"}, {"min0", "min_0.bmp"}, {"min1", "min_1.bmp"},
    {"zam0", "zam_0.bmp"}, {"zam1", "zam_1.bmp"},
};

Picture Decode(const Bytes& bytes, const std::string& what)
{
    ReadResult result = readSkinBitmap(bytes);
    // A file that cannot be read marks the test as failed, but the caller still goes on with the
    // picture in the result.
    EXPECT_EQ(result.error, "") << what;
    return std::move(result.picture);
}

Picture Fine(const char* file)
{
    return Decode(readFile(assetsDir() / "2x" / file), std::string("2x/") + file);
}

// How many pixels are key-coloured.
int KeyCount(const Picture& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            count += picture.isKey(x, y);
    }
    return count;
}

TEST(FineSkin, EachPictureIsItsSmallOneAtTwiceTheSizeDrawnAfresh)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.file);
        const Picture small = Decode(readFile(assetsDir() / twin.file), twin.file);
        const Picture fine = Fine(twin.file);
        // Exact doubling also makes both sides even, which the 2 x 2 block walk below needs to
        // stay inside the picture.
        ASSERT_EQ(fine.width, small.width * 2);
        ASSERT_EQ(fine.height, small.height * 2);

        // Framed in the key colour, with about the same share of it: the same outline.
        for (int x = 0; x < fine.width; ++x) {
            ASSERT_TRUE(fine.isKey(x, 0) && fine.isKey(x, fine.height - 1)) << x;
        }
        for (int y = 0; y < fine.height; ++y) {
            ASSERT_TRUE(fine.isKey(0, y) && fine.isKey(fine.width - 1, y)) << y;
        }
        // Shares are compared because the fine picture has four times the pixels. The tolerance is
        // absolute: a small share of 0.30 admits a fine one from 0.28 to 0.32.
        const double smallShare = KeyCount(small) / double(small.width * small.height);
        const double fineShare = KeyCount(fine) / double(fine.width * fine.height);
        EXPECT_NEAR(fineShare, smallShare, 0.02);

        // Not magnified: many 2 x 2 blocks are not one colour.
        int mixed = 0;
        for (int y = 0; y < fine.height; y += 2) {
            for (int x = 0; x < fine.width; x += 2) {
                const Rgb& first = fine.at(x, y);
                // A block counts once if any of its other three pixels differs from the top left
                // one. Plain pixel doubling would leave the count at 0.
                mixed += !(fine.at(x + 1, y) == first && fine.at(x, y + 1) == first &&
                           fine.at(x + 1, y + 1) == first);
            }
        }
        // Dividing by 4 gives the number of blocks, and by 50 a fiftieth of them. An 88 x 102
        // button has 2244 blocks, so more than 44 must be mixed.
        EXPECT_GT(mixed, fine.width * fine.height / 4 / 50) << "drawn afresh, not magnified";
    }
}

TEST(FineSkin, ButtonsKeepTheirHolesAndLieInTheBackgroundAtTwiceTheirPlaces)
{
    const Picture menu = Fine("okno2.bmp");
    struct Button {
        const char* rest;
        const char* lit;
        int left, top;
    };
    // Places are in the small background's pixels and are doubled on use: 269, 63 becomes 538, 126
    // in the fine one.
    for (const Button& b :
         {Button{"min_0.bmp", "min_1.bmp", 269, 63}, Button{"zam_0.bmp", "zam_1.bmp", 342, 100}}) {
        SCOPED_TRACE(b.rest);
        const Picture rest = Fine(b.rest);
        const Picture lit = Fine(b.lit);
        int differing = 0;
        for (int y = 0; y < rest.height; ++y) {
            for (int x = 0; x < rest.width; ++x) {
                // Both states must have the same holes, so a pixel counted as differing below is
                // paint in both pictures.
                ASSERT_EQ(lit.isKey(x, y), rest.isKey(x, y)) << x << "," << y;
                // Key-coloured pixels are compared too, so the background must show the key colour
                // wherever the resting button does.
                ASSERT_TRUE(menu.at(b.left * 2 + x, b.top * 2 + y) == rest.at(x, y))
                    << x << "," << y;
                differing += !(lit.at(x, y) == rest.at(x, y));
            }
        }
        // More than a quarter of all pixels, holes included in the total, must change: for 88 x
        // 102 that is more than 2244 of 8976.
        EXPECT_GT(differing, rest.width * rest.height / 4) << "the lit picture is another colour";
    }
}

#if ZIMBALO_CARRIES_FINE_SKIN
TEST(CarriedFineSkin, HoldsTheFivePicturesAtTwiceTheSizeByTheSameNames)
{
    // The store's classes have to be registered before ReadComponent reads a definition that uses
    // them.
    RegisterDaneClasses();
    TDane store(nullptr);
    TMemoryStream definition(BrenvikFineSkin());
    ReadComponent(definition, store);
    TDaneItems& items = *store.StoredItems();
    // Stops the test here on a wrong count, since the loop indexes both the items and kTwins up to
    // 4.
    ASSERT_EQ(items.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const Twin& twin = kTwins[i];
        SCOPED_TRACE(twin.name);
        TDaneItem& item = *items.Items(i);
        EXPECT_EQ(item.Name(), twin.name);
        EXPECT_EQ(item.FileName(), twin.file);
        // Has to be checked before GetStream, which unpacks the item and brings Size up to
        // FileSize.
        EXPECT_LT(item.Size(), item.FileSize() / 2) << "compressed until opened";
        TMemoryStream* stream = item.GetStream();
        const auto bytes = stream->Bytes();
        // File bytes are compared, not decoded pixels, so a difference in the bitmap header fails
        // as well.
        EXPECT_TRUE(Bytes(bytes.begin(), bytes.end()) == readFile(assetsDir() / "2x" / twin.file));
    }
}
#endif

} // namespace
} // namespace zimbalo::test
