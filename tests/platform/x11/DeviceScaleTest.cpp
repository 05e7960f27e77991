#include "platform/x11/DeviceScale.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

struct ScaleCase {
    const char* scaleFactor; // null: not set
    const char* resources;
    int scale;
};

TEST(DeviceScaleTest, TwoForQtsFactorOfTwoOrADenseScreensResources)
{
    const ScaleCase cases[] = {
        {nullptr, "", 1},
        {"2", "", 2},
        {"2.0", "", 2},
        {" 2 ", "", 2},
        {"1", "", 1},
        {"1.5", "", 1},
        {"3", "", 1},
        {"", "", 1},
        {"two", "", 1},
        {nullptr, "Xft.dpi:\t96\n", 1},
        {nullptr, "Xft.dpi:\t191.9\n", 1},
        {nullptr, "Xft.dpi:\t192\n", 2},
        {nullptr, "Xft.antialias:\t1\nXft.dpi:\t288\nXft.hinting:\t1\n", 2},
        {nullptr, "Xft.dpi: 192", 2},                  // no newline at the end
        {nullptr, "Xft.dpi:\t192\r\n", 2},             // a carriage return left in
        {nullptr, "Xft.dpi:\t96\nXft.dpi:\t192\n", 2}, // the last one counts
        {nullptr, "Xft.dpix:\t192\n*dpi:\t192\n", 1},  // other names
        {nullptr, "Xft.dpi:\tlarge\n", 1},
        {"1", "Xft.dpi:\t192\n", 2}, // the factor multiplies the screen's
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(DeviceScale(c.scaleFactor, c.resources), c.scale)
            << "QT_SCALE_FACTOR " << (c.scaleFactor != nullptr ? c.scaleFactor : "(unset)")
            << ", resources \"" << c.resources << "\"";
    }
}

} // namespace
} // namespace zimbalo
