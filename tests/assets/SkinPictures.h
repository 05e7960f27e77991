// The fixture of the skin picture checks (SkinPicturesTest.cpp).
//
// Its parameter is where the five pictures' bytes come from. To run every
// check on another copy, for example the one in the program's embedded
// store, write a loader returning SkinBytes and instantiate in any test file:
//
//   INSTANTIATE_TEST_SUITE_P(EmbeddedStore, SkinPictures,
//                            ::testing::Values(SkinSource{"store", &skinFromStore}));
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SkinBitmap.h"
#include "SkinSource.h"

namespace zimbalo::test {

struct DecodedSkin {
    Picture menu, min0, min1, zam0, zam1;
};

inline Picture decodeSkinPicture(const Bytes& bytes, const char* name)
{
    ReadResult result = readSkinBitmap(bytes);
    EXPECT_EQ(result.error, "") << name;
    return std::move(result.picture);
}

class SkinPictures : public ::testing::TestWithParam<SkinSource> {
protected:
    void SetUp() override
    {
        bytes_ = GetParam().load();
        pictures_ = {decodeSkinPicture(bytes_.menu, "menu"), decodeSkinPicture(bytes_.min0, "min0"),
                     decodeSkinPicture(bytes_.min1, "min1"), decodeSkinPicture(bytes_.zam0, "zam0"),
                     decodeSkinPicture(bytes_.zam1, "zam1")};
    }

    struct Named {
        const char* name;
        const Picture& picture;
    };
    std::vector<Named> all() const
    {
        return {{"menu", pictures_.menu},
                {"min0", pictures_.min0},
                {"min1", pictures_.min1},
                {"zam0", pictures_.zam0},
                {"zam1", pictures_.zam1}};
    }

    SkinBytes bytes_;
    DecodedSkin pictures_;
};

} // namespace zimbalo::test
