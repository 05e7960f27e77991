/*
 * Checks which X visuals Qt is said to draw on, and the message for a visual that is refused. A
 * table pairs a visual's class, depth and three channel masks with the answer expected of
 * QtDrawsOn, and one loop compares them. Three of the refused rows have a depth of 24 like an
 * accepted one and differ in class, mask order or mask width, so depth alone cannot decide.
 */
#include "platform/qt/QtVisual.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

struct VisualCase {
    const char* what;
    VisualFacts visual;
    bool drawn;
};

// The visuals Xvfb's screens of each depth make their default, and the ones
// around them.
TEST(QtVisualTest, QtDrawsOnTheTrueColourFormatsItHasImagesFor)
{
    // Visual class numbers of the X protocol; the bare 3 in the refusal test below is this
    // PseudoColor.
    constexpr int pseudoColor = 3;
    constexpr int trueColor = 4;
    constexpr int directColor = 5;
    const VisualCase cases[] = {
        {"depth 15", {trueColor, 15, 0x7c00, 0x03e0, 0x001f}, true},
        {"depth 16", {trueColor, 16, 0xf800, 0x07e0, 0x001f}, true},
        {"depth 24", {trueColor, 24, 0xff0000, 0x00ff00, 0x0000ff}, true},
        {"depth 32", {trueColor, 32, 0xff0000, 0x00ff00, 0x0000ff}, true},
        {"depth 30", {trueColor, 30, 0x3ff00000, 0x000ffc00, 0x000003ff}, true},
        {"depth 8, a palette", {pseudoColor, 8, 0, 0, 0}, false},
        {"depth 8, 3-3-2 true colour", {trueColor, 8, 0x07, 0x38, 0xc0}, false},
        {"depth 24, blue highest", {trueColor, 24, 0x0000ff, 0x00ff00, 0xff0000}, false},
        {"depth 24 with its own colour maps",
         {directColor, 24, 0xff0000, 0x00ff00, 0x0000ff},
         false},
        {"depth 16 masks on a depth 24 visual", {trueColor, 24, 0xf800, 0x07e0, 0x001f}, false},
    };
    for (const VisualCase& c : cases) {
        EXPECT_EQ(QtDrawsOn(c.visual), c.drawn) << c.what;
    }
}

TEST(QtVisualTest, TheRefusalNamesTheScreen)
{
    EXPECT_EQ(VisualRefusal({3, 8, 0, 0, 0}),
              "zimbalo: cannot draw on this X screen's 8-bit PseudoColor visual; start the X "
              "server with 15, 16, 24 or 30 bits of colour");
}

} // namespace
} // namespace zimbalo
