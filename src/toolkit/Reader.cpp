#include "toolkit/Reader.h"

#include "base/Errors.h"
#include "base/SameText.h"
#include "toolkit/ClassRegistry.h"
#include "toolkit/Collection.h"

#include <algorithm>
#include <utility>

namespace zimbalo {

namespace {

EReadError UnknownProperty(std::string_view name)
{
    return EReadError("Property " + std::string(name) + " does not exist");
}

// The parts of a dotted property name: "Font.Name" → "Font", "Name".
std::vector<std::string_view> SplitPath(std::string_view name)
{
    // The result has at least one part, so callers may use back(); "A..B" gives "A", "", "B". The
    // parts are views into `name`, which must outlive them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        parts.push_back(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

} // namespace

TReader::TReader(TStream& stream, ReadOptions options)
    : input_(stream), options_(std::move(options))
{
}

void TReader::ReadRootComponent(TComponent& root)
{
    root_ = &root;
    loaded_.clear();
    // Checked before the flags are set, so a stream of another format leaves the root's state as
    // it was.
    if (input_.ReadChars(static_cast<std::int64_t>(FilerSignature.size())) != FilerSignature) {
        throw EReadError("Invalid stream format");
    }
    root.Include(csLoading);
    root.Include(csReading);
    loaded_.push_back(&root);
    try {
        ReadEntry(nullptr, 1);
    } catch (...) {
        // Undo what this reading made, newest first; the root stays, out of loading.
        for (auto made = loaded_.rbegin(); made != loaded_.rend(); ++made) {
            if (*made != &root) {
                delete *made;
            }
        }
        loaded_.clear();
        root.Exclude(csReading);
        root.Exclude(csLoading);
        throw;
    }
    // Taken out of the member first, so loaded_ is already empty when Loaded runs.
    const std::vector<TComponent*> loaded = std::move(loaded_);
    loaded_.clear();
    // Two passes: the flags come off all the components before the first Loaded call, so no Loaded
    // meets a component still marked as loading.
    for (TComponent* component : loaded) {
        component->Exclude(csReading);
        component->Exclude(csLoading);
    }
    for (TComponent* component : loaded) {
        component->Loaded();
    }
}

void TReader::ReadEntry(TComponent* parent, int depth)
{
    // Components and collections share one depth count: the root is 1, its child 2, and a
    // collection property of that child 3.
    CheckNestingDepth(depth);
    const std::string className = input_.ReadShortString();
    const std::string objectName = input_.ReadShortString();
    // The root already exists, so its stored class name is only read past.
    TComponent* component = root_;
    if (parent != nullptr) {
        component = CreateComponent(className, root_);
        // Recorded before anything below can throw, so that the cleanup in ReadRootComponent
        // deletes it.
        loaded_.push_back(component);
        component->Include(csLoading);
        component->Include(csReading);
        if (component->Owner() != root_) {
            throw EReadError("Class " + className + " did not take the definition's root as owner");
        }
    }
    component->SetName(objectName);
    // The parent is set before the properties are read, so setters run with it in place.
    if (parent != nullptr) {
        component->SetParentComponent(parent);
    }
    ReadProperties(*component, depth);
    // Children follow the property list as a second list. No end marker is read separately, so
    // both loops rely on EndOfList to consume it.
    while (!input_.EndOfList()) {
        ReadEntry(component, depth + 1);
    }
}

void TReader::ReadProperties(TPersistent& object, int depth)
{
    while (!input_.EndOfList()) {
        ReadProperty(object, depth);
    }
}

void TReader::ReadProperty(TPersistent& object, int depth)
{
    const std::string fullName = input_.ReadShortString();
    const std::vector<std::string_view> path = SplitPath(fullName);
    TPersistent* target = &object;
    // Every part but the last must name an Object property. For "Font.Name" the loop moves target
    // to the Font object, and "Name" is then looked up in that object's own table.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const PropInfo* info = target->Published().Find(path[i]);
        if (info == nullptr || info->kind != PropKind::Object) {
            throw UnknownProperty(fullName);
        }
        target = info->getObject(*target);
        if (target == nullptr) {
            throw UnknownProperty(fullName);
        }
    }
    const std::string_view last = path.back();
    if (const PropInfo* info = target->Published().Find(last)) {
        if (info->kind == PropKind::Object) {
            throw InvalidPropertyValue();
        }
        ReadPropertyValue(*target, *info, depth);
        return;
    }
    // Saved and put back below, so that a nested call made while DefineProperties runs leaves the
    // outer name and flag intact.
    const std::string savedName = std::move(propName_);
    const bool savedHandled = propHandled_;
    propName_ = std::string(last);
    propHandled_ = false;
    target->DefineProperties(*this);
    const bool handled = propHandled_;
    propName_ = savedName;
    propHandled_ = savedHandled;
    // The callback is asked only when no declared property matched. If it returns true it must
    // have read the whole value, or the next property name would be read from the wrong place.
    if (!handled && !(options_.extraProperty && options_.extraProperty(*target, last, *this))) {
        throw UnknownProperty(fullName);
    }
}

void TReader::ReadPropertyValue(TPersistent& object, const PropInfo& info, int depth)
{
    // The type tag comes first; the property's kind then decides which tags are accepted and what
    // is read after them.
    const TValueType kind = input_.ReadValueType();
    switch (info.kind) {
    case PropKind::Integer:
        info.setOrdinal(object, input_.ReadIntegerOf(kind));
        return;
    case PropKind::Boolean:
        // The tag itself is the value, so nothing more is read.
        if (kind != TValueType::vaFalse && kind != TValueType::vaTrue) {
            throw InvalidPropertyValue();
        }
        info.setOrdinal(object, kind == TValueType::vaTrue ? 1 : 0);
        return;
    case PropKind::Enumeration: {
        if (kind != TValueType::vaIdent) {
            throw InvalidPropertyValue();
        }
        const auto ordinal = info.type->Ordinal(input_.ReadShortString());
        if (!ordinal) {
            throw InvalidPropertyValue();
        }
        info.setOrdinal(object, *ordinal);
        return;
    }
    case PropKind::Set: {
        if (kind != TValueType::vaSet) {
            throw InvalidPropertyValue();
        }
        std::uint64_t bits = 0;
        // Element names run up to an empty one. Names with ordinals 0 and 2 give 1 | 4 = 5.
        for (;;) {
            const std::string name = input_.ReadShortString();
            if (name.empty()) {
                break;
            }
            const auto ordinal = info.type->Ordinal(name);
            // The mask has 64 bits, and shifting by 64 or more would be undefined.
            if (!ordinal || *ordinal >= 64) {
                throw InvalidPropertyValue();
            }
            bits |= std::uint64_t{1} << *ordinal;
        }
        info.setOrdinal(object, static_cast<std::int64_t>(bits));
        return;
    }
    case PropKind::String:
        if (kind == TValueType::vaString) {
            info.setString(object, input_.ReadShortString());
        } else if (kind == TValueType::vaLString) {
            info.setString(object, input_.ReadChars(input_.ReadUInt32()));
        } else {
            throw InvalidPropertyValue();
        }
        return;
    case PropKind::Collection: {
        // Nil leaves the collection and its present items untouched.
        if (kind == TValueType::vaNil) {
            return;
        }
        TCollection* collection = info.getCollection(object);
        if (kind != TValueType::vaCollection || collection == nullptr) {
            throw InvalidPropertyValue();
        }
        ReadCollection(*collection, depth + 1);
        return;
    }
    case PropKind::Event: {
        // Nil clears the event: empty name, no handler.
        if (kind == TValueType::vaNil) {
            info.setHandler(object, std::string(), nullptr);
            return;
        }
        if (kind != TValueType::vaIdent) {
            throw InvalidPropertyValue();
        }
        const std::string handlerName = input_.ReadShortString();
        // Handlers are looked up on the root, even when the event belongs to a nested component or
        // a collection item.
        const AnyHandler* handler = root_->FindMethod(handlerName);
        // With keepUnboundHandlers the name is kept and setHandler gets a null handler; otherwise
        // a missing method ends the reading.
        if (handler == nullptr) {
            if (!options_.keepUnboundHandlers) {
                throw EReadError("Method '" + handlerName + "' not found");
            }
        } else if (handler->index() != info.eventShape) {
            // setHandler takes the handler out with std::get, which throws on another alternative,
            // so the shape is compared beforehand.
            throw InvalidPropertyValue();
        }
        info.setHandler(object, handlerName, handler);
        return;
    }
    case PropKind::Object:
        break;
    }
    // Reached for Object, which has no value of its own; only its members are stored, under dotted
    // names.
    throw InvalidPropertyValue();
}

void TReader::ReadCollection(TCollection& collection, int depth)
{
    CheckNestingDepth(depth);
    collection.BeginUpdate();
    try {
        // Clear runs only when at least one item is stored, so an empty list leaves the existing
        // items in place.
        if (!input_.EndOfList()) {
            collection.Clear();
            do {
                // Each item is a vaList tag followed by its own property list.
                if (input_.ReadValueType() != TValueType::vaList) {
                    throw InvalidPropertyValue();
                }
                ReadProperties(*collection.Add(), depth);
            } while (!input_.EndOfList());
        }
    } catch (...) {
        // EndUpdate must match BeginUpdate on the failing path as well.
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
}

// Like the other value functions for readData, it reads the tag and then the contents, so one call
// consumes one whole value.
std::int32_t TReader::ReadInteger()
{
    return input_.ReadIntegerOf(input_.ReadValueType());
}

std::string TReader::ReadString()
{
    const TValueType kind = input_.ReadValueType();
    if (kind == TValueType::vaString) {
        return input_.ReadShortString();
    }
    if (kind == TValueType::vaLString) {
        return input_.ReadChars(input_.ReadUInt32());
    }
    throw InvalidPropertyValue();
}

std::string TReader::ReadIdent()
{
    if (input_.ReadValueType() != TValueType::vaIdent) {
        throw InvalidPropertyValue();
    }
    return input_.ReadShortString();
}

bool TReader::ReadBoolean()
{
    const TValueType kind = input_.ReadValueType();
    if (kind != TValueType::vaFalse && kind != TValueType::vaTrue) {
        throw InvalidPropertyValue();
    }
    return kind == TValueType::vaTrue;
}

void TReader::DefineProperty(std::string_view name, const std::function<void(TReader&)>& readData,
                             const std::function<void(TWriter&)>& /*writeData*/, bool /*hasData*/)
{
    // The first declaration that matches takes the value; later ones with the same name are passed
    // over.
    if (propHandled_ || !SameText(name, propName_)) {
        return;
    }
    propHandled_ = true;
    if (readData) {
        readData(*this);
    } else {
        // Without a reader function the value must still be skipped, to leave the stream at the
        // next property.
        input_.SkipValue(1);
    }
}

void TReader::DefineBinaryProperty(std::string_view name,
                                   const std::function<void(TStream&)>& readData,
                                   const std::function<void(TStream&)>& /*writeData*/,
                                   bool /*hasData*/)
{
    if (propHandled_ || !SameText(name, propName_)) {
        return;
    }
    propHandled_ = true;
    if (input_.ReadValueType() != TValueType::vaBinary) {
        throw InvalidPropertyValue();
    }
    // Exactly the stored bytes, so the property's reader cannot run into the rest.
    TMemoryStream data(input_.ReadBytes(input_.ReadUInt32()));
    // The bytes have already left the main stream, so what readData leaves unread does not shift
    // the next property.
    if (readData) {
        readData(data);
    }
}

void ReadComponent(TStream& stream, TComponent& root, ReadOptions options)
{
    TReader(stream, std::move(options)).ReadRootComponent(root);
}

} // namespace zimbalo
