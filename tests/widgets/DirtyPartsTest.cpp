// The parts of a window still to be painted: what they keep of each area added.

#include "widgets/DirtyParts.h"

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

TEST(DirtyPartsTest, AnEmptyAreaOrOneInsideAPartAddsNothing)
{
    std::vector<Rect> parts;
    AddDirtyPart(parts, {5, 5, 0, 10});
    EXPECT_TRUE(parts.empty());
    AddDirtyPart(parts, {0, 0, 20, 20});
    AddDirtyPart(parts, {2, 3, 4, 5});
    EXPECT_EQ(parts, (std::vector<Rect>{{0, 0, 20, 20}}));
}

TEST(DirtyPartsTest, PastTheMostPartsAllAreJoinedIntoOne)
{
    std::vector<Rect> parts;
    for (int i = 0; i < static_cast<int>(kMostDirtyParts); ++i) {
        AddDirtyPart(parts, {i * 10, 0, 5, 5});
    }
    EXPECT_EQ(parts.size(), kMostDirtyParts);
    AddDirtyPart(parts, {0, 100, 5, 5});
    EXPECT_EQ(parts, (std::vector<Rect>{{0, 0, 75, 105}}));
}

} // namespace
} // namespace zimbalo::test
