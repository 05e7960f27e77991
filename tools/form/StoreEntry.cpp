#include "form/StoreEntry.h"

#include "form/FormFiles.h"
#include "toolkit/Errors.h"
#include "toolkit/Reader.h"
#include "toolkit/SameText.h"
#include "toolkit/Writer.h"

#include <string>
#include <utility>
#include <vector>

namespace zimbalo::form {

namespace {

const std::string_view LoadFrom = "LoadFrom";

// Runs `step`, putting `context` in front of the message of whatever it raises.
template <class Step>
auto InContext(const std::string& context, Step step)
{
    try {
        return step();
    } catch (const Exception& failure) {
        throw Exception(context + ": " + failure.Message());
    }
}

std::string StoreContext(const RawEntry& entry)
{
    return "store " + (entry.objectName.empty() ? std::string("(unnamed)") : entry.objectName);
}

std::string ItemContext(const RawEntry& entry, std::size_t index)
{
    return StoreContext(entry) + ", item " + std::to_string(index);
}

// Reads `entry` (a store's entry) into a new TDane as the root of a definition.
std::unique_ptr<TDane> ReadStore(const RawEntry& entry)
{
    Bytes definition(FilerSignature.begin(), FilerSignature.end());
    const Bytes bytes = Serialize(entry);
    definition.insert(definition.end(), bytes.begin(), bytes.end());
    auto store = std::make_unique<TDane>(nullptr);
    TMemoryStream stream(definition);
    ReadOptions options;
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

// The items' property lists, or none when the entry has no StoredItems collection.
std::vector<RawItem>* ItemsOf(RawProperty* storedItems, std::vector<RawItem>& items)
{
    if (storedItems == nullptr || storedItems->value.empty() ||
        storedItems->value[0] != static_cast<std::uint8_t>(TValueType::vaCollection)) {
        return nullptr;
    }
    items = ParseCollection(storedItems->value);
    return &items;
}

struct FileSource {
    std::size_t index;
    std::string name;
};

// Takes LoadFrom out of each item, naming the file in FileName when none is given.
std::vector<FileSource> TakeFileSources(const RawEntry& entry, std::vector<RawItem>& items)
{
    std::vector<FileSource> sources;
    for (std::size_t i = 0; i < items.size(); ++i) {
        RawItem& item = items[i];
        RawProperty* loadFrom = FindProperty(item, LoadFrom);
        if (loadFrom == nullptr) {
            continue;
        }
        const std::string name = InContext(ItemContext(entry, i), [&] {
            if (FindProperty(item, "StoredItem") != nullptr) {
                throw Exception("LoadFrom and StoredItem together");
            }
            return StringValue(*loadFrom);
        });
        std::erase_if(item, [](const RawProperty& p) { return SameText(p.name, LoadFrom); });
        if (FindProperty(item, "FileName") == nullptr) {
            const std::size_t slash = name.rfind('/');
            item.push_back({"FileName", MakeStringValue(slash == std::string::npos
                                                            ? name
                                                            : name.substr(slash + 1))});
        }
        sources.push_back({i, name});
    }
    return sources;
}

} // namespace

Bytes BuildStoreEntry(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder)
{
    RawEntry entry = ParseEntry(bytes);
    const std::string context = StoreContext(entry);
    std::vector<RawItem> items;
    std::vector<FileSource> sources;
    RawProperty* storedItems = FindProperty(entry.properties, "StoredItems");
    if (ItemsOf(storedItems, items) != nullptr) {
        sources = TakeFileSources(entry, items);
        storedItems->value = SerializeCollection(items);
    }
    std::unique_ptr<TDane> store = InContext(context, [&] { return ReadStore(entry); });
    for (const FileSource& source : sources) {
        InContext(ItemContext(entry, source.index), [&] {
            TMemoryStream file(ReadWholeFile(SafeRelativePath(folder, source.name)));
            store->ItemByIndex(static_cast<std::int32_t>(source.index))->LoadFromStream(&file);
            return 0;
        });
    }
    return InContext(context, [&] { return WriteStore(*store); });
}

Bytes ShowStoreEntry(std::span<const std::uint8_t> bytes)
{
    RawEntry entry = ParseEntry(bytes);
    std::vector<RawItem> items;
    RawProperty* storedItems = FindProperty(entry.properties, "StoredItems");
    if (ItemsOf(storedItems, items) == nullptr) {
        return Serialize(entry);
    }
    for (RawItem& item : items) {
        if (FindProperty(item, "Compression") != nullptr) {
            continue;
        }
        // In its place: after the events, before Tag.
        auto place = item.begin();
        while (place != item.end() && place->name.size() > 2 && SameText(place->name.substr(0, 2), "On")) {
            ++place;
        }
        item.insert(place, {"Compression", MakeIdentValue("clDefault")});
    }
    storedItems->value = SerializeCollection(items);
    return Serialize(entry);
}

std::unique_ptr<TDane> OpenStoreEntry(std::span<const std::uint8_t> bytes)
{
    const RawEntry entry = ParseEntry(bytes);
    return InContext(StoreContext(entry), [&] { return ReadStore(entry); });
}

} // namespace zimbalo::form
