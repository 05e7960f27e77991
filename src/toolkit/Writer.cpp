/*
 * Walks a component tree depth first and writes it out as it goes, so an exception leaves the part
 * already written in the stream. WriteEntry hands a component to WriteProperties, which sends
 * published properties through WriteProperty and then lets the object call back into
 * DefineProperty and DefineBinaryProperty. Nested objects and collection items come back into
 * WriteProperties. Two fields are shared along the way: root_, which must be set before the first
 * entry because GetChildren is given it, and prefix_, the dotted path put before property names,
 * which whoever changes it must restore.
 */
#include "toolkit/Writer.h"

#include "base/Errors.h"
#include "toolkit/Collection.h"

namespace zimbalo {

namespace {

// Writes the names of a set's members: element i is bit i.
void WriteSetNames(ValueOutput& output, const PropInfo& info, std::int64_t bits,
                   const std::string& fullName)
{
    output.WriteValueType(TValueType::vaSet);
    // Unsigned, so that bit 63 is tested like the others. Bits of 5 write the names of elements 0
    // and 2.
    const auto mask = static_cast<std::uint64_t>(bits);
    for (std::size_t element = 0; element < 64; ++element) {
        if ((mask >> element & 1u) == 0) {
            continue;
        }
        const std::string_view name = info.type->Name(static_cast<std::int64_t>(element));
        // An empty name would be written as a single 0x00, which ends the set, and the remaining
        // names would be read as something else.
        if (name.empty()) {
            throw EWriteError("Set element " + std::to_string(element) + " of " + fullName +
                              " has no name");
        }
        output.WriteShortString(name);
    }
    output.WriteByte(0);
}

} // namespace

TWriter::TWriter(TStream& stream) : output_(stream) {}

void TWriter::WriteRootComponent(TComponent& root)
{
    root_ = &root;
    output_.Stream().WriteBuffer(FilerSignature.data(),
                                 static_cast<std::int64_t>(FilerSignature.size()));
    WriteEntry(root);
}

void TWriter::WriteEntry(TComponent& component)
{
    output_.WriteShortString(component.ClassName());
    output_.WriteShortString(component.Name());
    WriteProperties(component);
    // This 0x00 closes the properties and the one below closes the children. Both are written even
    // when there is nothing to close, so a component without either ends in 00 00.
    output_.WriteListEnd();
    component.GetChildren([this](TComponent& child) { WriteEntry(child); }, *root_);
    output_.WriteListEnd();
}

void TWriter::WriteProperties(TPersistent& object)
{
    for (const PropInfo& info : object.Published().Entries()) {
        if (info.IsStored(object)) {
            WriteProperty(object, info);
        }
    }
    // The object is given this writer as its filer. The current prefix_ still applies, so a
    // property defined by a nested object gets the dotted name too.
    object.DefineProperties(*this);
}

void TWriter::WriteProperty(TPersistent& object, const PropInfo& info)
{
    const std::string fullName = prefix_ + info.name;
    // Handled before a name is written, because the object has no value of its own in the stream;
    // only its properties appear. A null object therefore leaves no trace.
    if (info.kind == PropKind::Object) {
        // A nested object adds its own properties under "Name.".
        TPersistent* nested = info.getObject(object);
        if (nested == nullptr) {
            return;
        }
        // The old prefix is put back on the exception path as well, so the writer's path stays
        // right if a caller catches the error.
        const std::string saved = prefix_;
        prefix_ = fullName + ".";
        try {
            WriteProperties(*nested);
        } catch (...) {
            prefix_ = saved;
            throw;
        }
        prefix_ = saved;
        return;
    }

    // From here on a value must follow, since the reader expects one after each name.
    output_.WriteShortString(fullName);
    switch (info.kind) {
    case PropKind::Integer:
        output_.WriteInteger(info.getOrdinal(object));
        break;
    case PropKind::Boolean:
        output_.WriteBoolean(info.getOrdinal(object) != 0);
        break;
    case PropKind::Enumeration: {
        const std::int64_t ordinal = info.getOrdinal(object);
        // The name is stored, not the number, so an ordinal without one cannot be expressed.
        const std::string_view name = info.type->Name(ordinal);
        if (name.empty()) {
            throw EWriteError("Value " + std::to_string(ordinal) + " of " + fullName +
                              " has no name");
        }
        output_.WriteIdent(name);
        break;
    }
    case PropKind::Set:
        WriteSetNames(output_, info, info.getOrdinal(object), fullName);
        break;
    case PropKind::String:
        output_.WriteString(info.getString(object));
        break;
    case PropKind::Collection: {
        TCollection* collection = info.getCollection(object);
        if (collection == nullptr) {
            // The property name is already out, so a missing collection needs a value as well. Nil
            // keeps it distinct from an empty collection, which is written as 0E 00.
            output_.WriteValueType(TValueType::vaNil);
        } else {
            WriteCollection(*collection);
        }
        break;
    }
    case PropKind::Event:
        output_.WriteIdent(info.getHandlerName(object));
        break;
    case PropKind::Object:
        break;
    }
}

void TWriter::WriteCollection(TCollection& collection)
{
    // Item properties are named from the item, not from the collection's path.
    const std::string saved = prefix_;
    prefix_.clear();
    try {
        output_.WriteValueType(TValueType::vaCollection);
        for (std::int32_t i = 0; i < collection.Count(); ++i) {
            // Two items without properties give 0E 01 00 01 00 00: each item is opened and closed,
            // then the collection is closed.
            output_.WriteValueType(TValueType::vaList);
            WriteProperties(*collection.Items(i));
            output_.WriteListEnd();
        }
        output_.WriteListEnd();
    } catch (...) {
        prefix_ = saved;
        throw;
    }
    prefix_ = saved;
}

void TWriter::DefineProperty(std::string_view name,
                             const std::function<void(TReader&)>& /*readData*/,
                             const std::function<void(TWriter&)>& writeData, bool hasData)
{
    // An empty writeData is passed over, as calling it would throw. Since the name goes out first,
    // writeData must write exactly one value through this writer.
    if (hasData && writeData) {
        output_.WriteShortString(prefix_ + std::string(name));
        writeData(*this);
    }
}

void TWriter::DefineBinaryProperty(std::string_view name,
                                   const std::function<void(TStream&)>& /*readData*/,
                                   const std::function<void(TStream&)>& writeData, bool hasData)
{
    if (!hasData || !writeData) {
        return;
    }
    output_.WriteShortString(prefix_ + std::string(name));
    // The byte count stands before the bytes but is known only once writeData has finished, so the
    // data is gathered in memory first. Three bytes come out as 0A 03 00 00 00 and then the bytes.
    // Writing nothing still stores the property, with a count of 0.
    TMemoryStream data;
    writeData(data);
    output_.WriteBinary(data.Bytes());
}

void WriteComponent(TStream& stream, TComponent& root)
{
    // A new writer for each call starts with an empty prefix_.
    TWriter(stream).WriteRootComponent(root);
}

} // namespace zimbalo
