#pragma once
// TWriter: writes a component tree as a window definition ("TPF0", ValueKind.h).
//
// WriteComponent(stream, root) writes at the stream's position: the signature,
// then the root's entry. An entry holds the class name and the Name, then the
// published properties in table order, each only when its stored rule says so
// (nested objects as dotted names, "Font.Name"; collections as their items, each
// item's published and defined properties), then the DefineProperties ones whose
// has-data flag is set, then a 0x00, then the entries of GetChildren(root), then a
// 0x00. Every value takes its smallest form (ValueIO.h). An enumeration value
// without a name, a set element without a name, or a name longer than 255 bytes is
// EWriteError naming the property.

#include "toolkit/Component.h"
#include "toolkit/Filer.h"
#include "toolkit/Published.h"
#include "toolkit/ValueIO.h"

#include <cstdint>
#include <string>

namespace zimbalo {

class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream);

    void WriteRootComponent(TComponent& root);

    // Value functions for DefineProperty writers.
    void WriteInteger(std::int64_t value) { output_.WriteInteger(value); }
    void WriteString(std::string_view text) { output_.WriteString(text); }
    void WriteIdent(std::string_view ident) { output_.WriteIdent(ident); }
    void WriteBoolean(bool value) { output_.WriteBoolean(value); }

    void DefineProperty(std::string_view name, const std::function<void(TReader&)>& readData,
                        const std::function<void(TWriter&)>& writeData, bool hasData) override;
    void DefineBinaryProperty(std::string_view name, const std::function<void(TStream&)>& readData,
                              const std::function<void(TStream&)>& writeData,
                              bool hasData) override;

private:
    void WriteEntry(TComponent& component);
    void WriteProperties(TPersistent& object);
    void WriteProperty(TPersistent& object, const PropInfo& info);
    void WriteCollection(TCollection& collection);

    ValueOutput output_;
    TComponent* root_ = nullptr;
    std::string prefix_; // "Font." while a nested object's properties are written
};

void WriteComponent(TStream& stream, TComponent& root);

} // namespace zimbalo
