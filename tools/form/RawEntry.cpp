/*
 * Takes binary form definitions apart and puts them together by measuring values instead of
 * interpreting them. A ValueInput reads from a memory stream, and the stream's positions before
 * and after a skip mark the raw bytes to keep. ParseEntry and ParseCollection cut out such pieces,
 * and their Serialize counterparts write them back with the closing zeros that EndOfList consumed.
 * RewriteStores and VisitStores share one recursive walk, which differs only in whether it has an
 * output to fill.
 */
#include "form/RawEntry.h"

#include "base/Errors.h"
#include "base/SameText.h"
#include "form/FailureContext.h"
#include "toolkit/ValueIO.h"

#include <algorithm>

namespace zimbalo::form {

namespace {

// Class name, object name, properties, children.
void SkipEntry(ValueInput& input, int depth)
{
    CheckNestingDepth(depth);
    // A name is a length byte and that many characters: a 5 followed by "TDane" reads one byte and
    // skips five.
    input.Skip(input.ReadByte());
    input.Skip(input.ReadByte());
    input.SkipProperties(depth + 1);
    while (!input.EndOfList()) {
        SkipEntry(input, depth + 1);
    }
}

// Copies the half-open range [from, to), so the result does not depend on the stream's lifetime.
Bytes Slice(const TMemoryStream& stream, std::int64_t from, std::int64_t to)
{
    const auto bytes = stream.Bytes();
    return Bytes(bytes.begin() + from, bytes.begin() + to);
}

void Append(Bytes& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void AppendShortString(Bytes& out, std::string_view text)
{
    TMemoryStream stream;
    ValueOutput(stream).WriteShortString(text);
    Append(out, stream.Bytes());
}

std::vector<RawProperty> ParseProperties(ValueInput& input, TMemoryStream& stream, int depth)
{
    std::vector<RawProperty> properties;
    while (!input.EndOfList()) {
        RawProperty property;
        property.name = input.ReadShortString();
        // Taken after the name and before the kind byte, so the slice holds the complete value.
        const std::int64_t start = stream.Position();
        input.SkipValue(depth + 1);
        property.value = Slice(stream, start, stream.Position());
        properties.push_back(std::move(property));
    }
    return properties;
}

void AppendProperties(Bytes& out, const std::vector<RawProperty>& properties)
{
    for (const RawProperty& property : properties) {
        AppendShortString(out, property.name);
        Append(out, property.value);
    }
    // The zero stands where the next name's length byte would be. For the same reason a property
    // with an empty name would read back as the end of the list.
    out.push_back(0);
}

// A store's StoredItems value (its kind byte next), as SkipValue at `depth` would
// skip it, but a failure names the item, with its Name when that has been read.
void SkipStoredItems(ValueInput& input, TMemoryStream& stream, const std::string& store, int depth)
{
    CheckNestingDepth(depth);
    // The caller has only peeked at this byte, so it is consumed here.
    input.ReadByte();
    for (std::size_t index = 0; !input.EndOfList(); ++index) {
        // Declared outside the try so that the handler can use it; it stays empty for a failure
        // that comes before the item's Name.
        std::string name;
        try {
            if (input.ReadValueType() != TValueType::vaList) {
                throw InvalidPropertyValue();
            }
            while (!input.EndOfList()) {
                RawProperty property;
                property.name = input.ReadShortString();
                const std::int64_t start = stream.Position();
                input.SkipValue(depth + 1);
                // Only the Name is copied out, while other values, however large, are just
                // skipped.
                if (SameText(property.name, "Name")) {
                    property.value = Slice(stream, start, stream.Position());
                    // NameOf gives "" for a Name that is not a string, so a wrong kind here does
                    // not become a failure of its own.
                    name = NameOf(property);
                }
            }
        } catch (const Exception& failure) {
            throw EPlacedError(ItemContext(store, index, name) + ": " + failure.Message());
        }
    }
}

// A store's entry, as SkipEntry would skip it, but a failure names the store and,
// inside StoredItems, the item: "store Grafika, item 2 'zam0': Stream read error".
void SkipStoreEntry(ValueInput& input, TMemoryStream& stream, int depth)
{
    CheckNestingDepth(depth);
    input.Skip(input.ReadByte());
    const std::string store = StoreContext(input.ReadShortString());
    InContext(store, [&] {
        while (!input.EndOfList()) {
            const std::string name = input.ReadShortString();
            // Peeking leaves the kind byte in place, so a StoredItems value of another kind can
            // still be skipped whole by SkipValue.
            if (SameText(name, "StoredItems") &&
                input.PeekByte() == static_cast<std::uint8_t>(TValueType::vaCollection)) {
                SkipStoredItems(input, stream, store, depth + 1);
            } else {
                input.SkipValue(depth + 1);
            }
        }
        // Objects nested in a store are passed over as part of its bytes, so a TDane inside
        // another is not handed to `rewrite` separately.
        while (!input.EndOfList()) {
            SkipEntry(input, depth + 1);
        }
    });
}

// Copies the definition into `out` (when given), with every store's entry replaced
// by what `rewrite` makes of it.
void RewriteEntry(ValueInput& input, TMemoryStream& stream, Bytes* out, const StoreRewrite& rewrite,
                  int depth)
{
    CheckNestingDepth(depth);
    const std::int64_t start = stream.Position();
    const std::string className = input.ReadShortString();
    input.Skip(input.ReadByte());
    if (SameText(className, "TDane")) {
        // The class is known only once its name has been read, so the walk returns to the start of
        // the entry and measures all of it, this time with the store named in failures.
        stream.SetPosition(start);
        SkipStoreEntry(input, stream, depth);
        // A view into the walk's stream, not a copy; it must not be kept after the walk ends.
        const std::span<const std::uint8_t> entry = stream.Bytes().subspan(
            static_cast<std::size_t>(start), static_cast<std::size_t>(stream.Position() - start));
        if (out != nullptr) {
            Append(*out, rewrite(entry));
        } else {
            rewrite(entry);
        }
        return;
    }
    input.SkipProperties(depth + 1);
    if (out != nullptr) {
        // Copies the names and the properties with their closing zero. The children are left to
        // the recursion, which may replace some of them.
        Append(*out, stream.Bytes().subspan(static_cast<std::size_t>(start),
                                            static_cast<std::size_t>(stream.Position() - start)));
    }
    while (!input.EndOfList()) {
        RewriteEntry(input, stream, out, rewrite, depth + 1);
    }
    if (out != nullptr) {
        // EndOfList consumed the zero that closes the children, so it is written again here.
        out->push_back(0);
    }
}

void WalkDefinition(std::span<const std::uint8_t> definition, Bytes* out,
                    const StoreRewrite& rewrite)
{
    TMemoryStream stream(definition);
    ValueInput input(stream);
    if (input.ReadChars(static_cast<std::int64_t>(FilerSignature.size())) != FilerSignature) {
        throw EReadError("Invalid stream format");
    }
    if (out != nullptr) {
        out->assign(FilerSignature.begin(), FilerSignature.end());
    }
    // The root counts as depth 1. It may itself be a store, in which case the whole entry goes to
    // `rewrite`.
    RewriteEntry(input, stream, out, rewrite, 1);
    // Checked last, so `rewrite` has already run for every store when this fails.
    if (input.Remaining() != 0) {
        throw EReadError("Unexpected data after the definition");
    }
}

} // namespace

RawEntry ParseEntry(std::span<const std::uint8_t> bytes)
{
    TMemoryStream stream(bytes);
    ValueInput input(stream);
    RawEntry entry;
    entry.className = input.ReadShortString();
    entry.objectName = input.ReadShortString();
    entry.properties = ParseProperties(input, stream, 1);
    // The rest is kept unread, so damage in a nested entry goes unnoticed here. An entry without
    // children leaves the single byte 0x00.
    entry.children = Slice(stream, stream.Position(), stream.Size());
    return entry;
}

std::string EntryObjectName(std::span<const std::uint8_t> bytes)
{
    // Two names of at most 1 + 255 bytes each fit in 512, so a large entry is not loaded for its
    // name alone. The minimum keeps first() within a shorter input.
    TMemoryStream stream(bytes.first(std::min<std::size_t>(bytes.size(), 2 * 256)));
    ValueInput input(stream);
    input.Skip(input.ReadByte());
    return input.ReadShortString();
}

Bytes Serialize(const RawEntry& entry)
{
    Bytes out;
    AppendShortString(out, entry.className);
    AppendShortString(out, entry.objectName);
    AppendProperties(out, entry.properties);
    // The children already end with their closing zero, so none is added.
    Append(out, entry.children);
    return out;
}

std::vector<RawItem> ParseCollection(std::span<const std::uint8_t> value)
{
    TMemoryStream stream(value);
    ValueInput input(stream);
    if (input.ReadValueType() != TValueType::vaCollection) {
        throw InvalidPropertyValue();
    }
    std::vector<RawItem> items;
    while (!input.EndOfList()) {
        if (input.ReadValueType() != TValueType::vaList) {
            throw InvalidPropertyValue();
        }
        // Consumes the item's closing zero as well, leaving the next item's kind byte or the end
        // of the collection.
        items.push_back(ParseProperties(input, stream, 2));
    }
    return items;
}

Bytes SerializeCollection(const std::vector<RawItem>& items)
{
    // With no items the result is two bytes, 0x0E and 0x00.
    Bytes out{static_cast<std::uint8_t>(TValueType::vaCollection)};
    for (const RawItem& item : items) {
        out.push_back(static_cast<std::uint8_t>(TValueType::vaList));
        AppendProperties(out, item);
    }
    out.push_back(0);
    return out;
}

// The first match wins if a name occurs twice. The pointer leads into the vector, so inserting or
// removing properties can invalidate it.
RawProperty* FindProperty(std::vector<RawProperty>& properties, std::string_view name)
{
    for (RawProperty& property : properties) {
        if (SameText(property.name, name)) {
            return &property;
        }
    }
    return nullptr;
}

std::string StringValue(const RawProperty& property)
{
    TMemoryStream stream(property.value);
    ValueInput input(stream);
    const TValueType kind = input.ReadValueType();
    // The two kinds differ in their length field: one byte for vaString, four for vaLString.
    if (kind == TValueType::vaString) {
        return input.ReadShortString();
    }
    if (kind == TValueType::vaLString) {
        return input.ReadChars(input.ReadUInt32());
    }
    throw InvalidPropertyValue();
}

std::string NameOf(const RawProperty& property)
{
    // An empty value counts as kind 0, which is neither string kind, so it gives "" too. A string
    // value that is cut short still fails in StringValue.
    const std::uint8_t kind = property.value.empty() ? 0 : property.value[0];
    if (kind != static_cast<std::uint8_t>(TValueType::vaString) &&
        kind != static_cast<std::uint8_t>(TValueType::vaLString)) {
        return std::string();
    }
    return StringValue(property);
}

Bytes MakeStringValue(std::string_view text)
{
    TMemoryStream stream;
    ValueOutput(stream).WriteString(text);
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

Bytes MakeIdentValue(std::string_view ident)
{
    TMemoryStream stream;
    ValueOutput(stream).WriteIdent(ident);
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

Bytes RewriteStores(std::span<const std::uint8_t> definition, const StoreRewrite& rewrite)
{
    // Filled locally, so a failure midway gives the caller no partial definition.
    Bytes out;
    WalkDefinition(definition, &out, rewrite);
    return out;
}

void VisitStores(std::span<const std::uint8_t> definition, const StoreVisit& visit)
{
    // With no output the walk ignores what the callback returns, so the empty Bytes only satisfies
    // the StoreRewrite signature.
    WalkDefinition(definition, nullptr, [&](std::span<const std::uint8_t> entry) {
        visit(entry);
        return Bytes();
    });
}

} // namespace zimbalo::form
