/*
 * Turns default names into numbers and back, and counts how many holders each number has. The
 * counts sit in a complete binary tree in one array, with leaves from index capacity_ on, and in a
 * map for numbers beyond it. Take and Release change one count in either place, while SmallestFree
 * walks down the tree and is what makes it grow. Each Release is meant to match an earlier Take.
 */
#include "store/DefaultName.h"

#include "base/SameText.h"

#include <algorithm>
#include <limits>

namespace zimbalo {

namespace {

constexpr std::string_view Prefix = "daneitem";
constexpr std::size_t MaxDigits = 10; // INT32_MAX has ten
constexpr std::size_t FirstCapacity = 64;

} // namespace

std::string DefaultName(std::int32_t number)
{
    return "DaneItem" + std::to_string(number);
}

std::int32_t DefaultNameNumber(std::string_view name)
{
    // At least one digit and at most ten must follow the prefix, so the largest value, 9999999999,
    // fits the 64-bit sum below.
    if (name.size() <= Prefix.size() || name.size() > Prefix.size() + MaxDigits ||
        !SameText(name.substr(0, Prefix.size()), Prefix)) {
        return 0;
    }
    const std::string_view digits = name.substr(Prefix.size());
    if (digits.front() == '0') {
        return 0;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    // Ten digits can still be too many: 2147483647 is returned, 2147483648 gives 0.
    return value > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(value);
}

void TakenNumbers::Take(std::int32_t number)
{
    if (number <= 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(number);
    if (n <= capacity_) {
        SetLeaf(n - 1, tree_[capacity_ + n - 1] + 1);
    } else {
        // Numbers past the tree do not make it grow, so one name with a huge number costs a map
        // entry, not a huge array.
        ++beyond_[number];
    }
}

void TakenNumbers::Release(std::int32_t number) noexcept
{
    if (number <= 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(number);
    if (n <= capacity_) {
        SetLeaf(n - 1, tree_[capacity_ + n - 1] - 1);
        return;
    }
    const auto found = beyond_.find(number);
    // Entries go at zero, so the map keeps only numbers that are held.
    if (found != beyond_.end() && --found->second == 0) {
        beyond_.erase(found);
    }
}

std::int32_t TakenNumbers::Holders(std::int32_t number) const
{
    if (number <= 0) {
        return 0;
    }
    const auto n = static_cast<std::size_t>(number);
    if (n <= capacity_) {
        return tree_[capacity_ + n - 1];
    }
    const auto found = beyond_.find(number);
    return found == beyond_.end() ? 0 : found->second;
}

std::int32_t TakenNumbers::SmallestFree(std::int32_t own)
{
    // Every number up to the capacity held: the free one lies beyond it.
    while (capacity_ == 0 || tree_[1] != 0) {
        Grow();
    }
    std::size_t node = 1;
    while (node < capacity_) {
        // A zero minimum on the left means a free number there, and left holds the smaller ones.
        // With 1 and 3 held and capacity 64, the walk goes left to node 32, finds leaf 64 taken
        // and ends at 65, which is 65 - 64 + 1 = 2.
        node = tree_[2 * node] == 0 ? 2 * node : 2 * node + 1;
    }
    const auto smallest = static_cast<std::int32_t>(node - capacity_ + 1);
    if (own > 0 && own < smallest && Holders(own) == 1) {
        return own; // only the item being named holds it
    }
    return smallest;
}

// Doubles the tree and takes into it the counts of the map that it now reaches.
// The new tree is made before anything changes, so a failure changes nothing.
void TakenNumbers::Grow()
{
    const std::size_t capacity = capacity_ == 0 ? FirstCapacity : 2 * capacity_;
    std::vector<std::int32_t> tree(2 * capacity, 0);
    // Only leaves are copied, as number n moves from capacity_ + n - 1 to capacity + n - 1; the
    // inner nodes are worked out afresh below.
    std::copy_n(tree_.begin() + static_cast<std::ptrdiff_t>(capacity_), capacity_,
                tree.begin() + static_cast<std::ptrdiff_t>(capacity));
    for (const auto& [number, count] : beyond_) {
        if (static_cast<std::size_t>(number) <= capacity) {
            tree[capacity + static_cast<std::size_t>(number) - 1] = count;
        }
    }
    // Runs from the last inner node to the root, so both children are ready before their parent.
    for (std::size_t node = capacity - 1; node >= 1; --node) {
        tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
    }
    tree_.swap(tree);
    capacity_ = capacity;
    // A number must be counted in one place only, and from here on the tree answers for these.
    std::erase_if(beyond_, [capacity](const auto& entry) {
        return static_cast<std::size_t>(entry.first) <= capacity;
    });
}

void TakenNumbers::SetLeaf(std::size_t index, std::int32_t count) noexcept
{
    std::size_t node = capacity_ + index;
    tree_[node] = count;
    // Only the ancestors of the leaf can change; halving the index leads to each in turn, up to
    // the root at 1.
    for (node /= 2; node >= 1; node /= 2) {
        tree_[node] = std::min(tree_[2 * node], tree_[2 * node + 1]);
    }
}

} // namespace zimbalo
