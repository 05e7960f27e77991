// Ratio texts from the figures of the skin pictures and the edges around them.

#include "store/RatioText.h"

#include "numtext/NumberText.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

TEST(RatioText, TwoDecimalsOfTheExtendedQuotient)
{
    const struct {
        std::int32_t size;
        std::int32_t original;
        const char* text;
    } cases[] = {
        {0, 0, "100%"}, // nothing to compare with
        {5, 0, "100%"},
        {100, 100, "100.00%"}, // unlike the "100%" of an empty original
        {160304, 964974, "16.61%"},
        {1867, 9030, "20.68%"},
        {1792, 9030, "19.84%"},
        {2145, 10050, "21.34%"},
        {1742, 10050, "17.33%"},
        {167850, 1003134, "16.73%"},
        {0, 7, "0.00%"},
        {1, 3, "33.33%"},
        {2, 3, "66.67%"},
        {1, 8, "12.50%"}, // an exact tie in the third decimal stays as formatted
        {5100, 5000, "102.00%"},
        {-5, 10, "-50.00%"}, // a persisted FileSize may be anything
        {2147483647, 1, "214748364700.00%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RatioText(c.size, c.original), c.text) << c.size << " / " << c.original;
    }
}

TEST(RatioText, UsesTheDecimalSeparatorInForce)
{
    SetDecimalSeparator(',');
    const std::string stored = RatioText(160304, 964974);
    SetDecimalSeparator('.');
    EXPECT_EQ(stored, "16,61%"); // as the original definition holds it
}

} // namespace
} // namespace zimbalo
