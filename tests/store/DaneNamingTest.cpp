// Naming and finding items in stores of any size. The store files its items by
// name; here it is held against the rules as written, run as plain scans over a
// list of names: random sequences of adds, deletes, renames, clearing, collection
// assignment and reads of definitions (some failing half way) must leave the same
// names, the same failures and the same answers to ItemByName. Stores of 20,000
// items then show that reading no longer costs a scan of every name for every
// candidate name.

#include "DaneFixture.h"

#include "base/Errors.h"
#include "base/SameText.h"
#include "common/Fails.h"
#include "store/SameName.h"
#include "textform/TextForm.h"
#include "toolkit/Reader.h"
#include "toolkit/Writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace zimbalo::test {
namespace {

const std::string Duplicate = "Taka nazwa danych już istnieje";

// The rules as written, over the names of the items in collection order.
struct NamingRules {
    std::vector<std::string> names;

    // Default naming: the smallest n for which no other item is "DaneItem<n>"
    // ignoring ASCII case.
    std::string DefaultNameFor(std::size_t self) const
    {
        for (int n = 1;; ++n) {
            const std::string candidate = "DaneItem" + std::to_string(n);
            bool taken = false;
            for (std::size_t i = 0; i < names.size(); ++i) {
                taken = taken || (i != self && SameText(names[i], candidate));
            }
            if (!taken) {
                return candidate;
            }
        }
    }
    // The naming rule; false when another item has an equal name.
    bool Rename(std::size_t self, const std::string& name)
    {
        if (SameName(name, names[self])) {
            return true;
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i != self && SameName(names[i], name)) {
                return false;
            }
        }
        names[self] = name;
        return true;
    }
    void Add()
    {
        names.emplace_back();
        Rename(names.size() - 1, DefaultNameFor(names.size() - 1));
    }
    // Reading a collection of items, each with a name or none: a non-empty list
    // replaces the items; the first refused name ends the read (its item stays).
    bool Read(const std::vector<std::optional<std::string>>& items)
    {
        if (!items.empty()) {
            names.clear();
        }
        for (const auto& name : items) {
            Add();
            if (name && !Rename(names.size() - 1, *name)) {
                return false;
            }
        }
        return true;
    }
    std::optional<std::size_t> First(const std::string& name) const
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (SameName(names[i], name)) {
                return i;
            }
        }
        return std::nullopt;
    }
};

// Names that meet each other under one comparison or the other: default names
// and near misses (a leading zero, past INT32_MAX, past the first 64 numbers),
// case variants in several scripts, and names that are not UTF-8.
const std::vector<std::string> Pool = {
    "DaneItem1",
    "daneitem1",
    "DaneItem2",
    "DANEITEM3",
    "DaneItem4",
    "DaneItem5",
    "DaneItem01",
    "DaneItem0",
    "DaneItem",
    "DaneItem64",
    "DaneItem65",
    "DaneItem130",
    "DaneItem2147483647",
    "DaneItem2147483648",
    "",
    "menu",
    "MENU",
    "Menu",
    "min0",
    "Żaba",
    "żABA",
    "ŻABA",
    "ΣΟΦΟΣ",
    "σοφος",
    "σοφοσ",
    "ſun",
    "SUN",
    "ПРИВЕТ",
    "привет",
    "\xFF"
    "a",
    "\xFF"
    "A",
    "\xC5",
    "ŻABA\xFF",
    "żaba\xFF",
    "\xC5\xBB"
    "aba",
};

// A string of the text form that holds exactly these bytes.
std::string Quoted(const std::string& name)
{
    if (name.empty()) {
        return "''";
    }
    std::string text;
    for (const char c : name) {
        text += "#" + std::to_string(static_cast<unsigned char>(c));
    }
    return text;
}

void Read(TDane& store, const std::vector<std::optional<std::string>>& items)
{
    std::string text = "object Grafika: TDane\n  StoredItems = <";
    for (const auto& name : items) {
        text += "\n    item";
        if (name) {
            text += " Name = " + Quoted(*name);
        }
        text += " end";
    }
    text += ">\nend\n";
    TMemoryStream stream(TextToBinary(text));
    ReadComponent(stream, store);
}

std::vector<std::optional<std::string>> PersistedNames(const TDane& store)
{
    std::vector<std::optional<std::string>> items;
    for (std::int32_t i = 0; i < store.StoredItems()->Count(); ++i) {
        const std::string& name = store.ItemByIndex(i)->Name();
        items.push_back(name.empty() ? std::nullopt : std::optional(name)); // as written
    }
    return items;
}

class DaneNamingTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDaneClasses(); }

    // The store's names are the rules' names, and ItemByName answers as a scan.
    void ExpectAgreement(const char* step)
    {
        ASSERT_EQ(store.StoredItems()->Count(), static_cast<std::int32_t>(rules.names.size()))
            << step;
        for (std::size_t i = 0; i < rules.names.size(); ++i) {
            ASSERT_EQ(store.ItemByIndex(static_cast<std::int32_t>(i))->Name(), rules.names[i])
                << step << " at " << i;
        }
        for (const auto& probes : {Pool, rules.names}) {
            for (const std::string& probe : probes) {
                const auto first = rules.First(probe);
                ASSERT_EQ(store.ItemByName(probe),
                          first ? store.ItemByIndex(static_cast<std::int32_t>(*first)) : nullptr)
                    << step << ": " << probe;
            }
        }
    }

    // A call that the rules expect to succeed (`succeeds`) or to be refused as a
    // duplicate name.
    template <class Call>
    void ExpectOutcome(bool succeeds, Call call, const char* step)
    {
        if (succeeds) {
            EXPECT_NO_THROW(call()) << step;
        } else {
            EXPECT_TRUE(FailsWith<Exception>(call, Duplicate)) << step;
        }
    }

    TDane store{nullptr};
    NamingRules rules;
};

TEST_F(DaneNamingTest, DefaultNamesTakeTheSmallestNumberThatNoOtherNameHolds)
{
    const struct {
        std::vector<std::string> names;
        const char* next;
    } cases[] = {
        {{}, "DaneItem1"},
        {{"DaneItem1", "daneitem3"}, "DaneItem2"},
        {{"DANEITEM2", "DaneItem1"}, "DaneItem3"},
        {{"DaneItem01", "DaneItem0", "DaneItem+1", "DaneItem 1", "DaneItem"}, "DaneItem1"},
        {{"DaneItem2147483647", "DaneItem1"}, "DaneItem2"},
        {{"DaneItem65", "DaneItem1", "DaneItem2"}, "DaneItem3"},
        {{"ſ", "DaneItemſ", "İ"}, "DaneItem1"}, // letters that fold, but not by ASCII case
    };
    for (const auto& c : cases) {
        TDane fresh(nullptr);
        for (const std::string& name : c.names) {
            static_cast<TDaneItem*>(fresh.StoredItems()->Add())->SetName(name);
        }
        EXPECT_EQ(static_cast<TDaneItem*>(fresh.StoredItems()->Add())->Name(), c.next)
            << c.names.size() << " names before";
    }
}

TEST_F(DaneNamingTest, RandomChangesAgreeWithTheRulesAsWritten)
{
    std::mt19937 random(31337);
    const auto pick = [&random](std::size_t count) { return random() % count; };
    for (int step = 0; step < 1500; ++step) {
        const auto what = pick(100);
        const std::size_t count = rules.names.size();
        if (step % 500 == 250) {
            for (int i = 0; i < 100; ++i) { // past the first 64 and 128 numbers
                store.StoredItems()->Add();
                rules.Add();
            }
        } else if (what < 30) {
            store.StoredItems()->Add();
            rules.Add();
        } else if (what < 40 && count > 0) {
            const std::size_t i = pick(count);
            store.StoredItems()->Delete(static_cast<std::int32_t>(i));
            rules.names.erase(rules.names.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (what < 75 && count > 0) {
            const std::size_t i = pick(count);
            const std::string& name = Pool[pick(Pool.size())];
            const bool succeeds = NamingRules(rules).Rename(i, name);
            ExpectOutcome(
                succeeds, [&] { store.ItemByIndex(static_cast<std::int32_t>(i))->SetName(name); },
                "rename");
            rules.Rename(i, name);
        } else if (what < 77) {
            store.StoredItems()->Clear();
            rules.names.clear();
        } else if (what < 80) {
            TDane source(nullptr);
            for (std::size_t i = pick(6); i > 0; --i) {
                source.StoredItems()->Add();
            }
            store.SetStoredItems(source.StoredItems());
            rules.names.clear();
            for (std::int32_t i = 0; i < source.StoredItems()->Count(); ++i) {
                rules.Add();
            }
        } else if (what < 92) {
            // A definition whose names may clash, so that the read fails half way.
            std::vector<std::optional<std::string>> items(pick(9));
            for (auto& name : items) {
                if (pick(10) < 7) {
                    name = Pool[pick(Pool.size())];
                }
            }
            ExpectOutcome(
                NamingRules(rules).Read(items), [&] { Read(store, items); }, "read");
            rules.Read(items);
        } else {
            // Written and read back: the names come back, the empty ones as default
            // names, which may clash with a name read later.
            const auto items = PersistedNames(store);
            TMemoryStream written;
            WriteComponent(written, store);
            ExpectOutcome(
                NamingRules(rules).Read(items),
                [&] {
                    written.SetPosition(0);
                    ReadComponent(written, store);
                },
                "read back");
            rules.Read(items);
        }
        ExpectAgreement(("step " + std::to_string(step)).c_str());
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(DaneNamingTest, ItemsLeavingWhileTheStoreIsDestroyedAreNoLongerFound)
{
    std::vector<std::string> found;
    {
        TDane doomed(nullptr);
        for (const char* name : {"menu", "min0", "zam1"}) {
            TDaneItem& item = AddItem(doomed, name, {});
            item.OnDestroy = TNotifyEvent("d", [&doomed, &found, name](TObject*) {
                const TDaneItem* self = doomed.ItemByName(name);
                const TDaneItem* first = doomed.ItemByName("MENU");
                found.push_back(std::string(name) + (self ? " found" : " gone") +
                                (first ? ", menu found" : ", menu gone"));
            });
        }
    }
    EXPECT_EQ(found, (std::vector<std::string>{"zam1 gone, menu found", "min0 gone, menu found",
                                               "menu gone, menu gone"}));
}

// A scan of every name for every candidate made these reads take hours; they
// must simply complete (CTest's time limit stands guard).
TEST_F(DaneNamingTest, TwentyThousandItemsAreNamedReadAndFound)
{
    constexpr std::int32_t Count = 20000;
    for (const bool named : {false, true}) {
        TDane source(nullptr);
        for (std::int32_t i = 0; i < Count; ++i) {
            auto* item = static_cast<TDaneItem*>(source.StoredItems()->Add());
            if (named) {
                item->SetName("Plik" + std::to_string(Count - i));
            }
        }
        TMemoryStream written;
        WriteComponent(written, source);
        written.SetPosition(0);
        ReadComponent(written, store);

        ASSERT_EQ(store.StoredItems()->Count(), Count);
        EXPECT_EQ(store.ItemByIndex(Count - 1)->Name(), named ? "Plik1" : "DaneItem20000");
        EXPECT_EQ(store.ItemByName(named ? "PLIK20000" : "daneitem1"), store.ItemByIndex(0));
        EXPECT_EQ(store.ItemByName(named ? "plik12345" : "DANEITEM7656"), store.ItemByIndex(7655));
        EXPECT_EQ(store.ItemByName("DaneItem20001"), nullptr);
        EXPECT_EQ(static_cast<TDaneItem*>(store.StoredItems()->Add())->Name(),
                  named ? "DaneItem1" : "DaneItem20001");
        EXPECT_THROW(store.ItemByIndex(1)->SetName(store.ItemByIndex(2)->Name()), Exception);
    }
}

} // namespace
} // namespace zimbalo::test
