#include "form/StoreEntry.h"

#include "base/Errors.h"
#include "base/SameText.h"
#include "form/FailureContext.h"
#include "form/FormFiles.h"
#include "textform/TextForm.h"
#include "toolkit/Reader.h"
#include "toolkit/Writer.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zimbalo::form {

namespace {

const std::string_view LoadFrom = "LoadFrom";

// Reads `entry` (a store's entry) into a new TDane as the root of a definition.
std::unique_ptr<TDane> ReadStore(std::span<const std::uint8_t> entry, ReadOptions options)
{
    TMemoryStream stream;
    stream.WriteBuffer(FilerSignature.data(), static_cast<std::int64_t>(FilerSignature.size()));
    stream.WriteBuffer(entry.data(), static_cast<std::int64_t>(entry.size()));
    stream.SetPosition(0);
    auto store = std::make_unique<TDane>(nullptr);
    options.keepUnboundHandlers = true;
    ReadComponent(stream, *store, options);
    return store;
}

Bytes WriteStore(TDane& store)
{
    TMemoryStream stream;
    WriteComponent(stream, store);
    const auto bytes = stream.Bytes();
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(FilerSignature.size()), bytes.end());
}

// The item lists of every StoredItems collection value of the entry, in order.
std::vector<RawProperty*> StoredItemLists(RawEntry& entry)
{
    std::vector<RawProperty*> lists;
    for (RawProperty& property : entry.properties) {
        if (SameText(property.name, "StoredItems") && !property.value.empty() &&
            property.value[0] == static_cast<std::uint8_t>(TValueType::vaCollection)) {
            lists.push_back(&property);
        }
    }
    return lists;
}

// An item's file comes from LoadFrom or from StoredItem, never both.
void RefuseTwoSources(RawEntry& entry, const std::string& store)
{
    for (RawProperty* list : StoredItemLists(entry)) {
        std::vector<RawItem> items = ParseCollection(list->value);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (FindProperty(items[i], LoadFrom) != nullptr &&
                FindProperty(items[i], "StoredItem") != nullptr) {
                const RawProperty* name = FindProperty(items[i], "Name");
                throw EPlacedError(ItemContext(store, i, name != nullptr ? NameOf(*name) : "") +
                                   ": LoadFrom and StoredItem together");
            }
        }
    }
}

std::string LastNamePart(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

Bytes BuildStoreEntry(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder)
{
    RawEntry entry = ParseEntry(bytes);
    const std::string store = StoreContext(entry.objectName);
    // The store is no container: what the reader would make of an object in its
    // entry is another store's or control's business, and no file of its goes astray.
    if (entry.children.size() != 1) {
        throw EPlacedError(store + ": holds the object " +
                           QuotedString(EntryObjectName(entry.children)) +
                           "; a store holds no objects");
    }
    RefuseTwoSources(entry, store);

    // LoadFrom is read by the component's own reader, at its place, for the item it
    // is written in: a later StoredItems list that replaces the items drops it with
    // them. The file is loaded once reading is done, at the item's final Compression.
    std::map<std::pair<const TCollection*, std::int32_t>, std::string> files; // item → LoadFrom
    ReadOptions options;
    options.extraProperty = [&](TPersistent& object, std::string_view name, TReader& reader) {
        auto* item = dynamic_cast<TDaneItem*>(&object);
        if (item == nullptr || !SameText(name, LoadFrom)) {
            return false;
        }
        std::string file = reader.ReadString();
        // Taken while the store is loading; a FileName later in the item replaces it.
        if (item->FileName().empty()) {
            item->SetFileName(LastNamePart(file));
        }
        files[{item->Collection(), item->ID()}] = std::move(file);
        return true;
    };
    std::unique_ptr<TDane> dane = InContext(store, [&] { return ReadStore(bytes, options); });

    TDaneItems& items = *dane->StoredItems();
    for (std::int32_t i = 0; i < items.Count(); ++i) {
        TDaneItem& item = *items.Items(i);
        const auto file = files.find({item.Collection(), item.ID()});
        if (file == files.end()) {
            continue;
        }
        InContext(ItemContext(store, static_cast<std::size_t>(i), item.Name()), [&] {
            TMemoryStream source(ReadFileInFolder(folder, file->second));
            item.LoadFromStream(&source);
        });
    }
    return InContext(store, [&] { return WriteStore(*dane); });
}

Bytes ShowStoreEntry(std::span<const std::uint8_t> bytes)
{
    RawEntry entry = ParseEntry(bytes);
    for (RawProperty* list : StoredItemLists(entry)) {
        std::vector<RawItem> items = ParseCollection(list->value);
        for (RawItem& item : items) {
            if (FindProperty(item, "Compression") != nullptr) {
                continue;
            }
            // In its place: after the events, before Tag.
            auto place = item.begin();
            while (place != item.end() && place->name.size() > 2 &&
                   SameText(place->name.substr(0, 2), "On")) {
                ++place;
            }
            item.insert(place, {"Compression", MakeIdentValue("clDefault")});
        }
        list->value = SerializeCollection(items);
    }
    return Serialize(entry);
}

std::unique_ptr<TDane> OpenStoreEntry(std::span<const std::uint8_t> bytes)
{
    return InContext(StoreContext(EntryObjectName(bytes)), [&] { return ReadStore(bytes, {}); });
}

void CheckStoreReadsBack(std::span<const std::uint8_t> bytes)
{
    InContext(StoreContext(EntryObjectName(bytes)) + ", read back", [&] { ReadStore(bytes, {}); });
}

} // namespace zimbalo::form
