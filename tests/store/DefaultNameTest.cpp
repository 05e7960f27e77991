// The numbers that names hold ("DaneItem<n>") and the count that finds the
// smallest free one, against a plain search over the same holdings.

#include "store/DefaultName.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zimbalo {
namespace {

TEST(DaneDefaultName, ANameHoldsTheNumberThatTheFormatWrites)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"DaneItem1", 1},
        {"daneitem1", 1},
        {"DANEITEM42", 42},
        {"dAnEiTeM1000", 1000},
        {"DaneItem2147483647", 2147483647},
        {"DaneItem2147483648", 0}, // past INT32_MAX: never a candidate
        {"DaneItem99999999999", 0},
        {"DaneItem0", 0},
        {"DaneItem01", 0}, // the format writes no leading zero
        {"DaneItem+1", 0},
        {"DaneItem-1", 0},
        {"DaneItem 1", 0},
        {"DaneItem1 ", 0},
        {"DaneItem1a", 0},
        {"DaneItem", 0},
        {"", 0},
        {"DaneItems1", 0},
        {"ĐaneItem1", 0},        // not ASCII: another name
        {"DaneItem\xD9\xA1", 0}, // Arabic-Indic digit one
    };
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(DefaultNameNumber(name), number) << name;
    }
    EXPECT_EQ(DefaultName(7), "DaneItem7");
    EXPECT_EQ(DefaultNameNumber(DefaultName(2147483647)), 2147483647);
}

TEST(DaneDefaultName, SmallestFreeSkipsOneHoldingOfTheItemBeingNamed)
{
    TakenNumbers taken;
    EXPECT_EQ(taken.SmallestFree(0), 1);
    taken.Take(1);
    taken.Take(3);
    EXPECT_EQ(taken.SmallestFree(0), 2);
    EXPECT_EQ(taken.SmallestFree(1), 1); // its own 1 is free for it
    EXPECT_EQ(taken.SmallestFree(3), 2);
    taken.Take(1); // held twice: not free even for one holder
    EXPECT_EQ(taken.SmallestFree(1), 2);
    taken.Release(1);
    taken.Release(1);
    EXPECT_EQ(taken.SmallestFree(0), 1);
    taken.Take(0); // 0 is no number
    taken.Release(0);
    EXPECT_EQ(taken.Holders(0), 0);
}

// Random holdings over small and large numbers, so that numbers past the tree
// wait in the map and move into it as it grows, checked after every step: first
// mostly taking, then mostly releasing.
TEST(DaneDefaultName, SmallestFreeAgreesWithAPlainSearch)
{
    std::mt19937 random(20240611);
    TakenNumbers taken;
    std::map<std::int32_t, std::int32_t> model; // number -> holders
    const auto holders = [&model](std::int32_t n) {
        const auto found = model.find(n);
        return found == model.end() ? 0 : found->second;
    };
    const auto smallestFree = [&holders](std::int32_t own) {
        std::int32_t n = 1;
        while (holders(n) - (n == own ? 1 : 0) != 0) {
            ++n;
        }
        return n;
    };
    const auto anyHeld = [&]() {
        return std::next(model.begin(), static_cast<std::ptrdiff_t>(random() % model.size()))
            ->first;
    };
    for (int step = 0; step < 4000; ++step) {
        const bool taking = random() % 10 < (step < 2000 ? 7u : 3u);
        if (taking) {
            // Mostly the smallest free, as default naming takes; sometimes any.
            const std::int32_t n =
                random() % 2 == 0 ? smallestFree(0) : static_cast<std::int32_t>(1 + random() % 600);
            taken.Take(n);
            ++model[n];
        } else if (!model.empty()) {
            const std::int32_t n = anyHeld();
            taken.Release(n);
            if (--model[n] == 0) {
                model.erase(n);
            }
        }
        const std::int32_t own = model.empty() || random() % 2 == 0 ? 0 : anyHeld();
        ASSERT_EQ(taken.SmallestFree(own), smallestFree(own)) << "step " << step;
        const auto probe = static_cast<std::int32_t>(1 + random() % 700);
        ASSERT_EQ(taken.Holders(probe), holders(probe)) << probe;
    }
}

} // namespace
} // namespace zimbalo
