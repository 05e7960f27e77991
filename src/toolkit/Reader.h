#pragma once
// TReader: reads a window definition ("TPF0", ValueKind.h) into a component tree.
//
// ReadComponent(stream, root) reads from the stream's position: the signature,
// then the root's entry. The root's class name in the entry is not checked; its
// object name becomes the root's Name. For each child entry the reader makes a
// component of the named class through the class registry (owner = root), gives it
// its name (unique among the root's components) and tells it its parent component
// (the component whose entry encloses it), then applies the properties in stream
// order:
//   - a name is looked up in the published table (dotted names walk nested
//     objects), then among the DefineProperties ones, then offered to
//     ReadOptions::extraProperty; none: EReadError "Property %s does not exist";
//   - a value of the wrong kind, an enumeration or set name the type lacks, or an
//     integer out of range: EReadError "Invalid property value";
//   - an event names a handler of the root (FindMethod); an unknown name is
//     EReadError "Method '%s' not found" (unless ReadOptions::keepUnboundHandlers,
//     which keeps the name with no handler, for tools that only copy definitions);
//   - a collection: inside one update bracket, emptied if the stored list holds any
//     item, then per stored item Add() and its properties applied;
//   - a binary DefineProperties value: its reader gets a stream of exactly its bytes.
// Loading state and Loaded(): Component.h. Bad input of any kind is a toolkit
// exception with one clear message (truncation: "Stream read error"; a wrong
// signature: "Invalid stream format"; unknown kinds; nesting deeper than
// MaxNestingDepth), never a crash or an allocation larger than the input.

#include "toolkit/Component.h"
#include "toolkit/Filer.h"
#include "toolkit/Published.h"
#include "toolkit/ValueIO.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

class TReader;

struct ReadOptions {
    bool keepUnboundHandlers = false;
    // For tools that give a class properties of their own in a definition: a
    // property that `object` neither publishes nor defines is offered here before
    // it is refused. Returning true means the hook has read the value (ReadString,
    // ...); false leaves it unread and the property is "Property %s does not exist".
    std::function<bool(TPersistent& object, std::string_view name, TReader& reader)> extraProperty =
        nullptr;
};

class TReader : public TFiler {
public:
    TReader(TStream& stream, ReadOptions options = {});

    void ReadRootComponent(TComponent& root);
    TComponent* Root() const { return root_; }

    // Value functions for DefineProperty readers.
    std::int32_t ReadInteger();
    std::string ReadString();
    std::string ReadIdent();
    bool ReadBoolean();

    void DefineProperty(std::string_view name, const std::function<void(TReader&)>& readData,
                        const std::function<void(TWriter&)>& writeData, bool hasData) override;
    void DefineBinaryProperty(std::string_view name, const std::function<void(TStream&)>& readData,
                              const std::function<void(TStream&)>& writeData,
                              bool hasData) override;

private:
    void ReadEntry(TComponent* parent, int depth);
    void ReadProperties(TPersistent& object, int depth);
    void ReadProperty(TPersistent& object, int depth);
    void ReadPropertyValue(TPersistent& object, const PropInfo& info, int depth);
    void ReadCollection(TCollection& collection, int depth);

    ValueInput input_;
    ReadOptions options_;
    TComponent* root_ = nullptr;
    std::vector<TComponent*> loaded_;
    std::string propName_; // the property DefineProperties is asked about
    bool propHandled_ = false;
};

void ReadComponent(TStream& stream, TComponent& root, ReadOptions options = {});

} // namespace zimbalo
