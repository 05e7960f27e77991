// The scale arithmetic without a display: which quarter step a DPI or ratio
// gives, the window's size and first place at each step, and the mapping of
// screen pixels back to window pixels.

#include "widgets/DisplayScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace zimbalo::test {
namespace {

constexpr Size kWindow{430, 561};

struct Step {
    int quarters;
    double dpi;
    Size size;
    Point on1920x1200;
    Point on2560x1600;
    Point on3840x2400;
};

// Every step: its DPI, the window's size (each side rounded half up) and where
// it first shows on three screens, raised to the desktop's top where it is
// higher than the screen.
constexpr Step kSteps[] = {
    {4, 96, {430, 561}, {745, 319}, {1065, 519}, {1705, 919}},
    {5, 120, {538, 701}, {691, 249}, {1011, 449}, {1651, 849}},
    {6, 144, {645, 842}, {637, 179}, {957, 379}, {1597, 779}},
    {7, 168, {753, 982}, {583, 109}, {903, 309}, {1543, 709}},
    {8, 192, {860, 1122}, {530, 39}, {850, 239}, {1490, 639}},
    {9, 216, {968, 1262}, {476, 0}, {796, 169}, {1436, 569}},
    {10, 240, {1075, 1403}, {422, 0}, {742, 98}, {1382, 498}},
    {11, 264, {1183, 1543}, {368, 0}, {688, 28}, {1328, 428}},
    {12, 288, {1290, 1683}, {315, 0}, {635, 0}, {1275, 358}},
};

TEST(DisplayScale, EveryQuarterStepFromItsDpiWithItsSizeAndPlace)
{
    for (const Step& step : kSteps) {
        const DisplayScale scale = DisplayScale::FromDpi(step.dpi);
        EXPECT_EQ(scale.Quarters(), step.quarters) << step.dpi;
        EXPECT_EQ(DisplayScale::FromRatio(step.quarters / 4.0), scale) << step.dpi;
        EXPECT_EQ(scale.ToScreen(kWindow), step.size) << step.dpi;
        const Size size = scale.ToScreen(kWindow);
        EXPECT_EQ(CentredPosition({0, 0, 1920, 1200}, size, {0, 0}), step.on1920x1200) << step.dpi;
        EXPECT_EQ(CentredPosition({0, 0, 2560, 1600}, size, {0, 0}), step.on2560x1600) << step.dpi;
        EXPECT_EQ(CentredPosition({0, 0, 3840, 2400}, size, {0, 0}), step.on3840x2400) << step.dpi;
    }
}

TEST(DisplayScale, DpiAndScaleFactorTogetherRoundToTheNearestQuarterWithinOneToThree)
{
    struct Case {
        double dpi;
        double factor;
        int quarters;
    };
    const Case cases[] = {
        {96, 1.25, 5},                                            // QT_SCALE_FACTOR alone
        {96, 1.5, 6},   {96, 2, 8},   {96, 3, 12}, {120, 1.2, 6}, // 1.25 x 1.2 = 1.5
        {144, 2, 12},                                             // 3
        {192, 2, 12},                                             // 4: no more than 3
        {288, 1.5, 12}, {96, 0.5, 4},                             // below 1: 1
        {100, 1, 4},                                              // 1.04: the nearest step is 1
        {108, 1, 5},                                              // 1.125 is half way: upward
        {107, 1, 4},    {110, 1, 5},  {132, 1, 6},                // 1.375: half way to 1.5
        {0, 1, 4},                                                // no DPI given: 96
        {-5, 2, 8},     {144, 0, 6},                              // no factor: 1
        {96, -1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayScale::FromDpi(c.dpi, c.factor).Quarters(), c.quarters)
            << c.dpi << " x " << c.factor;
    }
    EXPECT_EQ(DisplayScale::FromRatio(0).Quarters(), 4);
    EXPECT_EQ(DisplayScale::FromRatio(std::numeric_limits<double>::infinity()).Quarters(), 4);
    EXPECT_EQ(DisplayScale::FromRatio(1.2499999).Quarters(), 5);
    EXPECT_EQ(DisplayScale::FromQuarters(2).Quarters(), 4);
    EXPECT_EQ(DisplayScale::FromQuarters(13).Quarters(), 12);
}

TEST(DisplayScale, EveryScreenPixelOfTheWindowMapsIntoTheWindowPixelDrawnThere)
{
    for (const Step& step : kSteps) {
        const DisplayScale scale = DisplayScale::FromQuarters(step.quarters);
        for (int p = -3; p < step.size.width + 3; ++p) {
            const int v = scale.FromScreen(p);
            ASSERT_LE(scale.ToScreen(v), p) << step.quarters << " at " << p;
            ASSERT_GT(scale.ToScreen(v + 1), p) << step.quarters << " at " << p;
        }
        EXPECT_EQ(scale.FromScreen(step.size.width - 1), kWindow.width - 1) << step.quarters;
        EXPECT_EQ(scale.FromScreen(step.size.height - 1), kWindow.height - 1) << step.quarters;
        EXPECT_EQ(scale.FromScreen(step.size.width), kWindow.width) << step.quarters;
        EXPECT_EQ(scale.FromScreen(-1), -1) << step.quarters;
    }
}

TEST(DisplayScale, RectanglesMapEdgeByEdgeAndBackToTheWindowPixelsTheyTouch)
{
    const DisplayScale s125 = DisplayScale::FromQuarters(5);
    // Edges 342 and 391 (the close picture) at 1.25: 427.5 and 488.75.
    EXPECT_EQ(s125.ToScreen(Rect{342, 100, 49, 51}), Rect::FromEdges(428, 125, 489, 189));
    EXPECT_EQ(s125.Covering(Rect::FromEdges(428, 125, 489, 189)), (Rect{342, 100, 49, 51}));
    // One screen pixel inside a window pixel touches that one only.
    EXPECT_EQ(s125.Covering({2, 2, 1, 1}), (Rect{1, 1, 1, 1}));
    EXPECT_EQ(s125.Covering({}), Rect{});
    const DisplayScale s2 = DisplayScale::FromQuarters(8);
    EXPECT_EQ(s2.ToScreen(Rect{-3, 5, 4, 2}), (Rect{-6, 10, 8, 4}));
    EXPECT_EQ(s2.Covering({-5, 11, 3, 1}), (Rect{-3, 5, 2, 1}));
}

} // namespace
} // namespace zimbalo::test
