#pragma once
// A window definition taken apart only as far as zimbalo-form needs, without
// knowing any class: entries with their properties as name and raw value bytes,
// and a collection value as items of such properties. Putting the parts back
// together gives the bytes they came from.
//
// RewriteStores walks a whole definition ("TPF0" and one root entry) and lets
// `rewrite` replace the bytes of every entry whose class is TDane (ignoring ASCII
// case); all other bytes are copied as they are. VisitStores walks it the same way
// and only shows each store's entry to `visit`. Bad input fails with the toolkit's
// reader messages ("Stream read error", "Invalid stream format", ...); inside a
// store's entry the message names the store and, within its StoredItems lists, the
// item (FailureContext.h): "store Grafika, item 2 'zam0': Stream read error".

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zimbalo::form {

using Bytes = std::vector<std::uint8_t>;

struct RawProperty {
    std::string name;
    Bytes value; // the kind byte and the value's data
};

using RawItem = std::vector<RawProperty>;

struct RawEntry {
    std::string className;
    std::string objectName;
    std::vector<RawProperty> properties;
    Bytes children; // the nested entries and the closing 0x00, as stored
};

RawEntry ParseEntry(std::span<const std::uint8_t> entry);
// The object name of an entry, without taking the rest apart.
std::string EntryObjectName(std::span<const std::uint8_t> entry);
Bytes Serialize(const RawEntry& entry);

// The items of a collection value (kind 0x0E) and back.
std::vector<RawItem> ParseCollection(std::span<const std::uint8_t> value);
Bytes SerializeCollection(const std::vector<RawItem>& items);

// The property called `name` (ignoring ASCII case), or null.
RawProperty* FindProperty(std::vector<RawProperty>& properties, std::string_view name);

// A string value (kinds 0x06, 0x0C) as text; any other kind is "Invalid property value".
std::string StringValue(const RawProperty& property);
// The text of a string value, or "" for any other kind (for naming an item in a message).
std::string NameOf(const RawProperty& property);
Bytes MakeStringValue(std::string_view text);
Bytes MakeIdentValue(std::string_view ident);

using StoreRewrite = std::function<Bytes(std::span<const std::uint8_t> entry)>;
Bytes RewriteStores(std::span<const std::uint8_t> definition, const StoreRewrite& rewrite);
using StoreVisit = std::function<void(std::span<const std::uint8_t> entry)>;
void VisitStores(std::span<const std::uint8_t> definition, const StoreVisit& visit);

} // namespace zimbalo::form
