#pragma once
// The default names of data items, "DaneItem<n>" (DaneItem1, DaneItem2, ...), and
// the count of the numbers that names hold, which finds the smallest free number
// without trying every candidate against every name.
//
// A name holds number n when it equals "DaneItem<n>" ignoring the case of A-Z
// (the comparison of default naming, base/SameText.h), with n written the way
// the format writes it: decimal, no sign, blanks or leading zeros. "daneITEM12"
// holds 12; "DaneItem012", "DaneItem+1", "DaneItem0" and "DaneItem 1" hold none.
// Numbers past INT32_MAX are never a candidate and count as none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zimbalo {

// "DaneItem" followed by `number` in decimal.
std::string DefaultName(std::int32_t number);

// The number that `name` holds, or 0 when it holds none.
std::int32_t DefaultNameNumber(std::string_view name);

// How many names hold each number, kept so that the smallest number that none
// holds is found in logarithmic time. Numbers up to a capacity that grows with
// need live in a tree of minimum counts; larger ones in a map until the tree
// reaches them.
class TakenNumbers {
public:
    // One more holder of `number` (0 is ignored). On failure (no memory) nothing
    // has changed.
    void Take(std::int32_t number);
    // One holder of `number` fewer (0 is ignored); never fails.
    void Release(std::int32_t number) noexcept;
    // The holders of `number`.
    std::int32_t Holders(std::int32_t number) const;
    // The smallest n >= 1 that no holder has, one holding of `own` not counted
    // (the number of the item being named, 0 for none). With 1 and 3 held: 2.
    std::int32_t SmallestFree(std::int32_t own);

private:
    void Grow();
    void SetLeaf(std::size_t index, std::int32_t count) noexcept;

    // tree_[capacity_ + n - 1] counts the holders of n (1 <= n <= capacity_);
    // every inner node holds the minimum of its two children, tree_[1] the least.
    std::size_t capacity_ = 0;
    std::vector<std::int32_t> tree_;
    std::unordered_map<std::int32_t, std::int32_t> beyond_;
};

} // namespace zimbalo
