// Collections and items: the order of the hooks, the update bracket, freeing
// order, the list error and assignment.

#include "TestComponents.h"

#include "base/Errors.h"
#include "common/Fails.h"

#include <gtest/gtest.h>

#include <memory>

namespace zimbalo::test {
namespace {

using Log = std::vector<std::string>;

// HookLog is shared by all tests in the process, so it is emptied on both sides of each one;
// entries left over would break the exact comparisons.
class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    void TearDown() override { HookLog().clear(); }

    // The cast relies on TTestItems creating nothing but TTestItem. The item belongs to the
    // collection, so callers do not free it unless that is what they test.
    TTestItem* Add(TTestItems& items) { return static_cast<TTestItem*>(items.Add()); }
};

TEST_F(CollectionTest, AddNamesTheWholeItemThenReportsThenFinishes)
{
    TTestItems items;
    TTestItem* item = Add(items);
    // The hook's own rename reports first; then the collection reports the new item.
    EXPECT_EQ(HookLog(), (Log{"Item constructed 0", "Update Item0", "SetItemName Item0 at 0",
                              "Update Item0", "AfterConstruction Item0"}));
    // The naming hook must find a fully constructed item, not one whose constructor is still
    // running.
    EXPECT_TRUE(item->builtWhenNamed);
    EXPECT_EQ(item->Collection(), &items);
    EXPECT_EQ(item->GetOwner(), &items);
}

TEST_F(CollectionTest, IdsFollowTheOrderOfJoiningAndAreNotReused)
{
    TTestItems items;
    Add(items);
    Add(items);
    delete items.Items(1);
    TTestItem* third = Add(items);
    // IDs 0 and 1 were handed out and 1 was freed. The new item takes position 1 but gets ID 2, so
    // an ID cannot be worked out from the position or the count.
    EXPECT_EQ(third->ID(), 2);
    EXPECT_EQ(third->Index(), 1);
    EXPECT_EQ(items.Count(), 2);
}

TEST_F(CollectionTest, IndexOutsideTheListIsTheListError)
{
    TTestItems items;
    Add(items);
    Add(items);
    // Two items make 0 and 1 valid: -1 lies just below the range, 2 just above it. The message
    // must show the index as given, with its sign.
    for (std::int32_t index : {-1, 2, 9}) {
        EXPECT_TRUE(
            FailsWith<EListError>([&] { items.Items(index); },
                                  "List index out of bounds (" + std::to_string(index) + ")"))
            << index;
    }
    EXPECT_THROW(items.Delete(2), EListError);
}

TEST_F(CollectionTest, UpdateBracketReportsOnceWhenTheOutermostCloses)
{
    TTestItems items;
    items.BeginUpdate();
    items.BeginUpdate();
    Add(items);
    Add(items);
    items.EndUpdate();
    // The brackets nest by counting: this EndUpdate brings the count from 2 to 1, so the report is
    // still held back.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Update nil"), 0);
    items.EndUpdate();
    EXPECT_EQ(HookLog().back(), "Update nil");
    // Counts reports for single items as well, so neither the two additions nor the renames in
    // their naming hook may have slipped through.
    EXPECT_EQ(std::count_if(HookLog().begin(), HookLog().end(),
                            [](const std::string& s) { return s.starts_with("Update"); }),
              1);
    EXPECT_EQ(items.UpdateCount(), 0);
}

TEST_F(CollectionTest, ItemChangesInsideABracketAreNotReported)
{
    TTestItems items;
    TTestItem* item = Add(items);
    HookLog().clear();
    item->SetDisplayName("renamed");
    EXPECT_EQ(HookLog(), (Log{"Update renamed"}));
    items.BeginUpdate();
    item->SetDisplayName("again");
    // The one entry is still "Update renamed" from before the bracket.
    EXPECT_EQ(HookLog().size(), 1u);
    items.EndUpdate();
    EXPECT_EQ(HookLog().back(), "Update nil");
}

TEST_F(CollectionTest, ClearFreesLastFirstInsideOneBracket)
{
    TTestItems items;
    Add(items);
    Add(items);
    Add(items);
    HookLog().clear();
    items.Clear();
    // Three removals give a single report, and it comes after the last item is freed. "nil" stands
    // for the collection as a whole instead of one item.
    EXPECT_EQ(HookLog(), (Log{"Item freed 2", "Item freed 1", "Item freed 0", "Update nil"}));
    EXPECT_EQ(items.Count(), 0);
}

TEST_F(CollectionTest, DestroyingTheCollectionFreesLastFirstWithoutHooks)
{
    auto items = std::make_unique<TTestItems>();
    Add(*items);
    Add(*items);
    HookLog().clear();
    items.reset();
    // Unlike Clear, destruction must leave no Update entry. In C++ a virtual call made while a
    // base class destructor runs no longer reaches the overrides of derived classes.
    EXPECT_EQ(HookLog(), (Log{"Item freed 1", "Item freed 0"}));
}

TEST_F(CollectionTest, FreeingAnItemTakesItOut)
{
    TTestItems items;
    Add(items);
    TTestItem* second = Add(items);
    Add(items);
    HookLog().clear();
    // Deleting the item directly, without going through the collection, must still leave no
    // dangling entry in the list.
    delete second;
    EXPECT_EQ(HookLog(), (Log{"Item freed 1", "Update nil"}));
    ASSERT_EQ(items.Count(), 2);
    // The third item moves up to position 1 and keeps the name it was given on joining.
    EXPECT_EQ(static_cast<TTestItem*>(items.Items(1))->name, "Item2");
}

TEST_F(CollectionTest, AssignReplacesEveryItemInsideOneBracket)
{
    TTestItems source;
    TTestItem* a = Add(source);
    a->tag = 7;
    a->data = {1, 2};
    Add(source)->tag = 8;
    TTestItems target;
    // This item has to disappear; if Assign only appended, the count below would be 3.
    Add(target)->tag = 99;
    HookLog().clear();

    target.Assign(&source);

    ASSERT_EQ(target.Count(), 2);
    // The source's first item is called Item0, but its counterpart here becomes Item1, because the
    // replaced item had already used ID 0 in this collection.
    EXPECT_EQ(static_cast<TTestItem*>(target.Items(0))->tag, 7);
    EXPECT_EQ(static_cast<TTestItem*>(target.Items(0))->data, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(static_cast<TTestItem*>(target.Items(1))->tag, 8);
    // New items are named by the hook, not copied.
    EXPECT_EQ(static_cast<TTestItem*>(target.Items(0))->name, "Item1");
    // One report covers the removal of the old item and the arrival of both new ones.
    EXPECT_EQ(std::count_if(HookLog().begin(), HookLog().end(),
                            [](const std::string& s) { return s.starts_with("Update"); }),
              1);
    EXPECT_EQ(HookLog().back(), "Update nil");
}

TEST_F(CollectionTest, AssigningACollectionToItselfKeepsItsItems)
{
    TTestItems items;
    Add(items)->tag = 4;
    // Emptying the target before copying would destroy the source here, since both are the same
    // object.
    items.Assign(&items);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(static_cast<TTestItem*>(items.Items(0))->tag, 4);
}

TEST_F(CollectionTest, AssignmentErrorsNameSourceThenDestination)
{
    TTestItems items;
    TTestItem* item = Add(items);
    TPersistent plain;
    struct Case {
        std::function<void()> action;
        std::string message;
    };
    // The source comes first in the message whichever side starts the call: item->AssignTo(plain)
    // and plain.Assign(item) give the same text. A null source is called nil.
    const Case cases[] = {
        {[&] { items.Assign(&plain); }, "Cannot assign a TPersistent to a TTestItems"},
        {[&] { items.Assign(nullptr); }, "Cannot assign a nil to a TTestItems"},
        {[&] { item->AssignTo(plain); }, "Cannot assign a TTestItem to a TPersistent"},
        {[&] { plain.Assign(item); }, "Cannot assign a TTestItem to a TPersistent"},
        {[&] { item->Assign(&items); }, "Cannot assign a TTestItems to a TTestItem"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FailsWith<EConvertError>(c.action, c.message));
    }
}

// Throws from the naming hook, which runs when the item is already constructed and part of the
// collection.
class FailingItems : public TTestItems {
protected:
    void SetItemName(TCollectionItem*) override { throw Exception("no name"); }
};

TEST_F(CollectionTest, AnItemWhoseNamingFailsIsFreed)
{
    FailingItems items;
    // Add returns no pointer when it throws, so the caller could not free the half-added item; the
    // collection has to take it out again.
    EXPECT_THROW(items.Add(), Exception);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(HookLog().back(), "Update nil");
}

} // namespace
} // namespace zimbalo::test
