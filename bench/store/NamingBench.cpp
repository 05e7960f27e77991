// What naming costs when a store is read: a definition of 1,000, 10,000 and
// 100,000 empty items is read into a new store (which is then freed), with the
// items under
//   DefaultNames   their default names, DaneItem1 ... DaneItemN;
//   Named          names of their own ("Plik<N>" ... "Plik1"), each item passing
//                  through DaneItem1 on its way;
//   ReversedNumbers DaneItemN ... DaneItem1, so that numbers are held out of order.
// The reference, measured in the same run, reads the very same bytes into a plain
// component whose items have the same properties and keep whatever name they are
// given: no default naming, no naming rule. The ratio is what naming and the name
// index add to reading: a small factor at every size (goal: under 10; scanning
// every name for every item multiplied it a hundredfold for each tenfold count).
// The CPU time of the 100,000-item reads shows the goal of well under a second.

#include "common/RatioReport.h"

#include "store/Store.h"
#include "toolkit/Reader.h"
#include "toolkit/Writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace zimbalo;

enum class Names { DefaultNames, Named, ReversedNumbers };

const char* const NamesText[] = {"DefaultNames", "Named", "ReversedNumbers"};
constexpr std::int64_t Counts[] = {1000, 10000, 100000};

// An item with the published properties of TDaneItem and none of its rules.
class TPlainItem : public TCollectionItem {
public:
    ZIMBALO_CLASS_NAME(TPlainItem)
    using TCollectionItem::TCollectionItem;

    const PropertyTable& Published() const override
    {
        static const PropertyTable table =
            Publisher<TPlainItem>(TCollectionItem::StaticPublished())
                .Integer("Tag", &TPlainItem::Tag, &TPlainItem::SetTag, Stored::Always())
                .String("Name", &TPlainItem::GetDisplayName, &TPlainItem::SetDisplayName)
                .Integer("FileSize", &TPlainItem::Tag, [](TPlainItem&, std::int32_t) {})
                .Integer("Size", &TPlainItem::Tag, [](TPlainItem&, std::int32_t) {})
                .String("Ratio", &TPlainItem::GetDisplayName,
                        [](TPlainItem&, const std::string&) {})
                .Build();
        return table;
    }
    std::string GetDisplayName() const override { return name_; }
    void SetDisplayName(const std::string& value) override { name_ = value; }
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }

private:
    std::string name_;
    std::int32_t tag_ = 0;
};

// A component with the published properties of TDane, holding plain items.
class TPlainStore : public TComponent {
public:
    ZIMBALO_CLASS_NAME(TPlainStore)
    explicit TPlainStore(TComponent* owner) : TComponent(owner) {}

    const PropertyTable& Published() const override
    {
        static const PropertyTable table =
            Publisher<TPlainStore>(TComponent::StaticPublished())
                .Integer("OriginalSize", &TPlainStore::Zero, [](TPlainStore&, std::int32_t) {})
                .String("Ratio", &TPlainStore::Empty, [](TPlainStore&, const std::string&) {})
                .Integer("Size", &TPlainStore::Zero, [](TPlainStore&, std::int32_t) {})
                .Collection("StoredItems", &TPlainStore::Items)
                .Build();
        return table;
    }
    TCollection* Items() const { return &items_; }
    std::int32_t Zero() const { return 0; }
    std::string Empty() const { return {}; }

private:
    mutable TCollection items_{ItemClass<TPlainItem>()};
};

// The definition of a store of `count` empty items named as `names` says.
std::vector<std::uint8_t> MakeDefinition(Names names, std::int64_t count)
{
    TDane store(nullptr);
    store.SetName("Grafika");
    for (std::int64_t i = 0; i < count; ++i) {
        auto* item = static_cast<TDaneItem*>(store.StoredItems()->Add());
        if (names == Names::Named) {
            item->SetName("Plik" + std::to_string(count - i));
        } else if (names == Names::ReversedNumbers) {
            item->SetName("DaneItem" + std::to_string(count - i) + "_"); // a free stand-in
        }
    }
    if (names == Names::ReversedNumbers) {
        for (std::int32_t i = 0; i < store.StoredItems()->Count(); ++i) {
            store.ItemByIndex(i)->SetName("DaneItem" + std::to_string(count - i));
        }
    }
    TMemoryStream out;
    WriteComponent(out, store);
    return {out.Bytes().begin(), out.Bytes().end()};
}

const std::vector<std::uint8_t>& Definition(Names names, std::int64_t count)
{
    static std::map<std::pair<Names, std::int64_t>, std::vector<std::uint8_t>> made;
    auto& definition = made[{names, count}];
    if (definition.empty()) {
        definition = MakeDefinition(names, count);
    }
    return definition;
}

template <class Store>
void Read(benchmark::State& state, Names names)
{
    RegisterDaneClasses();
    const std::int64_t count = state.range(0);
    TMemoryStream definition(Definition(names, count));
    for (auto _ : state) {
        definition.SetPosition(0);
        Store store(nullptr);
        ReadComponent(definition, store);
        benchmark::DoNotOptimize(store.Name());
    }
    {
        definition.SetPosition(0);
        Store store(nullptr);
        ReadComponent(definition, store);
        if constexpr (std::is_same_v<Store, TDane>) {
            const std::string last = names == Names::Named ? "plik1"
                                     : names == Names::DefaultNames
                                         ? "daneitem" + std::to_string(count)
                                         : "daneitem1";
            if (store.ItemByName(last) != store.ItemByIndex(static_cast<std::int32_t>(count - 1))) {
                state.SkipWithError("the last item is not found by its name");
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void RegisterAll()
{
    for (const Names names : {Names::DefaultNames, Names::Named, Names::ReversedNumbers}) {
        const std::string kind = NamesText[static_cast<int>(names)];
        for (const auto& [prefix, function] :
             {std::pair{std::string("ReadStore_"), &Read<TDane>},
              std::pair{std::string("Reference_ReadPlain_"), &Read<TPlainStore>}}) {
            auto* run = benchmark::RegisterBenchmark((prefix + kind).c_str(), function, names);
            for (const std::int64_t count : Counts) {
                run->Arg(count);
            }
            run->Unit(benchmark::kMillisecond);
        }
    }
}

void PrintSummary(const bench::RatioReporter& reporter)
{
    std::printf("\nNaming's share of reading: store / plain component (same bytes, same run)\n");
    for (const char* kind : NamesText) {
        for (const std::int64_t count : Counts) {
            const std::string suffix = std::string(kind) + "/" + std::to_string(count);
            reporter.PrintRatio("ReadStore_" + suffix, "Reference_ReadPlain_" + suffix,
                                "goal under 10 at every size");
        }
    }
    std::printf("\nReading 100,000 items (goal: well under 1 s):\n");
    for (const char* kind : NamesText) {
        const std::string name = std::string("ReadStore_") + kind + "/100000";
        if (const auto* run = reporter.Find(name)) {
            std::printf("  %-34s %.0f ms\n", name.c_str(),
                        run->GetAdjustedCPUTime() * 1000.0 /
                            benchmark::GetTimeUnitMultiplier(run->time_unit));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
