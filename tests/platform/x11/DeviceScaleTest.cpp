/*
 * Checks how a display's scale follows from the text of QT_SCALE_FACTOR and of the X resource
 * database. The result is counted in quarters, so 4 stands for a scale of 1; a missing or
 * unreadable input counts as 1.
 */
#include "platform/x11/DeviceScale.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

struct ScaleCase {
    const char* scaleFactor; // null: not set
    const char* resources;
    int quarters;
};

TEST(DeviceScaleTest, XftDpiTimesQtsFactorToTheNearestQuarter)
{
    // The dpi counts against 96: 120 / 96 = 1.25 gives 5 quarters, and 191.9 / 96 = 1.999 rounds
    // to 8. With both inputs the product is rounded: 1.25 * 1.25 = 1.5625 is 6.25 quarters, so 6.
    const ScaleCase cases[] = {
        {nullptr, "", 4},
        {"2", "", 8},
        {"2.0", "", 8},
        {" 2 ", "", 8},
        {"1", "", 4},
        {"1.25", "", 5},
        {"1.5", "", 6},
        {"3", "", 12},
        {"4", "", 12}, // at most 3
        {"", "", 4},
        {"two", "", 4},
        {nullptr, "Xft.dpi:\t96\n", 4},
        {nullptr, "Xft.dpi:\t120\n", 5},
        {nullptr, "Xft.dpi:\t144\n", 6},
        {nullptr, "Xft.dpi:\t168\n", 7},
        {nullptr, "Xft.dpi:\t191.9\n", 8},
        {nullptr, "Xft.dpi:\t192\n", 8},
        {nullptr, "Xft.dpi:\t240\n", 10},
        {nullptr, "Xft.antialias:\t1\nXft.dpi:\t288\nXft.hinting:\t1\n", 12},
        {nullptr, "Xft.dpi: 192", 8},                  // no newline at the end
        {nullptr, "Xft.dpi:\t192\r\n", 8},             // a carriage return left in
        {nullptr, "Xft.dpi:\t96\nXft.dpi:\t192\n", 8}, // the last one counts
        {nullptr, "Xft.dpix:\t192\n*dpi:\t192\n", 4},  // other names
        {nullptr, "Xft.dpi:\tlarge\n", 4},
        {"1", "Xft.dpi:\t192\n", 8},    // the factor multiplies the screen's
        {"1.25", "Xft.dpi:\t120\n", 6}, // 1.5625: nearest 1.5
        {"2", "Xft.dpi:\t144\n", 12},
    };
    for (const ScaleCase& c : cases) {
        // Unset is spelled out to tell it from the empty string, which has its own case.
        EXPECT_EQ(DeviceScale(c.scaleFactor, c.resources).Quarters(), c.quarters)
            << "QT_SCALE_FACTOR " << (c.scaleFactor != nullptr ? c.scaleFactor : "(unset)")
            << ", resources \"" << c.resources << "\"";
    }
}

} // namespace
} // namespace zimbalo
